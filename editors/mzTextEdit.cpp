/*
 * Implements the settings and the editor behind single-line text editing: how an edit value
 * becomes shown text, and how typed text becomes an edit value again. Settings left unassigned are
 * read from the data's default values provider, so the getters, not the fields, give the value in
 * force. On the way out a value is checked, formatted if the editor is numeric, put in its letter
 * case and placed in the inner edit. On the way in the text is matched against the lookup items,
 * put in its letter case and stored. Setters report a change, which PropertiesChanged carries to
 * the inner edit.
 */
#include "editors/mzTextEdit.h"

#include <algorithm>
#include <cmath>

#include "editors/mzTextEditViewInfo.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/UpdateLock.h"
#include "platform/db/NumberFormat.h"
#include "platform/ui/Keys.h"

std::u16string EditValueAsText(const TVariant& AValue) { return Utf8ToUtf16(VarToStr(AValue)); }

namespace {
// Goes through UTF-8 because AnsiLowerCase takes and returns narrow strings.
std::u16string LowerCase(const std::u16string& AText) { return Utf8ToUtf16(AnsiLowerCase(Utf16ToUtf8(AText))); }

// The number a value stands for: numbers and dates as they are, texts when they parse.
bool NumberOf(const TVariant& AValue, double& AResult) {
  // Dates are tested apart from IsNumeric so that they too can be compared with limits and
  // formatted as numbers.
  if (AValue.IsNumeric() || AValue.VarType() == varDate) {
    AResult = AValue.AsDouble();
    return true;
  }
  // Text that does not parse gives false. CheckRange then lets the value pass, and FormatValueText
  // shows it as it stands.
  if (AValue.IsString()) return TryStrToFloat(AValue.AsString(), AResult);
  return false;
}
}  // namespace

// --- Assigned values -------------------------------------------------------------------------------

void TmzTextEditPropertiesValues::SetFlag(bool& AFlag, bool AValue) {
  // Setting a flag to the value it already has must not report a change, since Assign and
  // RestoreDefaults below set every flag without looking first.
  if (AFlag == AValue) return;
  AFlag = AValue;
  Changed();
}

// Copies only the flags that say which settings were given explicitly. The values themselves are
// fields of the properties, which copy them in their own Assign. A source of another class gives
// only what the base class takes from it.
void TmzTextEditPropertiesValues::Assign(const TPersistent& ASource) {
  TmzCustomEditPropertiesValues::Assign(ASource);
  if (const auto* source = dynamic_cast<const TmzTextEditPropertiesValues*>(&ASource)) {
    SetDisplayFormat(source->FDisplayFormat);
    SetEditFormat(source->FEditFormat);
    SetMaxLength(source->FMaxLength);
    SetMaxValue(source->FMaxValue);
    SetMinValue(source->FMinValue);
  }
}

// With the flags down, the getters of the properties return the data's values again. The stored
// fields are left as they are, but the getters no longer read them.
void TmzTextEditPropertiesValues::RestoreDefaults() {
  TmzCustomEditPropertiesValues::RestoreDefaults();
  SetDisplayFormat(false);
  SetEditFormat(false);
  SetMaxLength(false);
  SetMaxValue(false);
  SetMinValue(false);
}

// --- Settings --------------------------------------------------------------------------------------

namespace {
// Returns true only if the field really changed, so that the setters below notify on a change and
// stay silent when the same value is set again.
template <class T>
bool Store(T& AField, const T& AValue) {
  if (AField == AValue) return false;
  AField = AValue;
  return true;
}
}  // namespace

std::unique_ptr<TmzCustomEditPropertiesValues> TmzCustomTextEditProperties::CreateAssignedValues() {
  return MakeObject<TmzTextEditPropertiesValues>(this);
}

void TmzCustomTextEditProperties::SetCharCase(TEditCharCase AValue) {
  if (Store(FCharCase, AValue)) Changed();
}
void TmzCustomTextEditProperties::SetEchoMode(TmzEditEchoMode AValue) {
  if (Store(FEchoMode, AValue)) Changed();
}
void TmzCustomTextEditProperties::SetPasswordChar(char16_t AValue) {
  if (Store(FPasswordChar, AValue)) Changed();
}
void TmzCustomTextEditProperties::SetHideSelection(bool AValue) {
  if (Store(FHideSelection, AValue)) Changed();
}
void TmzCustomTextEditProperties::SetIncrementalSearch(bool AValue) {
  if (Store(FIncrementalSearch, AValue)) Changed();
}
void TmzCustomTextEditProperties::SetOEMConvert(bool AValue) {
  if (Store(FOEMConvert, AValue)) Changed();
}
void TmzCustomTextEditProperties::SetHideCursor(bool AValue) {
  if (Store(FHideCursor, AValue)) Changed();
}
// The lists are compared item by item and in order, so the same items in another order count as a
// change.
void TmzCustomTextEditProperties::SetLookupItems(const std::vector<std::u16string>& AValue) {
  if (Store(FLookupItems, AValue)) Changed();
}
void TmzCustomTextEditProperties::SetLookupItemsSorted(bool AValue) {
  if (Store(FLookupItemsSorted, AValue)) Changed();
}
void TmzCustomTextEditProperties::SetUseDisplayFormatWhenEditing(bool AValue) {
  if (Store(FUseDisplayFormatWhenEditing, AValue)) FormatChanged();
}

// The flag is up just while Changed runs, so code reached from that call can tell a change of
// format from other changes.
void TmzCustomTextEditProperties::FormatChanged() {
  const TScopedValue<bool> formatChanging(FFormatChanging, true);
  Changed();
}

// An assigned value wins, even if it is 0; otherwise the data's value is used, and 0 if there is
// no provider. The getters of the formats and limits below follow the same order, with an empty
// string or 0.0 at the end.
int TmzCustomTextEditProperties::MaxLength() const {
  if (AssignedValues().MaxLength()) return FMaxLength;
  return DefaultValuesProvider() ? DefaultValuesProvider()->MaxLengthOfData() : 0;
}

// SetAssigned receives the field, the new value, the present flag and the step that raises the
// flag. Without the raised flag MaxLength would go on returning the data's value. The last
// argument is true for the two format setters and false for the length and the limits.
void TmzCustomTextEditProperties::SetMaxLength(int AValue) {
  SetAssigned(
      FMaxLength, AValue, AssignedValues().MaxLength(), [this] { AssignedValues().SetMaxLength(true); }, false);
}

std::string TmzCustomTextEditProperties::DisplayFormat() const {
  if (AssignedValues().DisplayFormat()) return FDisplayFormat;
  return DefaultValuesProvider() ? DefaultValuesProvider()->DisplayFormatOfData() : std::string();
}

void TmzCustomTextEditProperties::SetDisplayFormat(const std::string& AValue) {
  SetAssigned(
      FDisplayFormat, AValue, AssignedValues().DisplayFormat(),
      [this] { AssignedValues().SetDisplayFormat(true); }, true);
}

// Sets the flag without touching the stored format. This lets an empty format count as assigned,
// so that DisplayFormat returns the empty string and not the data's format.
void TmzCustomTextEditProperties::ReadIsDisplayFormatAssigned(bool AValue) {
  AssignedValues().SetDisplayFormat(AValue);
}

std::string TmzCustomTextEditProperties::EditFormat() const {
  if (AssignedValues().EditFormat()) return FEditFormat;
  return DefaultValuesProvider() ? DefaultValuesProvider()->EditFormatOfData() : std::string();
}

void TmzCustomTextEditProperties::SetEditFormat(const std::string& AValue) {
  SetAssigned(
      FEditFormat, AValue, AssignedValues().EditFormat(), [this] { AssignedValues().SetEditFormat(true); }, true);
}

double TmzCustomTextEditProperties::MaxValue() const {
  if (AssignedValues().MaxValue()) return FMaxValue;
  return DefaultValuesProvider() ? DefaultValuesProvider()->MaxValueOfData() : 0.0;
}

void TmzCustomTextEditProperties::SetMaxValue(double AValue) {
  SetAssigned(
      FMaxValue, AValue, AssignedValues().MaxValue(), [this] { AssignedValues().SetMaxValue(true); }, false);
}

double TmzCustomTextEditProperties::MinValue() const {
  if (AssignedValues().MinValue()) return FMinValue;
  return DefaultValuesProvider() ? DefaultValuesProvider()->MinValueOfData() : 0.0;
}

void TmzCustomTextEditProperties::SetMinValue(double AValue) {
  SetAssigned(
      FMinValue, AValue, AssignedValues().MinValue(), [this] { AssignedValues().SetMinValue(true); }, false);
}

// The whole copy runs under one update lock. A source that is not a text edit's settings gives
// only the base class part.
void TmzCustomTextEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzCustomEditProperties::Assign(ASource);
    const auto* source = dynamic_cast<const TmzCustomTextEditProperties*>(&ASource);
    if (!source) return;
    SetCharCase(source->FCharCase);
    SetEchoMode(source->FEchoMode);
    SetPasswordChar(source->FPasswordChar);
    SetHideSelection(source->FHideSelection);
    SetIncrementalSearch(source->FIncrementalSearch);
    SetOEMConvert(source->FOEMConvert);
    SetHideCursor(source->FHideCursor);
    SetLookupItems(source->FLookupItems);
    SetLookupItemsSorted(source->FLookupItemsSorted);
    SetUseDisplayFormatWhenEditing(source->FUseDisplayFormatWhenEditing);
    // These five are copied straight into the fields because their setters would also mark them as
    // assigned. The flags are then taken over as a whole, so a maximum length that the source
    // leaves to its data stays unassigned here too.
    FMaxLength = source->FMaxLength;
    FDisplayFormat = source->FDisplayFormat;
    FEditFormat = source->FEditFormat;
    FMaxValue = source->FMaxValue;
    FMinValue = source->FMinValue;
    AssignedValues().Assign(source->AssignedValues());
    OnNewLookupDisplayText = source->OnNewLookupDisplayText;
    // The direct field writes above notify nobody. If the maximum length goes from 10 to 20 and is
    // assigned on both sides, no flag changes either, so the change has to be reported here.
    Changed();
  });
}

// --- Limits ----------------------------------------------------------------------------------------

bool TmzCustomTextEditProperties::LimitApplies(int AKind) const {
  // AKind 0 asks about the lower limit, any other value about the upper one. A maximum above the
  // minimum puts both limits in force, wherever the two values come from.
  if (MaxValue() > MinValue()) return true;
  const bool maxAssigned = AssignedValues().MaxValue(), minAssigned = AssignedValues().MinValue();
  // Here the maximum is not above the minimum. If both or neither are assigned, there is no limit;
  // if just one is, that one alone applies. With a minimum of 5 assigned and no provider, the
  // maximum reads as 0: 0 > 5 fails, so values below 5 are refused and there is no upper limit.
  if (maxAssigned == minAssigned) return false;
  return AKind == 0 ? minAssigned : maxAssigned;
}

bool TmzCustomTextEditProperties::LimitsApply() const { return LimitApplies(0) || LimitApplies(1); }

void TmzCustomTextEditProperties::CheckRange(const TVariant& ADisplayValue, std::string& AErrorText,
                                             bool& AError) const {
  double value = 0;
  // A value that is no number, such as empty or unparsable text, is not judged by the limits.
  if (!NumberOf(ADisplayValue, value)) return;
  // The limits themselves are allowed: with 1 to 10, the value 10 passes and 10.5 fails. AError is
  // only ever raised here, so an error set by the caller is kept.
  if ((LimitApplies(0) && value < MinValue()) || (LimitApplies(1) && value > MaxValue())) {
    AError = true;
    GetValidationErrorText(evekOutOfBounds, AErrorText);
  }
}

// --- Text ------------------------------------------------------------------------------------------

bool TmzCustomTextEditProperties::IsInLookupItems(const std::u16string& AText) const {
  // The text is converted once, outside the search. AnsiSameText ignores letter case, so "abc" is
  // found when the list holds "ABC". The search goes through the items one by one and does not
  // depend on the list being sorted.
  const std::string text = Utf16ToUtf8(AText);
  return std::any_of(FLookupItems.begin(), FLookupItems.end(),
                     [&](const std::u16string& AItem) { return AnsiSameText(Utf16ToUtf8(AItem), text); });
}

void TmzCustomTextEditProperties::ApplyEchoAndCase(std::u16string& AText) const {
  // A password is masked character by character, so "abc" becomes "***" and its length still
  // shows. Letter case is skipped then, as the mask has replaced the text. A password character of
  // 0 stands for the asterisk.
  if (FEchoMode == eemPassword) {
    std::fill(AText.begin(), AText.end(), FPasswordChar != 0 ? FPasswordChar : u'*');
  } else if (FCharCase == ecUpperCase) {
    AText = WideUpperCase(AText);
  } else if (FCharCase == ecLowerCase) {
    AText = LowerCase(AText);
  }
}

// Checks a text value and rewrites it in the set letter case. On false AValue is untouched; on
// true it holds a string, whatever type it had before.
bool TmzCustomTextEditProperties::CheckTextValue(TVariant& AValue) const {
  std::u16string text = EditValueAsText(AValue);
  const int style = EditingStyle();
  // Only these two editing styles hold the text to the lookup items, and empty text always passes.
  // The test can come before the case change because the lookup ignores letter case.
  if (!text.empty() && (style == 1 || style == 2) && UsesLookupItems() && !IsInLookupItems(text)) return false;
  if (FCharCase == ecUpperCase) text = WideUpperCase(text);
  if (FCharCase == ecLowerCase) text = LowerCase(text);
  AValue = TVariant(text);
  return true;
}

// Finds the format for editing by trying the sources from the most to the least specific. At most
// one of the two results is set: either AFormat is filled or ACurrency is true. If both stay
// unset, FormatValueText shows the plain text.
void TmzCustomTextEditProperties::EditFormatFor(bool AStandAlone, std::string& AFormat, bool& ACurrency) const {
  ImzEditDefaultValuesProvider* provider = DefaultValuesProvider();
  AFormat.clear();
  ACurrency = false;
  // An assigned format ends the search even when it is empty, which is how plain text can be asked
  // for over the data's format.
  if (AssignedValues().EditFormat()) {
    AFormat = FEditFormat;
    return;
  }
  // Leaves both results unset, so in an editor that is not in-place the data's own text handler is
  // not overruled by a format.
  if (AStandAlone && provider && provider->HasGetTextHandler()) return;
  if (provider) AFormat = provider->EditFormatOfData();
  if (!AFormat.empty()) return;
  // A display format serves editing only when asked to.
  if (FUseDisplayFormatWhenEditing) AFormat = DisplayFormat();
  // Currency is the last resort, reached only when the data has no edit format, the display format
  // was not used or is empty, and the default format is empty too.
  if (AFormat.empty()) AFormat = DefaultFormat();
  if (AFormat.empty() && provider && provider->IsCurrencyData() &&
      !DisplayFormatOptions().Contains(dfoNoCurrencyValue))
    ACurrency = true;
}

// Turns a number into text with the editing or the display format. Text that parses as a number is
// formatted like one, and other text comes back unchanged. Values that are neither numeric nor
// text throw, which is why MakeDisplayValue deals with null and empty values first.
std::u16string TmzCustomTextEditProperties::FormatValueText(const TVariant& AValue, bool AEditing) const {
  if (!AValue.IsNumeric() && !AValue.IsString()) throw EConvertError("Could not convert to numeric value");
  double number = 0;
  const bool isNumber = NumberOf(AValue, number);
  if (AEditing) {
    // Settings that are not owned by an editor count as not stand-alone, so the text handler test
    // in EditFormatFor does not stop the search for them.
    const auto* edit = dynamic_cast<const TmzCustomEdit*>(GetOwner());
    std::string format;
    bool currency = false;
    EditFormatFor(edit && !edit->InplaceMode(), format, currency);
    if (currency) {
      // Fixed with the currency decimals, within the data's precision.
      if (!isNumber) return EditValueAsText(AValue);
      // The decimals are what the precision leaves after the integer digits, kept between 0 and 2.
      // With precision 4, 1234.5 gives 4 - 1 - 3 = 0 decimals, and 123.4 gives 4 - 1 - 2 = 1, so
      // the format is "0.0". With the default 15, the same numbers get two. Raising the number to
      // at least 1.0 keeps log10 from a negative or infinite result for 0 and small fractions.
      const int precision = DefaultValuesProvider() ? DefaultValuesProvider()->PrecisionOfData() : 15;
      const int decimals = std::clamp(precision - 1 - int(std::log10(std::max(std::fabs(number), 1.0))), 0, 2);
      return Utf8ToUtf16(FormatFloat(decimals > 0 ? "0." + std::string(size_t(decimals), '0') : "0", number));
    }
    if (!format.empty() && isNumber) return Utf8ToUtf16(FormatFloat(format, number));
    return EditValueAsText(AValue);
  }
  // For display only DisplayFormat counts; the currency rule and the default format belong to
  // editing.
  const std::string format = DisplayFormat();
  if (!format.empty() && isNumber) return Utf8ToUtf16(FormatFloat(format, number));
  return EditValueAsText(AValue);
}

// --- Overrides -------------------------------------------------------------------------------------

TmzEditSupportedOperations TmzCustomTextEditProperties::SupportedOperations() const {
  TmzEditSupportedOperations result = TmzCustomEditProperties::SupportedOperations();
  for (TmzEditSupportedOperation operation : {esoSupportsAutoHeight, esoSupportsEditing, esoSupportsFiltering,
                                              esoSupportsHorzAlignment, esoSupportsIncSearch, esoSupportsSorting})
    result.Include(operation);
  return result;
}

void TmzCustomTextEditProperties::GetValidationErrorText(TmzEditValidationErrorKind AKind,
                                                         std::string& AText) const {
  if (AKind == evekOutOfBounds)
    AText = "Value out of bounds";
  else
    TmzCustomEditProperties::GetValidationErrorText(AKind, AText);
}

// Values are equal if they read the same, so the number 1 equals the text "1". Letter case matters
// here, unlike in the lookup.
bool TmzCustomTextEditProperties::AreDisplayValuesEqual(const TVariant& A, const TVariant& B) const {
  return EditValueAsText(A) == EditValueAsText(B);
}

std::u16string TmzCustomTextEditProperties::DisplayTextOfValue(const TVariant& AValue, bool AEditing) const {
  std::u16string text;
  // The check may rewrite the value it is given, so it works on a copy and the display value is
  // made from the original. ApplyEchoAndCase puts the text in its letter case afterwards.
  TVariant checked = AValue;
  // With data formatting the text is taken as it comes, without a check or a format, but it is
  // still masked or put in its letter case below.
  if (UsesDataFormatting()) {
    text = EditValueAsText(AValue);
  } else if (IsEditValueValid(checked, AEditing)) {
    TVariant display;
    MakeDisplayValue(AValue, display, AEditing);
    text = EditValueAsText(display);
  } else {
    text = EditValueAsText(AValue);  // a date's text is the platform's date-time text
  }
  ApplyEchoAndCase(text);
  return text;
}

// Only strings are checked; other types are valid as they are. AValue can come back in another
// letter case, so callers that need the original pass a copy.
bool TmzCustomTextEditProperties::IsEditValueValid(TVariant& AValue, bool) const {
  if (!AValue.IsString()) return true;
  return CheckTextValue(AValue);
}

void TmzCustomTextEditProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                                   bool AEditing) const {
  // Formats apply to numeric editors only; elsewhere AEditing makes no difference. A null or empty
  // value in a numeric editor shows as empty text and never reaches FormatValueText, which would
  // throw.
  if (!IsNumericEditor()) {
    ADisplayValue = TVariant(EditValueAsText(AEditValue));
  } else if (AEditValue.IsNull() || AEditValue.IsEmpty()) {
    ADisplayValue = TVariant(std::u16string());
  } else {
    ADisplayValue = TVariant(FormatValueText(AEditValue, AEditing));
  }
}

void TmzCustomTextEditProperties::ValidateDisplayValue(TVariant& ADisplayValue, std::string& AErrorText,
                                                       bool& AError, TObject* AEdit,
                                                       TmzCustomEditProperties* AEditOwnProperties) {
  // The limits are checked first, so the base class receives an out-of-bounds error and its text
  // already set.
  if (IsNumericEditor() && LimitsApply()) CheckRange(ADisplayValue, AErrorText, AError);
  TmzCustomEditProperties::ValidateDisplayValue(ADisplayValue, AErrorText, AError, AEdit, AEditOwnProperties);
}

std::unique_ptr<TmzCustomEditViewData> TmzCustomTextEditProperties::CreateViewData(TmzCustomEditStyle* AStyle,
                                                                                   bool AIsInplace,
                                                                                   bool APreviewMode) {
  auto viewData = MakeObject<TmzCustomTextEditViewData>(this, AStyle, AIsInplace);
  viewData->Preview = APreviewMode;
  return viewData;
}

std::unique_ptr<TmzCustomEditViewInfo> TmzCustomTextEditProperties::CreateViewInfo() const {
  return MakeObject<TmzCustomTextEditViewInfo>();
}

TmzCustomEdit* TmzCustomTextEditProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  auto* edit = TComponent::Create<TmzTextEdit>(AOwner, AInplace);
  // An in-place editor starts hidden and nothing here shows it later, so that is left to the code
  // that places it.
  if (AInplace) edit->SetVisible(false);
  return edit;
}

// --- Editor ----------------------------------------------------------------------------------------

std::unique_ptr<TmzCustomEditProperties> TmzCustomTextEdit::CreateProperties() {
  return MakeObject<TmzTextEditProperties>(this);
}

TEdit* TmzCustomTextEdit::CreateInnerEdit() {
  auto* edit = TComponent::Create<TEdit>(this);
  edit->SetBorderStyle(bsNone);
  return edit;
}

// The editor's methods use the active settings as TmzCustomTextEditProperties, so settings of
// other classes are refused; derived classes are accepted.
bool TmzCustomTextEdit::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  return dynamic_cast<const TmzCustomTextEditProperties*>(&AProperties) != nullptr;
}

void TmzCustomTextEdit::PropertiesChanged(TObject* ASender) {
  // Settings may change before the inner edit is made.
  if (TEdit* edit = InnerEdit()) {
    // The getters are used, so a maximum length that comes from the data reaches the inner edit
    // too. Password mode makes the inner edit do the masking, and the editor therefore gives it
    // the real text.
    const TmzCustomTextEditProperties& properties = ActiveProperties();
    edit->SetMaxLength(properties.MaxLength());
    edit->SetPasswordMode(properties.EchoMode() == eemPassword);
  }
  TmzCustomEdit::PropertiesChanged(ASender);
}

std::u16string TmzCustomTextEdit::DisplayTextOf() const { return InnerEdit()->Text(); }

// Goes through the edit value and not straight to the inner edit, so that value and text do not
// drift apart.
void TmzCustomTextEdit::SetText(const std::u16string& AValue) { SetEditValue(TVariant(AValue)); }

void TmzCustomTextEdit::SelectAllText() { InnerEdit()->SelectAll(); }

// Tells whether the key still has something to do in the text. With "abc" and the caret at 1, Left
// does; at 0 with nothing selected it does not. A selection always counts, as the key can at least
// collapse it.
bool TmzCustomTextEdit::CaretMovesWithin(std::uint16_t AKey) const {
  const TEdit& edit = *InnerEdit();
  const int caret = edit.SelStart();
  switch (AKey) {
    case VK_LEFT:
    case VK_HOME:
      return edit.SelLength() > 0 || caret > 0;
    case VK_RIGHT:
    case VK_END:
      return edit.SelLength() > 0 || caret < int(edit.Text().size());
    default:
      return false;
  }
}

// Names the keys that would change the text. The letters count only with Ctrl, while Delete and
// Backspace count whatever else is held down.
bool TmzCustomTextEdit::KeyNeedsEditing(std::uint16_t AKey, TShiftState AShift) const {
  const bool ctrl = AShift.Contains(ssCtrl), shift = AShift.Contains(ssShift);
  switch (AKey) {
    case VK_DELETE:
    case VK_BACK:
      return true;
    case VK_INSERT:
      return shift && !ctrl;  // Shift+Insert pastes; Ctrl+Insert copies
    case 'V':
    case 'X':
    case 'Z':
    case 'Y':
      return ctrl;
    default:
      return false;
  }
}

void TmzCustomTextEdit::HandleKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TmzCustomEditProperties& properties = ActiveProperties();
  const TShortCut shortCut = ShortCut(AKey, AShift);
  // The clear and click keys keep their meaning whatever the caret.
  const bool claimed = (properties.ClearKey() != 0 && shortCut == properties.ClearKey()) ||
                       (properties.Buttons().DefaultIndex() >= 0 && shortCut == properties.ClickKey());
  // Movement inside the text is left to the inner edit. Once the caret is at the end it would move
  // towards, the key goes on to the base class.
  if (!claimed && CaretMovesWithin(AKey)) return;
  TmzCustomEdit::HandleKeyDown(AKey, AShift);
}

// Makes the text for the inner edit, with the editing format while the editor has focus and the
// display format otherwise. Unlike DisplayTextOfValue, it does not mask a password.
std::u16string TmzCustomTextEdit::DisplayTextOfEditValue() const {
  const TmzCustomTextEditProperties& properties = ActiveProperties();
  const TVariant value = EditValue();
  const bool focused = HasFocus();
  TVariant checked = value;
  // Settings that cannot validate take every value as valid. The check gets a copy because it may
  // rewrite what it is given.
  const bool valid = !properties.CanValidate() || properties.IsEditValueValid(checked, focused);
  std::u16string text;
  if (valid) {
    TVariant display;
    properties.MakeDisplayValue(value, display, focused);
    text = EditValueAsText(display);
  } else if (focused) {
    // An invalid value is replaced by the empty display value while editing, but without focus its
    // own text is shown, provided that it is not null and converts to text.
    text = EditValueAsText(properties.EmptyDisplayValue());
  } else if (!value.IsNull() && value.CanCastTo(varOleStr)) {
    text = value.AsWideString();
  }
  // The inner edit hides a password itself; letter case is the editor's.
  if (properties.EchoMode() != eemPassword) properties.ApplyEchoAndCase(text);
  return text;
}

// Takes the text from the edit value to the inner edit; TakeDisplayValue goes the other way.
void TmzCustomTextEdit::SynchronizeDisplayValue() { SetDisplayValue(TVariant(DisplayTextOfEditValue())); }

void TmzCustomTextEdit::SetDisplayValue(const TVariant& ADisplayValue) {
  // SetText keeps the inner edit's modified flag.
  InnerEdit()->SetText(EditValueAsText(ADisplayValue));
}

void TmzCustomTextEdit::TakeDisplayValue(const TVariant& ADisplayValue) {
  const TmzCustomTextEditProperties& properties = ActiveProperties();
  TVariant value(EditValueAsText(ADisplayValue));
  // The event is for text the user entered that is missing from the lookup items; values set by
  // code do not raise it.
  if (IsUserChange() && properties.UsesLookupItems() && !properties.IsInLookupItems(value.AsWideString())) {
    // The handler may free this editor, so nothing of it may be touched after the call until the
    // guard has been asked.
    const TDestructionGuard guard(this);
    CallEvent(ActiveProperties().OnNewLookupDisplayText, this, value.AsWideString());
    if (!guard.Alive()) return;
  }
  // Puts accepted text in the set letter case before it is stored.
  properties.CheckTextValue(value);
  InternalSetEditValue(value);
}

void TmzCustomTextEdit::SendChar(char16_t AKey) {
  KeyPress(AKey);
  // Control characters, such as Backspace (8), go through KeyPress but are not inserted. A
  // printable character replaces the selection, as typing does.
  if (AKey >= 32) InnerEdit()->SetSelText(std::u16string(1, AKey));
}

std::unique_ptr<TmzCustomEditProperties> TmzTextEdit::CreateProperties() {
  return MakeObject<TmzTextEditProperties>(this);
}

// Narrower than the base class: only TmzTextEditProperties and classes derived from it will do,
// which is also what CreateProperties makes.
bool TmzTextEdit::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  return dynamic_cast<const TmzTextEditProperties*>(&AProperties) != nullptr;
}

void TmzCustomTextEdit::IncludeAcceptedChars(std::u16string_view AChars) {
  for (char16_t c : AChars)
    if (!IsExtraAcceptedChar(c)) FExtraAcceptedChars += c;
}

void TmzCustomTextEdit::ExcludeAcceptedChars(std::u16string_view AChars) {
  // Characters that were not in the accepted ones are passed over, so excluding them twice does no
  // harm.
  std::erase_if(FExtraAcceptedChars, [&](char16_t c) { return AChars.find(c) != std::u16string_view::npos; });
}
