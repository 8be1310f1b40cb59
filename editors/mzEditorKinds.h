#pragma once
// Placeholders of the editor kinds whose editors come with the editors issue (spin edit, check box,
// image combo box, lookup combo box): enough for their repository items and registrations, and for
// the settings the default editors give them. Each is replaced by its full unit then.
#include <memory>

#include "editors/mzEditProperties.h"

// Its editor comes with the editors issue.
class TmzSpinEditProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  // The value as text; Null and Empty give an empty text.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// Its editor comes with the editors issue.
class TmzCheckBoxProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  // "True" for a Boolean true, "False" for a Boolean false, empty (grayed) for anything else.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// Its editor comes with the editors issue.
class TmzImageComboBoxProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

enum TmzGridLines { glBoth, glNone, glVertical, glHorizontal };
enum TmzEditDropDownListStyle { lsEditFixedList, lsEditList, lsFixedList };

// Its editor, list data and drop-down grid come with the editors issue; here only the settings the
// default lookup item sets.
class TmzLookupComboBoxProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;

  // Grid lines of the drop-down list; glBoth by default.
  TmzGridLines ListGridLines() const { return FListGridLines; }
  void SetListGridLines(TmzGridLines AValue);
  // Whether the drop-down list shows its header; true by default.
  bool ListShowHeader() const { return FListShowHeader; }
  void SetListShowHeader(bool AValue);
  TmzEditDropDownListStyle DropDownListStyle() const { return FDropDownListStyle; }
  void SetDropDownListStyle(TmzEditDropDownListStyle AValue);

  void Assign(const TPersistent& ASource) override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }

private:
  TmzGridLines FListGridLines = glBoth;
  bool FListShowHeader = true;
  TmzEditDropDownListStyle FDropDownListStyle = lsEditFixedList;
};
