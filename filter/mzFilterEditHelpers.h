#pragma once
// Filter edit helpers: what each editor kind brings to the filter editors. A helper names the
// operators the kind can filter by, makes and prepares the value editor (its properties copied from
// the item's, made plain: no buttons, no read-only, no events) and moves values in and out of it.
//
// Helpers are stateless class references (one immutable instance per class, see Instance()). The
// registry TmzFilterEditsController maps an editor properties class to its helper; a lookup takes
// the last registered class the properties are an instance of, and registration keeps every class
// after its registered ancestors, so a derived kind is found before its ancestors.
//
// Example:
//   TmzFilterEditHelperClass helper = FilterEditsController().FindHelper(properties);
//   TmzFilterDialogOperators ops = helper->SupportedOperators(properties, valueType, true);
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/mzValueTypes.h"
#include "editors/mzEditProperties.h"
#include "editors/mzEditRegisteredItems.h"
#include "filter/mzFilterDialogOperator.h"
#include "platform/base/Variant.h"

class TComponent;
class TmzCustomEdit;

class TmzCustomFilterEditHelper {
public:
  virtual ~TmzCustomFilterEditHelper() = default;
  TmzCustomFilterEditHelper(const TmzCustomFilterEditHelper&) = delete;
  TmzCustomFilterEditHelper& operator=(const TmzCustomFilterEditHelper&) = delete;

  std::string ClassName() const { return TObject::ClassNameOf(typeid(*this)); }

  // Clears the handlers the copied properties would otherwise call.
  virtual void ClearEditEvents(TmzCustomEditProperties& AProperties) const;
  // PrepareFilterProperties(AEdit's properties, ASourceProperties, KeepsEditButtons()).
  virtual void PrepareFilterEdit(TmzCustomEdit& AEdit, const TmzCustomEditProperties& ASourceProperties) const;
  // Whether the value editor keeps the item's default values provider.
  virtual bool NeedsDefaultValuesProvider() const { return true; }
  virtual bool KeepsEditButtons() const { return false; }
  // The properties class of the value editor.
  virtual TmzEditPropertiesClass FilterEditClass() const = 0;
  // A new value editor owned by AOwner: the FilterEditClass's editor, prepared from
  // ASourceProperties.
  TmzCustomEdit* CreateFilterEdit(TComponent* AOwner, const TmzCustomEditProperties& ASourceProperties) const;
  // AValue := the editor's value; ADisplayText := AProperties' display text of that value.
  virtual void ReadFilterValue(TmzCustomEdit& AEdit, const TmzCustomEditProperties& AProperties,
                               std::string& ADisplayText, TVariant& AValue) const;
  // The operators the kind offers; AExtended adds what the filter builder shows besides the custom
  // filter dialog. Like operators only for text value types (AValueType null counts as text).
  virtual TmzFilterDialogOperators SupportedOperators(const TmzCustomEditProperties& AProperties,
                                                      TmzValueTypeClass AValueType, bool AExtended) const;
  // AProperties := a copy of ASource, left aligned at the top, no beep, no buttons unless
  // AKeepButtons, not read-only, validating on Enter, without events.
  virtual void PrepareFilterProperties(TmzCustomEditProperties& AProperties,
                                       const TmzCustomEditProperties& ASource, bool AKeepButtons) const;
  // The value type's AcceptsVariant (every value without a type).
  virtual bool AcceptsFilterValue(TmzValueTypeClass AValueType, const TVariant& AValue) const;
  virtual void WriteFilterValue(TmzCustomEdit& AEdit, const TmzCustomEditProperties& AProperties,
                                const TVariant& AValue) const;
  virtual bool UsesDisplayValues() const { return false; }

protected:
  TmzCustomFilterEditHelper() = default;
};
using TmzFilterEditHelperClass = const TmzCustomFilterEditHelper*;

// The helpers of the editor kinds (each an Instance() of its class).
// Text, MRU and hyperlink: equal to blank, like only for text types; the builder adds between and in.
class TmzFilterTextEditHelper : public TmzCustomFilterEditHelper {
public:
  static const TmzFilterTextEditHelper* Instance();
  TmzEditPropertiesClass FilterEditClass() const override;
  void PrepareFilterProperties(TmzCustomEditProperties& AProperties, const TmzCustomEditProperties& ASource,
                               bool AKeepButtons) const override;
  TmzFilterDialogOperators SupportedOperators(const TmzCustomEditProperties& AProperties,
                                              TmzValueTypeClass AValueType, bool AExtended) const override;

protected:
  TmzFilterTextEditHelper() = default;
};

// Mask edit: like operators only without an edit mask.
class TmzFilterMaskEditHelper : public TmzFilterTextEditHelper {
public:
  static const TmzFilterMaskEditHelper* Instance();
  TmzEditPropertiesClass FilterEditClass() const override;
  TmzFilterDialogOperators SupportedOperators(const TmzCustomEditProperties& AProperties,
                                              TmzValueTypeClass AValueType, bool AExtended) const override;

protected:
  TmzFilterMaskEditHelper() = default;
};

// Numbers and times (calc, currency, time): comparisons and blanks, no like; the value editor is a
// mask edit.
class TmzFilterNumberEditHelper : public TmzFilterMaskEditHelper {
public:
  static const TmzFilterNumberEditHelper* Instance();
  TmzFilterDialogOperators SupportedOperators(const TmzCustomEditProperties& AProperties,
                                              TmzValueTypeClass AValueType, bool AExtended) const override;

protected:
  TmzFilterNumberEditHelper() = default;
};

// Spin: as numbers, with a spin editor for the value.
class TmzFilterSpinEditHelper : public TmzFilterNumberEditHelper {
public:
  static const TmzFilterSpinEditHelper* Instance();
  TmzEditPropertiesClass FilterEditClass() const override;

protected:
  TmzFilterSpinEditHelper() = default;
};

// Combo box and drop-down editors: as the mask helper.
class TmzFilterComboBoxHelper : public TmzFilterMaskEditHelper {
public:
  static const TmzFilterComboBoxHelper* Instance();
  TmzEditPropertiesClass FilterEditClass() const override;
  void PrepareFilterProperties(TmzCustomEditProperties& AProperties, const TmzCustomEditProperties& ASource,
                               bool AKeepButtons) const override;

protected:
  TmzFilterComboBoxHelper() = default;
};

// Date: comparisons and blanks; the builder adds between, in and the date ranges. Text that is no
// date reads as Null.
class TmzFilterDateEditHelper : public TmzFilterComboBoxHelper {
public:
  static const TmzFilterDateEditHelper* Instance();
  TmzEditPropertiesClass FilterEditClass() const override;
  void PrepareFilterProperties(TmzCustomEditProperties& AProperties, const TmzCustomEditProperties& ASource,
                               bool AKeepButtons) const override;
  TmzFilterDialogOperators SupportedOperators(const TmzCustomEditProperties& AProperties,
                                              TmzValueTypeClass AValueType, bool AExtended) const override;
  void ReadFilterValue(TmzCustomEdit& AEdit, const TmzCustomEditProperties& AProperties, std::string& ADisplayText,
                       TVariant& AValue) const override;

protected:
  TmzFilterDateEditHelper() = default;
};

// Check box: an image combo box list of the checked and unchecked values with their display
// texts; equal, not equal, blanks.
class TmzFilterCheckBoxHelper : public TmzFilterComboBoxHelper {
public:
  static const TmzFilterCheckBoxHelper* Instance();
  TmzEditPropertiesClass FilterEditClass() const override;
  void PrepareFilterProperties(TmzCustomEditProperties& AProperties, const TmzCustomEditProperties& ASource,
                               bool AKeepButtons) const override;
  TmzFilterDialogOperators SupportedOperators(const TmzCustomEditProperties& AProperties,
                                              TmzValueTypeClass AValueType, bool AExtended) const override;

protected:
  TmzFilterCheckBoxHelper() = default;
};

// Image combo box (and radio group): a fixed list that drops down at once; the builder adds in.
class TmzFilterImageComboBoxHelper : public TmzFilterComboBoxHelper {
public:
  static const TmzFilterImageComboBoxHelper* Instance();
  TmzEditPropertiesClass FilterEditClass() const override;
  void PrepareFilterProperties(TmzCustomEditProperties& AProperties, const TmzCustomEditProperties& ASource,
                               bool AKeepButtons) const override;
  TmzFilterDialogOperators SupportedOperators(const TmzCustomEditProperties& AProperties,
                                              TmzValueTypeClass AValueType, bool AExtended) const override;

protected:
  TmzFilterImageComboBoxHelper() = default;
};

// Lookup combo box: equal, not equal, blanks; every value is accepted.
class TmzFilterLookupComboBoxHelper : public TmzFilterComboBoxHelper {
public:
  static const TmzFilterLookupComboBoxHelper* Instance();
  TmzEditPropertiesClass FilterEditClass() const override;
  TmzFilterDialogOperators SupportedOperators(const TmzCustomEditProperties& AProperties,
                                              TmzValueTypeClass AValueType, bool AExtended) const override;
  bool AcceptsFilterValue(TmzValueTypeClass AValueType, const TVariant& AValue) const override;

protected:
  TmzFilterLookupComboBoxHelper() = default;
};

// Memo: like, not like and blanks.
class TmzFilterMemoHelper : public TmzFilterTextEditHelper {
public:
  static const TmzFilterMemoHelper* Instance();
  TmzFilterDialogOperators SupportedOperators(const TmzCustomEditProperties& AProperties,
                                              TmzValueTypeClass AValueType, bool AExtended) const override;

protected:
  TmzFilterMemoHelper() = default;
};

// --- Registry ------------------------------------------------------------------------------------

// An editor properties class as the registry sees it: its class reference and the test whether
// properties are an instance of it (or of a descendant).
struct TmzFilterPropertiesClassInfo {
  TmzEditPropertiesClass Class;
  bool (*IsInstance)(const TmzCustomEditProperties& AProperties);
};
using TmzFilterPropertiesClass = const TmzFilterPropertiesClassInfo*;

template <class T>
TmzFilterPropertiesClass FilterPropertiesClassOf() {
  static const TmzFilterPropertiesClassInfo info{
      EditPropertiesClassOf<T>(),
      [](const TmzCustomEditProperties& AProperties) { return dynamic_cast<const T*>(&AProperties) != nullptr; }};
  return &info;
}

class TmzFilterEditsController {
public:
  // Places AClass after the last registered ancestor of it, or before the first registered
  // descendant, else at the end. A class registered again gets the new helper.
  void Register(TmzFilterPropertiesClass AClass, TmzFilterEditHelperClass AHelper);
  void Unregister(TmzFilterPropertiesClass AClass);
  // The helper of the last registered class AProperties are an instance of; null when none.
  TmzFilterEditHelperClass FindHelper(const TmzCustomEditProperties& AProperties) const;
  int Count() const { return int(FItems.size()); }
  TmzFilterPropertiesClass Classes(int AIndex) const { return FItems.at(size_t(AIndex)).first; }

private:
  std::vector<std::pair<TmzFilterPropertiesClass, TmzFilterEditHelperClass>> FItems;
};

// The process-wide registry, filled with the helpers of the editor kinds on first use.
TmzFilterEditsController& FilterEditsController();
