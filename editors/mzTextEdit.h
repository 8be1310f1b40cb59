#pragma once
// The text editor: a single-line inner edit whose text is the display text of the value.
//
// Display text of a value V (DisplayTextOfValue): with the data's own display format the data's text;
// else, when V is valid for the properties, MakeDisplayValue (plain text, or for numeric descendants
// the number written with the edit or display format); else V as text. Echo mode and letter case
// are applied last.
//
// Flow of the control: SynchronizeDisplayValue writes the display text of EditValue into the inner
// edit; every change of the inner text (typed or written) reaches ContentChanged, so OnChange also
// runs for values written by code; ValidateEdit takes the inner text back (letter case applied) as
// EditValue. Undo is the inner edit's own (Ctrl+Z).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editors/mzEdit.h"
#include "platform/base/UpdateLock.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TmzEditEchoMode { eemNormal, eemPassword };

// The text of a value as text editors show it: VarToStr in UTF-16 (Null and Empty: empty).
std::u16string EditValueAsText(const TVariant& AValue);

using TmzNewLookupDisplayTextEvent = TEvent<const std::u16string& /*AText*/>;

// Which text settings are set explicitly (the others come from the data provider).
class TmzTextEditPropertiesValues : public TmzCustomEditPropertiesValues {
public:
  using TmzCustomEditPropertiesValues::TmzCustomEditPropertiesValues;

  bool DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(bool AValue) { SetFlag(FDisplayFormat, AValue); }
  bool EditFormat() const { return FEditFormat; }
  void SetEditFormat(bool AValue) { SetFlag(FEditFormat, AValue); }
  bool MaxLength() const { return FMaxLength; }
  void SetMaxLength(bool AValue) { SetFlag(FMaxLength, AValue); }
  bool MaxValue() const { return FMaxValue; }
  void SetMaxValue(bool AValue) { SetFlag(FMaxValue, AValue); }
  bool MinValue() const { return FMinValue; }
  void SetMinValue(bool AValue) { SetFlag(FMinValue, AValue); }

  void Assign(const TPersistent& ASource) override;
  void RestoreDefaults() override;

protected:
  void SetFlag(bool& AFlag, bool AValue);

private:
  bool FDisplayFormat = false, FEditFormat = false, FMaxLength = false, FMaxValue = false, FMinValue = false;
};

class TmzCustomTextEditProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;

  // --- Settings ---
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase AValue);
  TmzEditEchoMode EchoMode() const { return FEchoMode; }
  void SetEchoMode(TmzEditEchoMode AValue);
  // 0: none ("*" is shown in password mode).
  char16_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char16_t AValue);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool AValue);
  bool IncrementalSearch() const { return FIncrementalSearch; }
  void SetIncrementalSearch(bool AValue);
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool AValue);
  // Hides the caret of list-bound descendants (editing style 3).
  bool HideCursor() const { return FHideCursor; }
  void SetHideCursor(bool AValue);
  // Duplicates are kept.
  const std::vector<std::u16string>& LookupItems() const { return FLookupItems; }
  void SetLookupItems(const std::vector<std::u16string>& AValue);
  bool LookupItemsSorted() const { return FLookupItemsSorted; }
  void SetLookupItemsSorted(bool AValue);
  // The assigned value, else the provider's MaxLengthOfData, else 0 (no limit).
  int MaxLength() const;
  void SetMaxLength(int AValue);
  // The assigned format, else the provider's.
  std::string DisplayFormat() const;
  void SetDisplayFormat(const std::string& AValue);
  std::string EditFormat() const;
  void SetEditFormat(const std::string& AValue);
  // The assigned value, else the provider's, else 0.
  double MaxValue() const;
  void SetMaxValue(double AValue);
  double MinValue() const;
  void SetMinValue(double AValue);
  bool UseDisplayFormatWhenEditing() const { return FUseDisplayFormatWhenEditing; }
  void SetUseDisplayFormatWhenEditing(bool AValue);
  // Reading a stored "IsDisplayFormatAssigned" marks the display format assigned.
  void ReadIsDisplayFormatAssigned(bool AValue);
  TmzTextEditPropertiesValues& AssignedValues() const {
    return static_cast<TmzTextEditPropertiesValues&>(TmzCustomEditProperties::AssignedValues());
  }

  // --- Limits ---
  // Both limits apply when MaxValue > MinValue; else the one assigned alone; else none.
  bool LimitsApply() const;
  // AKind 0: the minimum, 1: the maximum.
  bool LimitApplies(int AKind) const;
  // Sets the error ("Value out of bounds") for a number or date outside the applying limits.
  void CheckRange(const TVariant& ADisplayValue, std::string& AErrorText, bool& AError) const;

  // --- Text ---
  virtual bool IsNumericEditor() const { return false; }
  // 0 plain; 1 and 2 list-bound styles of descendants; 3 without a caret (HideCursor).
  virtual int EditingStyle() const { return FHideCursor ? 3 : 0; }
  // Whether the editor has lookup data (list-bound descendants).
  virtual bool UsesLookupItems() const { return false; }
  // Some lookup item equals AText, letter case ignored.
  bool IsInLookupItems(const std::u16string& AText) const;
  TVariant EmptyDisplayValue() const { return TVariant(std::u16string()); }
  // Password mode: every character becomes PasswordChar ("*"); else CharCase converts the text.
  void ApplyEchoAndCase(std::u16string& AText) const;
  // A typed value: false when a list-bound style refuses it; a valid value is converted by CharCase.
  bool CheckTextValue(TVariant& AValue) const;
  // The edit format (AFormat) and whether the value is written as currency; AStandAlone: for a
  // stand-alone editor (a provider with a get-text handler then gives no format).
  void EditFormatFor(bool AStandAlone, std::string& AFormat, bool& ACurrency) const;
  // A number (or number text) written with the edit or display format. Raises EConvertError "Could
  // not convert to numeric value" for values that are neither.
  std::u16string FormatValueText(const TVariant& AValue, bool AEditing) const;

  // --- Overrides ---
  bool CanValidate() const override { return true; }
  bool ComparesEditValues() const override { return true; }
  bool ReportsChangeOnly() const override { return true; }
  bool CanRestoreEditValue() const override { return EditingStyle() != 3; }
  TmzEditDisplayFormatOptions DisplayFormatOptions() const override { return {dfoSupports}; }
  bool UsesDataFormat(bool /*AEditing*/) const override { return true; }
  TmzEditSupportedOperations SupportedOperations() const override;
  void GetValidationErrorText(TmzEditValidationErrorKind AKind, std::string& AText) const override;
  // The two values' texts, letter case significant.
  bool AreDisplayValuesEqual(const TVariant& A, const TVariant& B) const override;
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  bool IsEditValueValid(TVariant& AValue, bool AEditing) const override;
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  void ValidateDisplayValue(TVariant& ADisplayValue, std::string& AErrorText, bool& AError, TObject* AEdit,
                            TmzCustomEditProperties* AEditOwnProperties = nullptr) override;
  void Assign(const TPersistent& ASource) override;
  std::unique_ptr<TmzCustomEditViewData> CreateViewData(TmzCustomEditStyle* AStyle, bool AIsInplace,
                                                        bool APreviewMode = false) override;
  std::unique_ptr<TmzCustomEditViewInfo> CreateViewInfo() const override;
  TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const override;

  // Text typed that is not in the lookup list.
  TmzNewLookupDisplayTextEvent OnNewLookupDisplayText;

protected:
  std::unique_ptr<TmzCustomEditPropertiesValues> CreateAssignedValues() override;
  // The format a numeric descendant uses when none is given; empty here.
  virtual std::string DefaultFormat() const { return {}; }
  // A setting of the value formats changed: Changed with FormatChanging set meanwhile.
  void FormatChanged();
  bool FormatChanging() const { return FFormatChanging; }
  // Stores a value whose assigned flag AMarkAssigned sets: the value and the flag change in one
  // report (a format change with AFormat). Nothing happens for the assigned value again.
  template <class T, class TMark>
  void SetAssigned(T& AField, const T& AValue, bool AWasAssigned, TMark&& AMarkAssigned, bool AFormat) {
    if (AWasAssigned && AField == AValue) return;
    AField = AValue;
    UpdateLocked(*this, [&] {
      AMarkAssigned();
      AFormat ? FormatChanged() : Changed();
    });
  }

private:
  TEditCharCase FCharCase = ecNormal;
  TmzEditEchoMode FEchoMode = eemNormal;
  char16_t FPasswordChar = 0;
  bool FHideSelection = true;
  bool FIncrementalSearch = true;
  bool FOEMConvert = false;
  bool FHideCursor = false;
  std::vector<std::u16string> FLookupItems;
  bool FLookupItemsSorted = false;
  int FMaxLength = 0;
  std::string FDisplayFormat, FEditFormat;
  double FMaxValue = 0, FMinValue = 0;
  bool FUseDisplayFormatWhenEditing = false;
  bool FFormatChanging = false;
};

class TmzTextEditProperties : public TmzCustomTextEditProperties {
public:
  using TmzCustomTextEditProperties::TmzCustomTextEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

class TmzCustomTextEdit : public TmzCustomEdit {
public:
  using TmzCustomEdit::TmzCustomEdit;

  TmzCustomTextEditProperties& Properties() const {
    return static_cast<TmzCustomTextEditProperties&>(TmzCustomEdit::Properties());
  }
  TmzCustomTextEditProperties& ActiveProperties() const {
    return static_cast<TmzCustomTextEditProperties&>(TmzCustomEdit::ActiveProperties());
  }
  // The inner edit's text.
  std::u16string DisplayTextOf() const override;
  std::u16string Text() const { return DisplayTextOf(); }
  // Writes the text as the value (through validation when focused).
  void SetText(const std::u16string& AValue);
  void SelectAllText() override;
  // The inner edit (a component the editor owns).
  TEdit& Edit() const { return *InnerEdit(); }
  // Characters the editor takes on top of those its kind accepts (a filter's wildcards typed into
  // a value that is matched as a pattern); none by default.
  const std::u16string& ExtraAcceptedChars() const { return FExtraAcceptedChars; }
  void IncludeAcceptedChars(std::u16string_view AChars);
  void ExcludeAcceptedChars(std::u16string_view AChars);
  bool IsExtraAcceptedChar(char16_t AChar) const {
    return FExtraAcceptedChars.find(AChar) != std::u16string::npos;
  }

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  TEdit* CreateInnerEdit() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  void PropertiesChanged(TObject* ASender) override;
  void SynchronizeDisplayValue() override;
  void SetDisplayValue(const TVariant& ADisplayValue) override;
  void TakeDisplayValue(const TVariant& ADisplayValue) override;
  bool CharNeedsEditing(char16_t AKey) const override { return AKey >= 32 || AKey == 8; }
  // Deleting, pasting, cutting and undoing.
  bool KeyNeedsEditing(std::uint16_t AKey, TShiftState AShift) const override;
  void SendChar(char16_t AKey) override;
  // Left, Right, Home and End stay with the editor while they move its caret (a selection, or the
  // caret short of that edge of the text); at the edge they go on to the host like the other
  // navigation keys.
  void HandleKeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  // Whether AKey would move the caret (or collapse the selection) inside the text.
  virtual bool CaretMovesWithin(std::uint16_t AKey) const;
  // The text shown for EditValue (see SynchronizeDisplayValue).
  std::u16string DisplayTextOfEditValue() const;

private:
  std::u16string FExtraAcceptedChars;
};

class TmzTextEdit : public TmzCustomTextEdit {
public:
  using TmzCustomTextEdit::TmzCustomTextEdit;

  TmzTextEditProperties& Properties() const {
    return static_cast<TmzTextEditProperties&>(TmzCustomEdit::Properties());
  }
  TmzTextEditProperties& ActiveProperties() const {
    return static_cast<TmzTextEditProperties&>(TmzCustomEdit::ActiveProperties());
  }

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
};
