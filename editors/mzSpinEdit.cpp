/*
 * Implements a numeric edit control on top of the masked text editor: its settings, its button
 * layout and painting, and the editor itself. The settings object owns the conversions (parse,
 * ToValueType, Clamp), and the editor calls them for typed text, for steps and for validation. The
 * editor's state is FLastValidValue plus FTextEdited, which together decide whether a value is
 * read from the text or from memory. Keys, wheel and mouse all end in SpinBy, which reads Value,
 * computes the next number and then stores it or shows it as text. A button's index carries its
 * meaning through button creation, layout, arrow painting and SpinStep, so a change to that order
 * has to be made in all of them.
 */
#include "editors/mzSpinEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "lookandfeel/mzPainterPrimitives.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/SystemMetrics.h"

namespace {
// Slightly below the largest finite double (about 1.797E308). It is both the widest text
// ParseSpinText accepts and the bound used for vtFloat when no limit applies.
constexpr double FloatLimit = 1.7E308;
constexpr int FirstRepeatDelay = 400;
constexpr int RepeatInterval = 100;
const char* const InvalidNumericValue = "Invalid numeric value";

// Painting and SpinStep both ask this function, so the arrow drawn and the direction stepped
// agree. Odd indices go up, even ones down.
bool IsUpButton(int AButton) { return AButton == 1 || AButton == 3; }

// The arrow painter sizes an arrow by the shorter side; a stacked button is wide and low, so its
// arrow gets a square of up to AMaxSide around the same centre (the arrow itself stays flat).
TRect Squared(const TRect& R, bool AVertical, int AMaxSide) {
  // Example: a stacked half 17 wide and 8 high with AMaxSide 17 gives side 17 and top = R.Top + 4
  // - 8, a 17 by 17 square that overhangs the button by 4 above and 5 below.
  const int side = std::min(R.Width(), AMaxSide);
  if (!AVertical || R.Height() >= side) return R;
  const int left = R.Left + (R.Width() - side) / 2, top = R.Top + R.Height() / 2 - side / 2;
  return {left, top, left + side, top + side};
}

// The square of a fast button's half arrow: two arrows of two rows each fit a stacked button.
constexpr int FastArrowSide = 8;
}  // namespace

// --- Buttons and assigned values -------------------------------------------------------------------

void TmzSpinEditButtons::SetPosition(TmzSpinEditButtonsPosition AValue) {
  if (FPosition == AValue) return;
  FPosition = AValue;
  FOwner->Changed();
}

void TmzSpinEditButtons::SetShowFastButtons(bool AValue) {
  if (FShowFastButtons == AValue) return;
  // The flag has to be stored before Changed, because the owner's Changed runs AdjustButtons,
  // which reads it to add or delete the fast pair.
  FShowFastButtons = AValue;
  FOwner->Changed();
}

// Copies through the setters, so each setting that differs notifies the owner. A source of another
// class is left to the base method.
void TmzSpinEditButtons::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzSpinEditButtons*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  SetPosition(source->FPosition);
  SetShowFastButtons(source->FShowFastButtons);
}

void TmzSpinEditPropertiesValues::Assign(const TPersistent& ASource) {
  TmzTextEditPropertiesValues::Assign(ASource);
  // Copies just the mark that a value type was assigned; the type itself is copied by the
  // properties' Assign.
  if (const auto* source = dynamic_cast<const TmzSpinEditPropertiesValues*>(&ASource))
    SetValueType(source->FValueType);
}

void TmzSpinEditPropertiesValues::RestoreDefaults() {
  TmzTextEditPropertiesValues::RestoreDefaults();
  // With the mark cleared, ValueType() goes back to asking the data provider.
  SetValueType(false);
}

// --- Properties ------------------------------------------------------------------------------------

TmzCustomSpinEditProperties::TmzCustomSpinEditProperties(TPersistent* AOwner)
    : TmzCustomMaskEditProperties(AOwner), FSpinButtons(MakeObject<TmzSpinEditButtons>(this)) {
  SetValidateOnEnter(true);
}

void TmzCustomSpinEditProperties::AfterConstruction() {
  TmzCustomMaskEditProperties::AfterConstruction();
  AdjustButtons();
}

// AssignedValues() casts to this class without a check, so a derived class that overrides this
// must return TmzSpinEditPropertiesValues or a descendant.
std::unique_ptr<TmzCustomEditPropertiesValues> TmzCustomSpinEditProperties::CreateAssignedValues() {
  return MakeObject<TmzSpinEditPropertiesValues>(this);
}

void TmzCustomSpinEditProperties::AdjustButtons() {
  // Adding or deleting a button can lead back here through Changed. The flag makes such a nested
  // call return at once, and the scoped value resets it on every way out.
  if (FAdjustingButtons) return;
  const TScopedValue<bool> adjusting(FAdjustingButtons, true);
  TmzEditButtons& buttons = Buttons();
  while (buttons.Count() < 2) buttons.Add().SetKind(bkGlyph);
  // The fast pair is added to exactly two buttons and removed from exactly four; a collection with
  // another count above two keeps its buttons.
  if (FSpinButtons->ShowFastButtons() && buttons.Count() == 2) {
    buttons.Add().SetKind(bkGlyph);
    buttons.Add().SetKind(bkGlyph);
  } else if (!FSpinButtons->ShowFastButtons() && buttons.Count() == 4) {
    // The higher index goes first: deleting button 2 first would move button 3 into its place.
    buttons.Delete(3);
    buttons.Delete(2);
  }
}

void TmzCustomSpinEditProperties::Changed() {
  // The button count is corrected before the base method announces the change, so whoever reacts
  // to it finds the buttons matching the settings.
  AdjustButtons();
  TmzCustomMaskEditProperties::Changed();
}

void TmzCustomSpinEditProperties::SetCanEdit(bool AValue) {
  if (FCanEdit == AValue) return;
  FCanEdit = AValue;
  Changed();
}

void TmzCustomSpinEditProperties::SetExceptionOnInvalidInput(bool AValue) {
  if (FExceptionOnInvalidInput == AValue) return;
  FExceptionOnInvalidInput = AValue;
  Changed();
}

// The value is stored as given, fractions and negative numbers included. SpinStep does the
// rounding for vtInt.
void TmzCustomSpinEditProperties::SetIncrement(double AValue) {
  if (FIncrement == AValue) return;
  FIncrement = AValue;
  Changed();
}

void TmzCustomSpinEditProperties::SetLargeIncrement(double AValue) {
  if (FLargeIncrement == AValue) return;
  FLargeIncrement = AValue;
  Changed();
}

void TmzCustomSpinEditProperties::SetUseCtrlIncrement(bool AValue) {
  if (FUseCtrlIncrement == AValue) return;
  FUseCtrlIncrement = AValue;
  Changed();
}

TmzSpinEditValueType TmzCustomSpinEditProperties::ValueType() const {
  if (AssignedValues().ValueType()) return FValueType;
  if (const ImzEditDefaultValuesProvider* provider = DefaultValuesProvider())
    return provider->IsFloatData() ? vtFloat : vtInt;
  return vtFloat;
}

void TmzCustomSpinEditProperties::SetValueType(TmzSpinEditValueType AValue) {
  // The mark setter is passed along with the value because ValueType() ignores FValueType while
  // the mark is unset.
  SetAssigned(
      FValueType, AValue, AssignedValues().ValueType(), [this] { AssignedValues().SetValueType(true); }, false);
}

void TmzCustomSpinEditProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzCustomMaskEditProperties::Assign(ASource);
    const auto* source = dynamic_cast<const TmzCustomSpinEditProperties*>(&ASource);
    // Leaves just the lambda. For a source of another class the base Assign above has done all the
    // copying.
    if (!source) return;
    SetCanEdit(source->FCanEdit);
    SetExceptionOnInvalidInput(source->FExceptionOnInvalidInput);
    SetIncrement(source->FIncrement);
    SetLargeIncrement(source->FLargeIncrement);
    FSpinButtons->Assign(*source->FSpinButtons);
    SetUseCtrlIncrement(source->FUseCtrlIncrement);
    // The field and its mark are copied separately instead of through SetValueType, so a source
    // whose type is unassigned leaves this object unassigned too.
    FValueType = source->FValueType;
    AssignedValues().SetValueType(source->AssignedValues().ValueType());
    OnGetValue = source->OnGetValue;
  });
}

// AValue is written only on success; ParseText relies on that when it hands the still empty
// variant to OnGetValue. With vtInt a text such as "12.5" is refused, not rounded.
bool TmzCustomSpinEditProperties::ParseSpinText(const std::u16string& AText, TVariant& AValue) const {
  const std::string text = Utf16ToUtf8(AText);
  if (ValueType() == vtInt) {
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value)) return false;
    AValue = TVariant(static_cast<long long>(value));
    return true;
  }
  double value = 0;
  // The range test is written as a negation so that NaN, for which both comparisons are false, is
  // refused as well as infinities.
  if (!TryStrToFloat(text, value) || !(value >= -FloatLimit && value <= FloatLimit)) return false;
  AValue = TVariant(value);
  return true;
}

// Converts without looking at the limits; Clamp adds those.
TVariant TmzCustomSpinEditProperties::ToValueType(const TVariant& AValue) const {
  if (AValue.IsNull() || AValue.IsEmpty()) return ValueType() == vtInt ? TVariant(0LL) : TVariant(0.0);
  if (ValueType() == vtFloat) return TVariant(AValue.AsDouble());
  // Ordinals skip the detour through double, which would lose digits above 2^53.
  if (AValue.IsOrdinal()) return TVariant(static_cast<long long>(AValue.AsInt64()));
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. The range is tested before the
  // cast because casting a double outside the 64-bit range is undefined behaviour.
  const double value = std::round(AValue.AsDouble());
  // 2^63 is the first double above the 64-bit range.
  if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
    throw EConvertError("Could not convert to numeric value");
  return TVariant(static_cast<long long>(value));
}

double TmzCustomSpinEditProperties::MinBound() const {
  if (!LimitApplies(0))
    return ValueType() == vtInt ? double(std::numeric_limits<std::int64_t>::min()) : -FloatLimit;
  // For vtInt a MinValue of 2.4 gives the bound 2 and one of 2.5 gives 3.
  return ValueType() == vtInt ? std::round(MinValue()) : MinValue();
}

// Without an upper limit the vtInt result is 2^63, one above the largest 64-bit integer, because a
// double cannot hold that integer exactly.
double TmzCustomSpinEditProperties::MaxBound() const {
  if (!LimitApplies(1))
    return ValueType() == vtInt ? double(std::numeric_limits<std::int64_t>::max()) : FloatLimit;
  return ValueType() == vtInt ? std::round(MaxValue()) : MaxValue();
}

TVariant TmzCustomSpinEditProperties::Clamp(const TVariant& AValue) const {
  // Conversion comes before the comparison: with vtInt and MaxValue 10, 12.6 becomes 13 and then
  // 10. Null becomes 0 first, so with MinValue 5 it ends as 5.
  const TVariant value = ToValueType(AValue);
  // A bound replaces the value only when that limit applies; otherwise the converted value is
  // returned unchanged.
  if (value.AsDouble() > MaxBound() && LimitApplies(1)) return ToValueType(TVariant(MaxBound()));
  if (value.AsDouble() < MinBound() && LimitApplies(0)) return ToValueType(TVariant(MinBound()));
  return value;
}

// Normalizes as well as tests: on success AValue is replaced by a number of the value type, on
// failure it keeps its old content. Null and empty count as valid and come back as 0. The limits
// are not tested here.
bool TmzCustomSpinEditProperties::IsEditValueValid(TVariant& AValue, bool) const {
  TVariant value = AValue;
  if (value.IsString()) {
    if (!ParseSpinText(value.AsWideString(), value)) return false;
  } else if (value.VarType() == varDate) {
    value = TVariant(value.AsDouble());
  } else if (!value.IsNumeric() && !value.IsNull() && !value.IsEmpty()) {
    return false;
  }
  // ToValueType raises for a number the type cannot hold, for example 1E19 with vtInt; callers get
  // false instead of the exception.
  try {
    AValue = ToValueType(value);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

void TmzCustomSpinEditProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                                   bool AEditing) const {
  if (AEditValue.VarType() != varDate) {
    TmzCustomMaskEditProperties::MakeDisplayValue(AEditValue, ADisplayValue, AEditing);
    return;
  }
  // A copy is needed because IsEditValueValid overwrites its argument. With vtInt a date value of
  // 45000.75 is shown as 45001; a date that cannot be converted is shown as its own text.
  TVariant number = AEditValue;
  if (IsEditValueValid(number, AEditing))
    TmzCustomMaskEditProperties::MakeDisplayValue(number, ADisplayValue, AEditing);
  else
    ADisplayValue = TVariant(EditValueAsText(AEditValue));
}

void TmzCustomSpinEditProperties::ValidateDisplayValue(TVariant& ADisplayValue, std::string& AErrorText,
                                                       bool& AError, TObject* AEdit,
                                                       TmzCustomEditProperties* AEditOwnProperties) {
  auto* edit = dynamic_cast<TmzCustomSpinEdit*>(AEdit);
  TVariant value;
  // Without a spin editor there is no typed state or last value to consult, so the display value
  // itself is converted in place and a failure is an error whatever ExceptionOnInvalidInput says.
  if (!edit) {
    if (!IsEditValueValid(ADisplayValue, true)) AError = true;
    value = ADisplayValue;
  } else if (edit->TextEdited()) {
    // ParseText sets AError only with ExceptionOnInvalidInput. Otherwise an unparsable text
    // silently yields the last valid value, which then passes through the limit check below.
    value = edit->ParseText(EditValueAsText(ADisplayValue), false, &AError, &AErrorText);
  } else {
    // The text was not typed: the last value that parsed, 0 clamped when there is none.
    value = edit->LastValidValue().IsNull() ? Clamp(TVariant(0)) : edit->LastValidValue();
  }
  // A Null value, as an empty text gives for data that is not required, skips the limits and is
  // shown as an empty text.
  if (!AError && !value.IsNull()) {
    value = ToValueType(value);
    const double number = value.AsDouble();
    const bool outside = number > MaxBound() || number < MinBound();
    // Example with MaxValue 10 and the text "15": without ExceptionOnInvalidInput the display
    // becomes "10"; with it the display value is left alone and the out-of-bounds error is
    // reported.
    if (!FExceptionOnInvalidInput) {
      value = Clamp(value);
    } else if (outside) {
      AError = true;
      GetValidationErrorText(evekOutOfBounds, AErrorText);
    }
    if (!AError) {
      TVariant display;
      MakeDisplayValue(value, display, true);
      ADisplayValue = display;
    }
  } else if (!AError) {
    ADisplayValue = TVariant(std::u16string());
  }
  // The framework's callbacks; the range was checked here.
  TmzCustomEditProperties::ValidateDisplayValue(ADisplayValue, AErrorText, AError, AEdit, AEditOwnProperties);
}

std::unique_ptr<TmzCustomEditViewData> TmzCustomSpinEditProperties::CreateViewData(TmzCustomEditStyle* AStyle,
                                                                                   bool AIsInplace,
                                                                                   bool APreviewMode) {
  auto viewData = MakeObject<TmzSpinEditViewData>(this, AStyle, AIsInplace);
  viewData->Preview = APreviewMode;
  return viewData;
}

// CalculateViewInfo casts the view info it receives to this class without a check, so the two
// Create methods belong together.
std::unique_ptr<TmzCustomEditViewInfo> TmzCustomSpinEditProperties::CreateViewInfo() const {
  return MakeObject<TmzSpinEditViewInfo>();
}

TmzCustomEdit* TmzCustomSpinEditProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  auto* edit = TComponent::Create<TmzSpinEdit>(AOwner, AInplace);
  if (AInplace) edit->SetVisible(false);
  return edit;
}

// --- Painting --------------------------------------------------------------------------------------

void TmzSpinEditViewData::CalculateViewInfo(TmzCanvas& ACanvas, const TRect& ABounds, TPoint AMousePos,
                                            TMouseButton AButton, TShiftState AShift,
                                            TmzCustomEditViewInfo& AViewInfo, bool AIsMouseEvent) {
  // The base calculation runs first because the code below reads BorderRect, ButtonsInfo and the
  // disabled states from it, then overwrites the button bounds and the text area.
  TmzCustomTextEditViewData::CalculateViewInfo(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                               AIsMouseEvent);
  auto& v = static_cast<TmzSpinEditViewInfo&>(AViewInfo);
  const auto* properties = static_cast<const TmzCustomSpinEditProperties*>(Properties());
  v.Position = properties->SpinButtons().Position();
  const int count = int(v.ButtonsInfo.size());
  // Only the spin buttons themselves are placed here (none hidden).
  if ((count != 2 && count != 4) || count != properties->Buttons().Count()) return;

  TRect client = v.BorderRect;
  // Dividing by count + 1 keeps a share for the text in a narrow editor. With four buttons, a
  // client width of 60 and a scroll bar size of 17, each button is 12 wide and side by side they
  // leave 12; at width 200 they are the full 17.
  const int width = std::max(0, std::min(GetHScrollBarHeight(), client.Width() / (count + 1)));
  // Each call cuts a strip off the client area, so the order of calls sets the order of buttons
  // from the outer edge inwards, and what remains at the end is the text area.
  auto takeRight = [&](int AWidth) {
    const TRect r{client.Right - AWidth, client.Top, client.Right, client.Bottom};
    client.Right -= AWidth;
    return r;
  };
  auto takeLeft = [&](int AWidth) {
    const TRect r{client.Left, client.Top, client.Left + AWidth, client.Bottom};
    client.Left += AWidth;
    return r;
  };
  std::vector<TRect> bounds(static_cast<size_t>(count), TRect{});
  switch (v.Position) {
    case sbpVert:
      // Each pair shares a column: up over down (the lower half takes the odd pixel).
      for (int pair = 0; pair < count / 2; ++pair) {
        const TRect column = takeRight(width);
        const int middle = column.Top + column.Height() / 2;
        bounds[size_t(2 * pair + 1)] = {column.Left, column.Top, column.Right, middle};
        bounds[size_t(2 * pair)] = {column.Left, middle, column.Right, column.Bottom};
      }
      break;
    case sbpHorzRight:
      // Left to right: fast down, down, up, fast up.
      if (count == 4) bounds[3] = takeRight(width);
      bounds[1] = takeRight(width);
      bounds[0] = takeRight(width);
      if (count == 4) bounds[2] = takeRight(width);
      break;
    case sbpHorzLeftRight:
      // The fast buttons are taken first on each side and so lie outermost: fast down, down, text,
      // up, fast up.
      if (count == 4) bounds[2] = takeLeft(width);
      bounds[0] = takeLeft(width);
      if (count == 4) bounds[3] = takeRight(width);
      bounds[1] = takeRight(width);
      break;
  }
  v.ClientRect = client;
  v.TextRect = client;
  // The base worked out these indices from its own button positions, so they are reset and found
  // again for the new bounds.
  v.PressedButton = v.HotButton = -1;
  for (int i = 0; i < count; ++i) {
    TmzEditButtonViewInfo& info = v.ButtonsInfo[size_t(i)];
    info.Bounds = bounds[size_t(i)];
    info.VisibleBounds = IntersectRect(info.Bounds, v.BorderRect);
    info.LeftAlignment = info.Bounds.Right <= client.Left;
    // A disabled button keeps the state the base gave it and can become neither hot nor pressed.
    if (info.ButtonState == ebstDisabled) continue;
    const bool mouseOver = info.VisibleBounds.Contains(AMousePos);
    // PressedButton shows a button as held wherever the pointer is. The pointer alone presses a
    // button only during a mouse event with the left button down.
    if (PressedButton == i || (mouseOver && AIsMouseEvent && AShift.Contains(ssLeft))) {
      info.ButtonState = ebstPressed;
      v.PressedButton = i;
    } else if (mouseOver) {
      info.ButtonState = ebstHot;
      v.HotButton = i;
    } else {
      info.ButtonState = ebstNormal;
    }
    info.NativeState = info.ButtonState == ebstPressed ? 3 : info.ButtonState == ebstHot ? 2 : 1;
  }
}

void TmzSpinEditViewInfo::Assign(const TmzContainerViewInfo& ASource) {
  TmzCustomTextEditViewInfo::Assign(ASource);
  if (const auto* source = dynamic_cast<const TmzSpinEditViewInfo*>(&ASource)) Position = source->Position;
}

void TmzSpinEditViewInfo::Paint(TmzCanvas& ACanvas) const {
  TmzCustomTextEditViewInfo::Paint(ACanvas);
  const TmzLookAndFeelPainterClass painter = Painter ? Painter : TmzStandardLookAndFeelPainter::Instance();
  const bool vertical = Position == sbpVert;
  for (int i = 0; i < int(ButtonsInfo.size()); ++i) {
    const TmzEditButtonViewInfo& button = ButtonsInfo[size_t(i)];
    if (button.Glyph || button.VisibleBounds.IsEmpty()) continue;
    const bool up = IsUpButton(i);
    const TmzArrowDirection direction = vertical ? (up ? arUp : arDown) : (up ? arRight : arLeft);
    TRect r = button.Bounds;
    InflateRect(r, -2, -2);
    // A pressed arrow moves one pixel right and down, except with the native style. Clipping comes
    // after the shift, so the moved area stays within the visible button.
    if (button.ButtonState == ebstPressed && !NativeStyle) OffsetRect(r, 1, 1);
    r = IntersectRect(r, button.VisibleBounds);
    if (r.IsEmpty()) continue;
    const TColor color = button.ButtonState == ebstDisabled ? clGrayText : clBtnText;
    if (i < 2) {
      // Passing the full width as the largest side leaves a plain arrow uncapped, unlike the fast
      // arrows below.
      painter->PaintArrow(ACanvas, Squared(r, vertical, r.Width()), color, direction);
      continue;
    }
    // A fast button: two arrows one after the other along the direction.
    TRect first = r, second = r;
    if (vertical) {
      first.Bottom = second.Top = r.Top + r.Height() / 2;
    } else {
      first.Right = second.Left = r.Left + r.Width() / 2;
      // Each half grows by a pixel on both sides: an area 13 wide splits into 6 and 7, which
      // become 8 and 9 and overlap by two pixels in the middle.
      InflateRect(first, 1, 0);
      InflateRect(second, 1, 0);
    }
    painter->PaintArrow(ACanvas, Squared(first, vertical, FastArrowSide), color, direction);
    painter->PaintArrow(ACanvas, Squared(second, vertical, FastArrowSide), color, direction);
  }
}

// --- Editor ----------------------------------------------------------------------------------------

void TmzCustomSpinEdit::AfterConstruction() {
  TmzCustomMaskEdit::AfterConstruction();
  // Input handlers such as KeyUp and StopRepeat use the timer without a null check, so it has to
  // exist before the editor receives input. It stays disabled until a button is pressed with the
  // mouse.
  FRepeatTimer = TComponent::Create<TTimer>(this);
  FRepeatTimer->SetEnabled(false);
  FRepeatTimer->OnTimer = [this](TObject*) { RepeatTimerFired(); };
  // A new editor starts with 0 of the value type rather than Null; this starting value is not
  // clamped.
  InternalSetEditValue(ActiveProperties().ToValueType(TVariant(0)));
}

TmzCustomSpinEdit::~TmzCustomSpinEdit() {
  // The handler captures this, and the timer, being an owned component, outlives this destructor
  // body. The null check covers an editor destroyed before AfterConstruction created the timer.
  if (FRepeatTimer) FRepeatTimer->OnTimer = nullptr;
}

std::unique_ptr<TmzCustomEditProperties> TmzCustomSpinEdit::CreateProperties() {
  return MakeObject<TmzSpinEditProperties>(this);
}

bool TmzCustomSpinEdit::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  // ActiveProperties() casts without a check, so properties of another kind have to be refused
  // here.
  return dynamic_cast<const TmzCustomSpinEditProperties*>(&AProperties) != nullptr;
}

std::unique_ptr<TmzCustomEditViewData> TmzCustomSpinEdit::CreateViewData() {
  std::unique_ptr<TmzCustomEditViewData> viewData = TmzCustomMaskEdit::CreateViewData();
  // Hands the held button to the new view data, which would otherwise start from -1 and paint the
  // button as released.
  if (auto* spin = dynamic_cast<TmzSpinEditViewData*>(viewData.get())) spin->PressedButton = FPressedButton;
  return viewData;
}

bool TmzCustomSpinEdit::HasGetValueHandler() const {
  return Properties().OnGetValue || ActiveProperties().OnGetValue;
}

TVariant TmzCustomSpinEdit::ParseText(const std::u16string& AText, bool ARaise, bool* AError,
                                      std::string* AErrorText) {
  const TmzCustomSpinEditProperties& properties = ActiveProperties();
  if (AText.empty()) {
    const ImzEditDefaultValuesProvider* provider = properties.DefaultValuesProvider();
    return provider && provider->IsRequiredData() ? properties.Clamp(TVariant(0)) : TVariant::Null();
  }
  TVariant value;
  // The parsed number is not clamped here; a text beyond the limits is dealt with by validation.
  if (properties.ParseSpinText(AText, value)) return properties.ToValueType(value);
  std::string errorText;
  bool error = true;
  if (HasGetValueHandler()) {
    error = false;
    // Both handlers are copied before the first call, so a handler that replaces OnGetValue does
    // not change which ones run now.
    const TmzSpinEditGetValueEvent own = Properties().OnGetValue, active = ActiveProperties().OnGetValue;
    if (own) own(this, AText, value, errorText, error);
    // When the active properties are the editor's own, the handler has already run once. Otherwise
    // the second handler receives the value, text and error as the first left them.
    if (active && &properties != &Properties()) active(this, AText, value, errorText, error);
    // A handler refuses a text by setting the error. One that does nothing leaves an empty
    // variant, which ToValueType turns into 0. A value that cannot be converted counts as an error
    // again.
    if (!error) {
      try {
        return properties.ToValueType(value);
      } catch (const Exception&) {
        error = true;
      }
    }
  }
  if (errorText.empty()) errorText = InvalidNumericValue;
  // Clears a message set by a handler as well: without ExceptionOnInvalidInput the caller sees no
  // error and simply gets the last valid value, which may be Null.
  if (!properties.ExceptionOnInvalidInput()) errorText.clear();
  if (ARaise && properties.ExceptionOnInvalidInput()) throw EmzEditError(errorText);
  if (AError) *AError = properties.ExceptionOnInvalidInput();
  if (AErrorText) *AErrorText = errorText;
  return FLastValidValue;
}

TVariant TmzCustomSpinEdit::Value() {
  const TmzCustomSpinEditProperties& properties = ActiveProperties();
  TVariant value;
  if (HasFocus()) {
    value = FTextEdited ? ParseText(Text(), false) : FLastValidValue;
    // An empty text gives Null and counts as 0 here, so with no limits and an increment of 1 a
    // step up from an empty editor shows 1.
    if (!value.IsNumeric()) value = TVariant(0);
  } else {
    const TVariant editValue = EditValue();
    if (editValue.IsNumeric())
      value = editValue;
    else if (!editValue.IsString() || !properties.ParseSpinText(editValue.AsWideString(), value))
      value = TVariant(0);
  }
  return properties.ToValueType(value);
}

// The limits are not applied, because IsEditValueValid does not test them.
void TmzCustomSpinEdit::SetValue(const TVariant& AValue) {
  if (!AValue.IsNumeric()) return;
  TVariant value = AValue;
  if (!ActiveProperties().IsEditValueValid(value, HasFocus())) return;
  AsUserChange([&] { SetEditValue(value); });
}

void TmzCustomSpinEdit::SynchronizeDisplayValue() {
  // Works on a copy, and asks EditValue() again about Null, because IsEditValueValid turns Null
  // into 0. An edit value that is not valid leaves FLastValidValue as it was.
  TVariant value = EditValue();
  if (ActiveProperties().IsEditValueValid(value, HasFocus()))
    FLastValidValue = EditValue().IsNull() ? TVariant::Null() : value;
  TmzCustomMaskEdit::SynchronizeDisplayValue();
  // The text now comes from the edit value, so Value must stop parsing it until the next typing.
  FTextEdited = false;
}

void TmzCustomSpinEdit::TakeDisplayValue(const TVariant& ADisplayValue) {
  // With ARaise false an unparsable text does not raise here; unless a handler converts it, the
  // edit value becomes the last valid one.
  const TVariant value = ParseText(EditValueAsText(ADisplayValue), false);
  InternalSetEditValue(value);
}

double TmzCustomSpinEdit::SpinStep(int AButton) const {
  const TmzCustomSpinEditProperties& properties = ActiveProperties();
  double step = AButton >= 2 ? properties.LargeIncrement() : properties.Increment();
  // With vtInt an increment of 2.5 steps by 3, and one of 0.4 rounds to 0 and moves nothing.
  if (properties.ValueType() == vtInt) step = std::round(step);
  return IsUpButton(AButton) ? step : -step;
}

bool TmzCustomSpinEdit::SpinBy(int AButton) {
  bool result = false;
  // Editing, change and validation events can destroy the editor. The guard is checked after such
  // calls before any member is touched again; each return below leaves the lambda, not SpinBy
  // itself.
  const TDestructionGuard guard(this);
  ChangeEventsLocked([&] {
    if (!DoEditing() || !guard.Alive()) return;
    const TmzCustomSpinEditProperties& properties = ActiveProperties();
    const int mode = properties.SpinLimitMode();
    // Long doubles hold every 64-bit integer exactly, so one path serves both value types.
    const long double value = Value().AsDouble(), step = SpinStep(AButton);
    const long double minimum = properties.MinBound(), maximum = properties.MaxBound();
    const bool up = IsUpButton(AButton);
    long double next = value;
    // From outside the limits a step back towards them lands on the nearer limit, whatever the
    // increment. With limits 1 to 10 and value 15, down gives 10, while up does nothing unless
    // mode 2 wraps it to 1.
    if (value < minimum) {
      if (up)
        next = minimum;
      else if (mode == 2)
        next = maximum;
      else
        return;
    } else if (value > maximum) {
      if (!up)
        next = maximum;
      else if (mode == 2)
        next = minimum;
      else
        return;
    } else if (step >= 0 ? step <= maximum - value : -step <= value - minimum) {
      // Reached only when the whole step fits. The test compares the step with the distance left,
      // so a sum beyond the limit is never formed.
      next = value + step;
    } else if (mode == 0) {
      return;
    } else if (mode == 1) {
      // A step that does not fit is shortened: value 8, step 5 and maximum 10 give 10.
      next = step >= 0 ? maximum : minimum;
    } else {
      // Wrapping counts on from the far limit as if the two limits were one unit apart. With
      // limits 1 to 10, value 9 and step 3 up: 1 + 3 - 1 - 1 = 2, passing 10 and 1. Value 2 and
      // step 3 down: 10 - 3 + 1 + 1 = 9.
      next = up ? minimum + step - 1 - (maximum - value) : maximum + step + 1 - (minimum - value);
    }
    const TVariant newValue = properties.ToValueType(TVariant(double(next)));
    // Stored before the text is shown, because a focused editor whose text was not typed reads its
    // value from here.
    FLastValidValue = newValue;
    if (!HasFocus()) {
      // Without the focus there is no text being edited: the value itself changes.
      const TVariant before = EditValue();
      AsUserChange([&] { InternalSetEditValue(newValue); });
      if (!guard.Alive()) return;
      result = !(before == EditValue());
      // The wheel turns an editor without the focus: its value is posted like a focused step's.
      if (result && properties.ImmediatePost() && DataBinding().Modified()) PostEditValue(false);
      return;
    }
    TVariant display;
    properties.MakeDisplayValue(newValue, display, true);
    const std::u16string text = EditValueAsText(display);
    // Success is judged by the text, so a step too small to show in the formatted text returns
    // false, although FLastValidValue has moved.
    result = text != Text();
    AsUserChange([&] { SetDisplayValue(TVariant(text)); });
    if (!guard.Alive()) return;
    // The next step then starts from FLastValidValue instead of parsing the shown text, which may
    // hold fewer digits.
    FTextEdited = false;
    if (!result) return;
    SetModifiedAfterEnter(true);
    Edit().SetSelStart(int(text.size()));
    // Posting needs all three: immediate posting, a modified bound value and a successful
    // validation. Validation can run handlers, hence the guard check after it.
    if (properties.ImmediatePost() && DataBinding().Modified() && ValidateEdit(true)) {
      if (!guard.Alive()) return;
      PostEditValue(false);
      // Shows the value again as it stands after posting, which may differ from the text just
      // stepped to.
      if (guard.Alive()) SynchronizeDisplayValue();
    }
  });
  return result;
}

void TmzCustomSpinEdit::SetPressedButton(int AButton) {
  if (FPressedButton == AButton) return;
  FPressedButton = AButton;
  UpdateViewInfo();
  Invalidate();
}

// Called when the left button is released and when the focus leaves; without the latter, a button
// held at that moment would keep stepping.
void TmzCustomSpinEdit::StopRepeat() {
  FRepeatTimer->SetEnabled(false);
  SetPressedButton(-1);
}

void TmzCustomSpinEdit::RepeatTimerFired() {
  // A key press can clear the held button without stopping the timer; the timer then switches
  // itself off at its next tick.
  if (FPressedButton < 0) {
    FRepeatTimer->SetEnabled(false);
    return;
  }
  // The interval is set before SpinBy because SpinBy may destroy the editor, so no member may be
  // used after it.
  FRepeatTimer->SetInterval(RepeatInterval);
  SpinBy(FPressedButton);
}

void TmzCustomSpinEdit::HandleKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TmzCustomSpinEditProperties& properties = ActiveProperties();
  int button = -1;
  switch (AKey) {
    case VK_UP:
      button = 1;
      break;
    case VK_DOWN:
      button = 0;
      break;
    case VK_PRIOR:
      button = 3;
      break;
    case VK_NEXT:
      button = 2;
      break;
    default:
      break;
  }
  // With UseCtrlIncrement these keys step only together with Ctrl; without it they are handled
  // below like other keys.
  if (button >= 0 && (!properties.UseCtrlIncrement() || AShift.Contains(ssCtrl))) {
    const TDestructionGuard guard(this);
    if (!DataBinding().Editing() && !DoEditing()) return;
    if (!guard.Alive()) return;
    SetPressedButton(button);
    if (GetCaptureControl() == this) ReleaseCapture();
    SpinBy(button);
    // AKey belongs to the caller, so it may be written even if SpinBy destroyed the editor.
    AKey = 0;
    return;
  }
  SetPressedButton(-1);
  // Any key but Escape that gets here marks the text as typed, cursor keys included, so Value
  // parses the text from then on.
  if (AKey != VK_ESCAPE) FTextEdited = true;
  if (!properties.CanEdit() && (AKey == VK_DELETE || AKey == VK_BACK)) {
    // The key is swallowed before the base method sees it, so the event is called from here.
    CallEvent(OnAfterKeyDown, this, AKey, AShift);
    AKey = 0;
    return;
  }
  TmzCustomMaskEdit::HandleKeyDown(AKey, AShift);
}

void TmzCustomSpinEdit::KeyUp(std::uint16_t& AKey, TShiftState AShift) {
  // A running timer means a mouse button is holding the spin button, so releasing a key must not
  // clear its pressed look.
  if (!FRepeatTimer->Enabled()) SetPressedButton(-1);
  TmzCustomMaskEdit::KeyUp(AKey, AShift);
}

// Judges the character alone, not its position: "1-2" can be typed and is refused later by the
// parsing. 8 is the backspace.
bool TmzCustomSpinEdit::IsCharAccepted(char16_t AKey) const {
  if (AKey == 8 || (AKey >= u'0' && AKey <= u'9') || AKey == u'-' || AKey == u'+') return true;
  if (ActiveProperties().ValueType() == vtInt) return false;
  return AKey == char16_t(FormatSettings().DecimalSeparator) || AKey == u'e' || AKey == u'E';
}

void TmzCustomSpinEdit::HandleKeyPress(char16_t& AKey) {
  const TmzCustomSpinEditProperties& properties = ActiveProperties();
  // Point and comma both become the locale's decimal separator, before the filter and any handler
  // see the key.
  if (AKey == u'.' || AKey == u',') AKey = char16_t(FormatSettings().DecimalSeparator);
  // Control characters other than backspace pass unfiltered to the base method, even when CanEdit
  // is false.
  if (AKey >= 32 || AKey == 8) {
    const bool accepted =
        properties.CanEdit() && (HasGetValueHandler() || IsCharAccepted(AKey) || IsExtraAcceptedChar(AKey));
    if (!accepted) {
      AKey = 0;
      Beep();
      return;
    }
    FTextEdited = true;
  }
  TmzCustomMaskEdit::HandleKeyPress(AKey);
}

bool TmzCustomSpinEdit::MouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos) {
  if (InplaceMode() && !ActiveProperties().UseMouseWheel() && !AShift.Contains(ssCtrl))
    return TmzCustomMaskEdit::MouseWheel(AShift, AWheelDelta, AMousePos);
  // One call makes one step, whatever the size of the delta. A delta of 0 steps nothing but still
  // counts as handled.
  if (AWheelDelta != 0) SpinBy(AWheelDelta < 0 ? 0 : 1);
  return true;
}

void TmzCustomSpinEdit::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  // The base method runs first and may run handlers that destroy the editor, hence the guard check
  // before the button is looked up.
  TmzCustomMaskEdit::MouseDown(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft) return;
  const int button = EditViewInfo().ButtonAt({AX, AY});
  if (button < 0 || EditViewInfo().ButtonsInfo[size_t(button)].ButtonState == ebstDisabled) return;
  SetPressedButton(button);
  SpinBy(button);
  if (!guard.Alive()) return;
  // Each press resets the interval, since an earlier hold has left it at the shorter repeat time.
  // The first step has already been made, so a quick click gives exactly that one.
  FRepeatTimer->SetInterval(FirstRepeatDelay);
  FRepeatTimer->SetEnabled(true);
}

void TmzCustomSpinEdit::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  // Only the left button starts a repeat, so releasing another button leaves it running.
  if (AButton == mbLeft) StopRepeat();
  TmzCustomMaskEdit::MouseUp(AButton, AShift, AX, AY);
}

void TmzCustomSpinEdit::DoExit() {
  StopRepeat();
  TmzCustomMaskEdit::DoExit();
}

// TmzSpinEdit's accessors cast to TmzSpinEditProperties without a check, so the object created
// here has to be of that class.
std::unique_ptr<TmzCustomEditProperties> TmzSpinEdit::CreateProperties() {
  return MakeObject<TmzSpinEditProperties>(this);
}
