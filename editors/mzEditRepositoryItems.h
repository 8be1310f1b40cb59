/*
 * Pairs each repository item class with the properties class it creates. The work is done in
 * TmzEditRepositoryItemOf, so the classes add no state or behaviour of their own, just a distinct
 * type and the inherited constructor.
 */
#pragma once
// The repository item classes, one per editor kind; each item's Properties() answers its kind's
// properties class.
#include "editors/mzCheckBox.h"
#include "editors/mzDateEdit.h"
#include "editors/mzEditRepository.h"
#include "editors/mzImageComboBox.h"
#include "editors/mzLookupComboBox.h"
#include "editors/mzMaskEdit.h"
#include "editors/mzMemo.h"
#include "editors/mzOtherEditProperties.h"
#include "editors/mzSpinEdit.h"
#include "editors/mzTextEdit.h"

// Constructors are not inherited by themselves. Without the using line the class could not be
// built from an owner, and CreateEditRepositoryItem could not create it.
class TmzEditRepositoryTextItem : public TmzEditRepositoryItemOf<TmzTextEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

// The base can be named without its template argument here because a class template's own name is
// inherited as a member name.
class TmzEditRepositoryButtonItem : public TmzEditRepositoryItemOf<TmzButtonEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

// Properties() is hidden, not overridden: called through a TmzEditRepositoryItem pointer it
// returns the same object as a TmzCustomEditProperties pointer.
class TmzEditRepositoryImageItem : public TmzEditRepositoryItemOf<TmzImageProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryComboBoxItem : public TmzEditRepositoryItemOf<TmzComboBoxProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryMaskItem : public TmzEditRepositoryItemOf<TmzMaskEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryPopupItem : public TmzEditRepositoryItemOf<TmzPopupEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryCalcItem : public TmzEditRepositoryItemOf<TmzCalcEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryDateItem : public TmzEditRepositoryItemOf<TmzDateEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryCurrencyItem : public TmzEditRepositoryItemOf<TmzCurrencyEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositorySpinItem : public TmzEditRepositoryItemOf<TmzSpinEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryMemoItem : public TmzEditRepositoryItemOf<TmzMemoProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

// A sibling of TmzEditRepositoryComboBoxItem, not a descendant, so a dynamic_cast from one to the
// other gives null.
class TmzEditRepositoryImageComboBoxItem : public TmzEditRepositoryItemOf<TmzImageComboBoxProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryBlobItem : public TmzEditRepositoryItemOf<TmzBlobEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryCheckBoxItem : public TmzEditRepositoryItemOf<TmzCheckBoxProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryTimeItem : public TmzEditRepositoryItemOf<TmzTimeEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

// GetBaseName uses the part of the class name after the common prefix, so a repository named Repo1
// gives Repo1MRUItem here.
class TmzEditRepositoryMRUItem : public TmzEditRepositoryItemOf<TmzMRUEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryHyperLinkItem : public TmzEditRepositoryItemOf<TmzHyperLinkEditProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

class TmzEditRepositoryRadioGroupItem : public TmzEditRepositoryItemOf<TmzRadioGroupProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};

// Properties() uses an unchecked static_cast, so an override of CreateProperties in a descendant
// must still return TmzLookupComboBoxProperties or a class derived from it.
class TmzEditRepositoryLookupComboBoxItem : public TmzEditRepositoryItemOf<TmzLookupComboBoxProperties> {
public:
  using TmzEditRepositoryItemOf::TmzEditRepositoryItemOf;
};
