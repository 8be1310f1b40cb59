/*
 * Implements a check box editor in cooperating layers: the properties map edit values to the
 * checked, unchecked and grayed states, the view data computes the layout and button state into a
 * view info, the view info paints from those stored results, and the editor turns keyboard and
 * mouse input into recalculations and toggles. The state is not stored separately: State() derives
 * it from the edit value, and FShownState merely remembers what was last shown. A toggle runs
 * through NextState, ValueOf and InternalSetEditValue to UpdateShownState, which recalculates
 * before raising click and change. Event handlers may destroy the box, so the editor takes a
 * TDestructionGuard and checks Alive() before touching members again.
 */
#include "editors/mzCheckBox.h"

#include <algorithm>
#include <cstring>

#include "core/mzClipScope.h"
#include "lookandfeel/mzOffice11Painter.h"
#include "lookandfeel/mzTheme.h"
#include "lookandfeel/mzUltraFlatPainter.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Canvas.h"

namespace {
// Room between the check and its caption.
constexpr int CaptionSpacing = 3;
// The ring around the mark: the gap before the check frame plus the frame itself.
constexpr int CheckRingWidth = 2;

// The brush keeps AColor afterwards, except for an empty rectangle, which leaves the brush alone;
// code that fills next has to set its own colour.
void Fill(TmzCanvas& ACanvas, const TRect& R, TColor AColor) {
  if (R.IsEmpty()) return;
  ACanvas.SetBrushColor(AColor);
  ACanvas.FillRect(R);
}

// Works on its own copy, so the caller's rectangle stays as it is. A negative AD shrinks: {0, 0,
// 13, 13} with -2 becomes {2, 2, 11, 11}.
TRect Inflated(TRect R, int AD) {
  InflateRect(R, AD, AD);
  return R;
}

// The check-mark mask: a 7 x 7 tick, '#' drawn.
constexpr const char* CheckMarkMask[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};
// Has to match both the number of strings in CheckMarkMask and the length of each, because
// DrawCheckMark indexes the mask with it in both directions.
constexpr int CheckMarkSize = 7;

// The mask centred in R in AColor, clipped to R.
void DrawCheckMark(TmzCanvas& ACanvas, const TRect& R, TColor AColor) {
  // In a 9-pixel-wide R the tick starts (9 - 7) / 2 = 1 pixel in. In a narrower one the offset
  // turns negative, -1 for a width of 5, and the intersection below cuts off what sticks out on
  // both sides.
  const int left = R.Left + (R.Width() - CheckMarkSize) / 2;
  const int top = R.Top + (R.Height() - CheckMarkSize) / 2;
  ACanvas.SetBrushColor(AColor);
  for (int y = 0; y < CheckMarkSize; ++y)
    for (int x = 0; x < CheckMarkSize; ++x) {
      if (CheckMarkMask[y][x] != '#') continue;
      const TRect pixel = IntersectRect(Bounds(left + x, top + y, 1, 1), R);
      if (!pixel.IsEmpty()) ACanvas.FillRect(pixel);
    }
}

// The accelerator of a caption: the character after a single '&', upper-cased; 0 when there is none.
char16_t AcceleratorOf(const std::string& ACaption) {
  // The bound i + 1 leaves a lone '&' at the very end out of account. A doubled '&' stands for a
  // literal one and is skipped as a pair, so "Save && E&xit" yields 'X' and not a space.
  for (size_t i = 0; i + 1 < ACaption.size(); ++i) {
    if (ACaption[i] != '&') continue;
    if (ACaption[i + 1] == '&') {
      ++i;
      continue;
    }
    // The text after the '&' is decoded as a whole, because the accelerator may take several bytes
    // in UTF-8. Letters outside a to z keep their case, and DialogChar folds the typed key by the
    // same rule; the two have to stay alike.
    const std::u16string rest = Utf8ToUtf16(ACaption.substr(i + 1));
    if (rest.empty()) return 0;
    const char16_t c = rest[0];
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
  }
  return 0;
}

// A disabled check would map to normal here; PaintDrawnCheck deals with disabled before it asks,
// and passes only hot or pressed.
TmzButtonState PainterState(TmzCheckButtonState AState) {
  return AState == cbstPressed ? mzbsPressed : AState == cbstHot ? mzbsHot : mzbsNormal;
}
}  // namespace

// --- Properties ------------------------------------------------------------------------------------

TmzCustomCheckBoxProperties::TmzCustomCheckBoxProperties(TPersistent* AOwner) : TmzCustomEditProperties(AOwner) {}

// The handler set in Glyph() captures this, so it is detached before the members go; a change of
// the bitmap during destruction would otherwise call Changed() on a half-destroyed object.
TmzCustomCheckBoxProperties::~TmzCustomCheckBoxProperties() {
  if (FGlyph) FGlyph->OnChange = nullptr;
}

void TmzCustomCheckBoxProperties::SetAllowGrayed(bool AValue) {
  if (FAllowGrayed == AValue) return;
  FAllowGrayed = AValue;
  Changed();
}

// The flag is set before the comparison, so assigning an empty caption to fresh properties still
// counts as an assignment. Assign and the editor's PropertiesChanged go by this flag, not by
// whether the caption is empty.
void TmzCustomCheckBoxProperties::SetCaption(const std::string& AValue) {
  FCaptionAssigned = true;
  if (FCaption == AValue) return;
  FCaption = AValue;
  Changed();
}

void TmzCustomCheckBoxProperties::SetDisplayChecked(const std::u16string& AValue) {
  if (FDisplayChecked == AValue) return;
  FDisplayChecked = AValue;
  Changed();
}

void TmzCustomCheckBoxProperties::SetDisplayUnchecked(const std::u16string& AValue) {
  if (FDisplayUnchecked == AValue) return;
  FDisplayUnchecked = AValue;
  Changed();
}

void TmzCustomCheckBoxProperties::SetDisplayGrayed(const std::u16string& AValue) {
  if (FDisplayGrayed == AValue) return;
  FDisplayGrayed = AValue;
  Changed();
}

void TmzCustomCheckBoxProperties::SetFullFocusRect(bool AValue) {
  if (FFullFocusRect == AValue) return;
  FFullFocusRect = AValue;
  Changed();
}

// Creates the bitmap on first use, so merely calling this makes FGlyph non-null. Drawing into the
// returned bitmap later also reaches Changed(), through the handler.
TBitmap& TmzCustomCheckBoxProperties::Glyph() {
  if (!FGlyph) {
    FGlyph = MakeObject<TBitmap>();
    FGlyph->OnChange = [this](TObject*) { Changed(); };
  }
  return *FGlyph;
}

// The count has a bearing on size and painting only together with a glyph, so without one it is
// stored silently.
void TmzCustomCheckBoxProperties::SetGlyphCount(int AValue) {
  if (FGlyphCount == AValue) return;
  FGlyphCount = AValue;
  if (HasGlyph()) Changed();
}

void TmzCustomCheckBoxProperties::SetMultiLine(bool AValue) {
  if (FMultiLine == AValue) return;
  FMultiLine = AValue;
  Changed();
}

void TmzCustomCheckBoxProperties::SetNullStyle(TmzCheckBoxNullValueShowingStyle AValue) {
  if (FNullStyle == AValue) return;
  FNullStyle = AValue;
  Changed();
}

void TmzCustomCheckBoxProperties::SetUseAlignmentWhenInplace(bool AValue) {
  if (FUseAlignmentWhenInplace == AValue) return;
  FUseAlignmentWhenInplace = AValue;
  Changed();
}

// The setters below use this to keep the three values distinct; two equal values would make one of
// the states unreachable through StateOf.
bool TmzCustomCheckBoxProperties::EqualsAnyValue(const TVariant& AValue) const {
  return AValue == FValueChecked || AValue == FValueUnchecked || AValue == FValueGrayed;
}

// A null or a value already in use is ignored without a report. Checked and unchecked values
// therefore cannot be swapped by two plain calls: the first would be refused as a duplicate, so
// one of them has to pass through a third value.
void TmzCustomCheckBoxProperties::SetValueChecked(const TVariant& AValue) {
  if (AValue.IsNull() || EqualsAnyValue(AValue)) return;
  FValueChecked = AValue;
  Changed();
}

void TmzCustomCheckBoxProperties::SetValueUnchecked(const TVariant& AValue) {
  if (AValue.IsNull() || EqualsAnyValue(AValue)) return;
  FValueUnchecked = AValue;
  Changed();
}

// Unlike the other two, the grayed value may be null, so that setting the grayed state can write
// null.
void TmzCustomCheckBoxProperties::SetValueGrayed(const TVariant& AValue) {
  if (EqualsAnyValue(AValue)) return;
  FValueGrayed = AValue;
  Changed();
}

// Whatever matches neither the checked nor the unchecked value counts as grayed, null and unknown
// values included, even while AllowGrayed is off.
TmzCheckBoxState TmzCustomCheckBoxProperties::StateOf(const TVariant& AValue) const {
  if (AValue == FValueChecked) return cbsChecked;
  if (AValue == FValueUnchecked) return cbsUnchecked;
  return cbsGrayed;
}

const TVariant& TmzCustomCheckBoxProperties::ValueOf(TmzCheckBoxState AState) const {
  return AState == cbsChecked ? FValueChecked : AState == cbsUnchecked ? FValueUnchecked : FValueGrayed;
}

// With grayed allowed the cycle is unchecked, grayed, checked, unchecked; otherwise it alternates
// between the two plain states. A box that shows grayed because of an unknown value goes to
// checked in either case.
TmzCheckBoxState TmzCustomCheckBoxProperties::NextState(TmzCheckBoxState AState) const {
  switch (AState) {
    case cbsUnchecked:
      return FAllowGrayed ? cbsGrayed : cbsChecked;
    case cbsChecked:
      return cbsUnchecked;
    default:
      return cbsChecked;
  }
}

void TmzCustomCheckBoxProperties::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzCustomCheckBoxProperties*>(&ASource);
  if (!source) {
    TmzCustomEditProperties::Assign(ASource);
    return;
  }
  // The lock gathers the Changed() calls of the individual setters, so that listeners do not react
  // to a half-copied set of properties.
  UpdateLocked(*this, [&] {
    TmzCustomEditProperties::Assign(ASource);
    SetAllowGrayed(source->FAllowGrayed);
    // Copying an unassigned caption would mark this one as assigned, and an editor would then take
    // over an empty text in PropertiesChanged.
    if (source->FCaptionAssigned) SetCaption(source->FCaption);
    SetDisplayChecked(source->FDisplayChecked);
    SetDisplayUnchecked(source->FDisplayUnchecked);
    SetDisplayGrayed(source->FDisplayGrayed);
    SetFullFocusRect(source->FFullFocusRect);
    // When the source has no glyph, the existing bitmap is emptied instead of deleted, because
    // view infos keep a plain pointer to it.
    if (source->FGlyph)
      SetGlyph(*source->FGlyph);
    else if (FGlyph)
      FGlyph->SetSize(0, 0);
    SetGlyphCount(source->FGlyphCount);
    SetMultiLine(source->FMultiLine);
    SetNullStyle(source->FNullStyle);
    SetUseAlignmentWhenInplace(source->FUseAlignmentWhenInplace);
    // Taken as they are: the acceptance rules guard against clashes with the values being replaced.
    if (!(FValueChecked == source->FValueChecked && FValueUnchecked == source->FValueUnchecked &&
          FValueGrayed == source->FValueGrayed)) {
      FValueChecked = source->FValueChecked;
      FValueUnchecked = source->FValueUnchecked;
      FValueGrayed = source->FValueGrayed;
      Changed();
    }
  });
}

TmzEditSupportedOperations TmzCustomCheckBoxProperties::SupportedOperations() const {
  return {esoAlwaysHotTracked, esoSupportsEditing, esoSupportsFiltering, esoSupportsHotTrack,
          esoCheckBoxBit7,     esoSupportsSorting, esoCheckBoxBit10};
}

// The display value is the number of the state, not a text, so different edit values that map to
// the same state give the same display value.
void TmzCustomCheckBoxProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue,
                                                   bool) const {
  ADisplayValue = TVariant(int(StateOf(AEditValue)));
}

bool TmzCustomCheckBoxProperties::AreDisplayValuesEqual(const TVariant& A, const TVariant& B) const {
  return StateOf(A) == StateOf(B);
}

std::u16string TmzCustomCheckBoxProperties::DisplayTextOfValue(const TVariant& AValue, bool) const {
  switch (StateOf(AValue)) {
    case cbsChecked:
      return FDisplayChecked;
    case cbsUnchecked:
      return FDisplayUnchecked;
    default:
      return FDisplayGrayed;
  }
}

// Stricter than StateOf: a value matching none of the three is shown as grayed but does not pass
// validation.
bool TmzCustomCheckBoxProperties::IsEditValueValid(TVariant& AValue, bool) const { return EqualsAnyValue(AValue); }

TmzCustomEdit* TmzCustomCheckBoxProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  auto* edit = TComponent::Create<TmzCheckBox>(AOwner, AInplace);
  if (AInplace) edit->SetVisible(false);
  return edit;
}

// The caption given here is that of the properties, which suits cells painted without an editor;
// an editor replaces it with its own text in TmzCustomCheckBox::CreateViewData.
std::unique_ptr<TmzCustomEditViewData> TmzCustomCheckBoxProperties::CreateViewData(TmzCustomEditStyle* AStyle,
                                                                                   bool AIsInplace,
                                                                                   bool APreviewMode) {
  auto viewData = MakeObject<TmzCustomCheckBoxViewData>(this, AStyle, AIsInplace);
  viewData->Preview = APreviewMode;
  viewData->Caption = FCaption;
  return viewData;
}

std::unique_ptr<TmzCustomEditViewInfo> TmzCustomCheckBoxProperties::CreateViewInfo() const {
  return MakeObject<TmzCustomCheckBoxViewInfo>();
}

// --- Glyph index -----------------------------------------------------------------------------------

int CheckGlyphIndex(TmzCheckBoxState AState, TmzCheckButtonState AButtonState, int AGlyphCount,
                    bool AAllowGrayed) {
  // Decides whether the strip holds two or three states per button set. Six images make two sets
  // of three; four images make two sets of two unless grayed is allowed. The pressed set follows
  // the normal one, and hot or disabled checks use the normal set: with four images, state 1
  // pressed is image 1 + 2 = 3.
  const int perSet = AAllowGrayed || AGlyphCount % 3 == 0 || AGlyphCount % 2 == 1 ? 3 : 2;
  int index = int(AState) + (AButtonState == cbstPressed ? perSet : 0);
  // A strip without a pressed set falls back to its normal images: with three images, a pressed
  // check gives 3 to 5, which wraps to 0 to 2.
  if (index >= AGlyphCount && index >= perSet) index %= perSet;
  return index;
}

// --- View data -------------------------------------------------------------------------------------

TmzCustomCheckBoxViewData::TmzCustomCheckBoxViewData(TmzCustomCheckBoxProperties* AProperties,
                                                     TmzCustomEditStyle* AStyle, bool AIsInplace)
    : TmzCustomEditViewData(AProperties, AStyle, AIsInplace) {}

// The style's wish for native drawing is not enough; the button theme has to be usable too,
// otherwise size and painting both use the painter's check.
bool TmzCustomCheckBoxViewData::NativeCheck() const {
  return Style()->LookAndFeel().NativeStyle() && VisualStylesUsable(thButton);
}

// Picks the source in the same order as PaintCheck: glyph, theme, painter. The two have to agree,
// or the check would be drawn into a rectangle measured for another kind. A strip 78 pixels wide
// with 6 images gives a 13-pixel check; the test for a positive count also guards the division.
TSize TmzCustomCheckBoxViewData::CheckSize() const {
  const TmzCustomCheckBoxProperties& properties = *CheckProperties();
  if (properties.HasGlyph() && properties.GlyphCount() > 0) {
    const TBitmap& glyph = *properties.GlyphBitmap();
    return {glyph.Width() / properties.GlyphCount(), glyph.Height()};
  }
  if (NativeCheck()) return GetThemePartSize(GetThemeHandle(thButton), bpCheckBox, cbsUncheckedNormal);
  return Style()->LookAndFeel().Painter()->GetCheckButtonSize();
}

// Hot mode 0 (no hot tracking) and 1 (tracking, but idle) use the normal table, 2 (hot or focused)
// the heavier one: style position 1 changes from a single to a thick line. AStyle is used as an
// index without a check, so it has to lie within 0 to 6, and a new border style needs an entry in
// both tables.
TmzCheckBorderKind TmzCustomCheckBoxViewData::CheckBorderKindOf(TmzEditBorderStyle AStyle, int AHotMode) {
  // Each border kind stands at the position of the border style it draws.
  static constexpr TmzCheckBorderKind normal[] = {cbkNone,   cbkSingleLine,    cbkThickLine,   cbkFlatEdge,
                                                  cbk3DEdge, cbkUltraFlatLine, cbkOffice11Line};
  // Hot or focused, the plainer frames grow heavier.
  static constexpr TmzCheckBorderKind hot[] = {cbkFlatEdge, cbkThickLine,     cbkThickLine,   cbk3DEdge,
                                               cbk3DEdge,   cbkUltraFlatLine, cbkOffice11Line};
  return AHotMode < 2 ? normal[AStyle] : hot[AStyle];
}

// The two edge kinds are 2 wide because PaintDrawnCheck builds them from two nested one-pixel
// rings. No width may exceed CheckRingWidth, since the inset is what remains of it.
int TmzCustomCheckBoxViewData::CheckFrameWidthOf(TmzCheckBorderKind AKind) {
  switch (AKind) {
    case cbkSingleLine:
    case cbkUltraFlatLine:
    case cbkOffice11Line:
      return 1;
    case cbkThickLine:
    case cbkFlatEdge:
    case cbk3DEdge:
      return 2;
    default:
      return 0;
  }
}

// A centred check has no caption beside it, however long the text is.
bool TmzCustomCheckBoxViewData::ShowsCaption(TAlignment AAlignment) const {
  return !Caption.empty() && AAlignment != taCenter;
}

// The text is left-aligned even when the check stands on its right. A caption that may wrap starts
// at the top in a stand-alone box; in a cell, or on a single line, it is centred vertically.
TmzTextFlags TmzCustomCheckBoxViewData::CaptionFlags(TAlignment AAlignment) const {
  const bool multiLine = CheckProperties()->MultiLine();
  TmzTextFlags flags = (AAlignment == taCenter ? tfAlignHCenter : tfAlignLeft) | tfShowPrefix;
  flags |= multiLine ? tfWordBreak | tfDontClip : tfSingleLine;
  flags |= IsInplace() || !multiLine ? tfAlignVCenter : tfAlignTop;
  return flags;
}

void TmzCustomCheckBoxViewData::CalculateViewInfo(TmzCanvas& ACanvas, const TRect& ABounds, TPoint AMousePos,
                                                  TMouseButton AButton, TShiftState AShift,
                                                  TmzCustomEditViewInfo& AViewInfo, bool AIsMouseEvent) {
  // The base runs first: it fills in fields read further down, such as StateFlags, BorderColor and
  // Font, and what it sets for an ordinary framed edit is overridden next. AViewInfo has to be a
  // check box view info, as the cast below is unchecked.
  TmzCustomEditViewData::CalculateViewInfo(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo, AIsMouseEvent);
  auto& v = static_cast<TmzCustomCheckBoxViewInfo&>(AViewInfo);
  TmzCustomCheckBoxProperties& properties = *CheckProperties();
  const bool inplace = IsInplace();

  // No frame of its own: the client area is the bounds, less the transparent border stand-alone.
  v.NativeStyle = false;
  v.NativePart = v.NativeState = 0;
  v.BorderStyle = cbsNone;
  v.BorderWidth = 0;
  v.Shadow = false;
  v.ButtonsInfo.clear();
  v.PressedButton = v.HotButton = -1;
  v.Transparent = properties.Transparent();
  // The edit theme's fill is not a check box's: the style's colour stays.
  v.BackgroundColor = Style()->Color();
  TRect client = ABounds;
  if (!inplace && Style()->TransparentBorder()) client = Inflated(client, -2);
  v.BorderRect = v.ClientRect = client;

  // 1. Alignment used.
  TAlignment alignment = HorzAlignment();
  // In a cell, a check without a caption is centred whatever the column's alignment says, unless
  // UseAlignmentWhenInplace asks for that alignment.
  if (inplace && Caption.empty() && !properties.UseAlignmentWhenInplace()) alignment = taCenter;
  v.Alignment = alignment;
  const bool captionLine = ShowsCaption(alignment);
  // Emptied for a centred check too, so that Paint has no text to draw there.
  v.Caption = captionLine ? Caption : std::string();
  v.CaptionFlags = CaptionFlags(alignment);

  // 2. Check size.
  v.UseGlyph = properties.HasGlyph() && properties.GlyphCount() > 0;
  // A pointer to the properties' own bitmap, not a copy, so this view info may not be painted
  // after those properties are gone.
  v.Glyph = v.UseGlyph ? &properties.Glyph() : nullptr;
  v.GlyphCount = properties.GlyphCount();
  v.NativeCheck = !v.UseGlyph && NativeCheck();
  v.AllowGrayed = properties.AllowGrayed();
  v.NullStyle = properties.NullStyle();
  v.IsTextColorAssigned = Style()->IsValueAssigned(csvTextColor);
  const TSize checkSize = CheckSize();

  // 3. Caption rectangle and check area.
  TRect caption = client;
  TRect area = client;
  // Stand-alone, the contents are inset by 2; a themed check beside a caption keeps the full
  // client area and so sits 2 pixels further out. Its height is unaffected: in a client 21 high, a
  // 13-pixel check starts at 2 + (17 - 13) / 2 = 4 or at (21 - 13) / 2 = 4.
  if (!inplace) {
    caption = Inflated(caption, -2);
    if (!captionLine) ++caption.Top;
    if (!v.NativeCheck || !captionLine) area = Inflated(area, -2);
  } else {
    // In a cell the 2 pixels are kept free at the end of the caption that faces away from the
    // check.
    if (alignment == taLeftJustify) caption.Right -= 2;
    if (alignment == taRightJustify) caption.Left += 2;
    caption.Top += InplaceContentOffsets.Top;
    caption.Bottom -= InplaceContentOffsets.Bottom;
  }

  // 4. The check in its area, the caption beside it.
  const int top = area.Top + std::max(0, (area.Height() - checkSize.cy) / 2);
  // Left alignment is the default branch. In a stand-alone client 100 wide with the area 2 to 98,
  // a 13-pixel check takes 2 to 15 and its caption starts at 18; right-aligned, the check takes 85
  // to 98 and the caption ends at 82.
  switch (alignment) {
    case taRightJustify:
      v.CheckRect = {area.Right - checkSize.cx, top, area.Right, top + checkSize.cy};
      caption.Right = v.CheckRect.Left - (inplace && captionLine ? 2 : CaptionSpacing);
      break;
    case taCenter: {
      const int left = area.Left + (area.Width() - checkSize.cx) / 2;
      v.CheckRect = {left, top, left + checkSize.cx, top + checkSize.cy};
      caption = {};
      break;
    }
    default:
      v.CheckRect = {area.Left, top, area.Left + checkSize.cx, top + checkSize.cy};
      caption.Left = v.CheckRect.Right + CaptionSpacing;
      break;
  }
  // Without room beside the check the caption is dropped entirely, which also leaves out its focus
  // rectangle.
  if (checkSize.cx >= area.Width() || caption.IsEmpty()) caption = {};
  v.CaptionRect = caption;

  // 5. Border kind by hot mode, and the ring around the mark.
  const TmzContainerStyle& normal = *Style()->NormalStyle();
  const bool hotOrFocused = v.StateFlags.Contains(StateHot) || v.StateFlags.Contains(StateFocused);
  // Gives the 0, 1 or 2 that CheckBorderKindOf expects. Focus weighs as much as the pointer here,
  // so a focused box keeps its heavy frame when the pointer leaves.
  const int hotMode = !normal.HotTrack() ? 0 : hotOrFocused ? 2 : 1;
  v.CheckBorderKind = CheckBorderKindOf(TmzEditBorderStyle(normal.BorderStyle()), hotMode);
  if (v.UseGlyph || v.NativeCheck) {
    // A glyph or a themed check brings its own frame within CheckRect, so no ring is reserved.
    v.CheckFrameWidth = v.CheckInset = 0;
  } else {
    v.CheckFrameWidth = CheckFrameWidthOf(v.CheckBorderKind);
    // Frame and inset add up to 2: a single line has 1 and 1, an edge 2 and 0, no border 0 and 2.
    // The mark therefore stays put when the frame grows heavier under the pointer.
    v.CheckInset = CheckRingWidth - v.CheckFrameWidth;
  }

  // 6. Button state of the check.
  const bool over = ABounds.Contains(AMousePos);
  // Buttons count only in mouse events, and "over" refers to the whole bounds, so pressing the
  // caption works like pressing the check itself.
  const bool buttonHeld = AIsMouseEvent && (AShift * TShiftState{ssLeft, ssRight, ssMiddle}) != TShiftState{};
  // The order decides: disabled beats everything, and a Space press shows wherever the pointer is.
  // A left button held over the box without a press that began on it gives normal, neither hot nor
  // pressed.
  if (!Enabled)
    v.CheckButtonState = cbstDisabled;
  else if (PressedByKey)
    v.CheckButtonState = cbstPressed;
  else if (Selected || !over)
    v.CheckButtonState = cbstNormal;
  else if (!buttonHeld)
    v.CheckButtonState = cbstHot;
  else
    v.CheckButtonState = AShift.Contains(ssLeft) && PressedByMouse ? cbstPressed : cbstNormal;

  // 7. Frame colour of the single-line check in place.
  v.CheckFrameColor = v.BorderColor;
  if (inplace && v.CheckBorderKind == cbkSingleLine)
    v.CheckFrameColor = v.CheckButtonState == cbstHot || (Selected && Enabled) ? clHighlight : clBtnShadow;

  // 8. Focus rectangle.
  v.FocusRect = {};
  // A centred check has no caption to frame, so the focus goes inside the check. With another
  // alignment and no caption no focus rectangle is shown. The font has to be on the canvas before
  // the text is measured, or the frame would fit a different font.
  if (Focused) {
    if (alignment == taCenter) {
      v.FocusRect = Inflated(v.CheckRect, -1);
    } else if (!v.CaptionRect.IsEmpty()) {
      if (properties.FullFocusRect()) {
        v.FocusRect = v.CaptionRect;
      } else {
        if (v.Font) ACanvas.Font().Assign(*v.Font);
        TRect text = v.CaptionRect;
        ACanvas.CalcTextRect(v.Caption, text, v.CaptionFlags);
        v.FocusRect = Inflated(text, 1);
      }
    }
  }
  v.TextRect = v.CaptionRect;
  // EditValueToDrawValue fills the text in again, so it has to run after this method.
  v.Text.clear();
}

// Supplies the part that depends on the value, the state and its display text; CalculateViewInfo
// leaves State alone, so a new value needs this call before painting.
void TmzCustomCheckBoxViewData::EditValueToDrawValue(TmzCanvas&, const TVariant& AEditValue,
                                                     TmzCustomEditViewInfo& AViewInfo) {
  auto& v = static_cast<TmzCustomCheckBoxViewInfo&>(AViewInfo);
  v.State = CheckProperties()->StateOf(AEditValue);
  v.Text = Utf16ToUtf8(CheckProperties()->DisplayTextOfValue(AEditValue, false));
}

TSize TmzCustomCheckBoxViewData::GetEditSize(TmzCanvas& ACanvas, const TVariant&, TSize AConstraints) {
  const std::unique_ptr<TmzCustomEditViewInfo> viewInfo = CheckProperties()->CreateViewInfo();
  auto& v = static_cast<TmzCustomCheckBoxViewInfo&>(*viewInfo);
  // A trial layout in bounds far larger than needed, with the pointer outside, serves to learn
  // alignment, caption, font and inset. The edit value is not used, because the size is the same
  // for all states.
  CalculateViewInfo(ACanvas, {0, 0, 30000, 30000}, {-1, -1}, mbLeft, {}, v, false);
  const TSize check = CheckSize();
  const bool centered = v.Alignment == taCenter;
  if (v.Font) ACanvas.Font().Assign(*v.Font);
  // A width of zero or less means no limit. A given width sets where the caption wraps; unlike the
  // height, the resulting width is not cut back to it.
  TRect captionRect{0, 0, AConstraints.cx > 0 ? AConstraints.cx : 30000, 0};
  if (!v.Caption.empty()) ACanvas.CalcTextRect(v.Caption, captionRect, v.CaptionFlags | tfCalcRect);

  TSize size{check.cx, check.cy};
  // For a 13-pixel check and a 60-pixel caption, the width is 13 + 60 + 3 = 76 in a cell and 13 +
  // 4 + 60 + 3 = 80 stand-alone.
  if (IsInplace()) {
    size.cx += v.Caption.empty() || centered ? 4 : captionRect.Width() + CaptionSpacing;
    // Allows for the ring inside the check's rectangle: an inset of 1 adds nothing, no inset
    // (edges, thick lines, glyphs, themed checks) adds 2, and an inset of 2 (no border) takes 2
    // away.
    size.cy += 2 * (1 - v.CheckInset);
  } else {
    size.cx += 4 + (v.Caption.empty() || centered ? 0 : captionRect.Width() + CaptionSpacing);
    if (!v.NativeCheck) size.cy += 4;
  }
  int textHeight = 0;
  // Cells and boxes without a visible caption are at least one text line high, measured on a
  // sample with ascender and descender. A stand-alone caption counts with its real, possibly
  // wrapped height.
  if (IsInplace() || centered || v.Caption.empty()) {
    TRect gg{0, 0, 30000, 0};
    ACanvas.CalcTextRect("Gg", gg, tfAlignLeft | tfAlignTop | tfSingleLine);
    textHeight = gg.Height();
  } else {
    textHeight = captionRect.Height();
  }
  size.cy = std::max(size.cy, textHeight);
  if (AConstraints.cy > 0) size.cy = std::min(size.cy, AConstraints.cy);
  return size;
}

// --- View info -------------------------------------------------------------------------------------

void TmzCustomCheckBoxViewInfo::Paint(TmzCanvas& ACanvas) const {
  if (!Transparent) Fill(ACanvas, Bounds, BackgroundColor);
  PaintCheck(ACanvas);
  if (!Caption.empty() && !CaptionRect.IsEmpty()) {
    // The canvas is shared with other painting, so its background mode is put back afterwards;
    // transparent mode keeps the text from drawing a box over what lies below.
    TCanvas& canvas = ACanvas.Canvas();
    const TBackgroundMode mode = canvas.BackgroundMode();
    canvas.SetBackgroundMode(bkTransparent);
    if (Font) ACanvas.Font().Assign(*Font);
    ACanvas.Font().SetColor(TextColor);
    ACanvas.DrawText(Caption, CaptionRect, CaptionFlags, CheckButtonState != cbstDisabled);
    canvas.SetBackgroundMode(mode);
  }
  if (!FocusRect.IsEmpty()) ACanvas.DrawFocusFrame(FocusRect);
}

void TmzCustomCheckBoxViewInfo::PaintCheck(TmzCanvas& ACanvas) const {
  if (CheckRect.IsEmpty()) return;
  if (UseGlyph && Glyph) {
    PaintGlyphCheck(ACanvas);
    return;
  }
  // The theme numbers its check box parts from 1 in groups of four, one group per state, ordered
  // normal, hot, pressed, disabled: state 1 with button state 2 gives 1 + 4 + 2 = 7, checked and
  // pressed. Both enumerations have to keep that order. When the theme cannot draw, the check
  // falls through to the drawn one.
  if (NativeCheck && DrawThemeBackground(GetThemeHandle(thButton), ACanvas.Canvas(), bpCheckBox,
                                         1 + 4 * int(State) + int(CheckButtonState), CheckRect))
    return;
  PaintDrawnCheck(ACanvas);
}

void TmzCustomCheckBoxViewInfo::PaintGlyphCheck(TmzCanvas& ACanvas) const {
  const int width = Glyph->Width() / std::max(GlyphCount, 1), height = Glyph->Height();
  const int index = CheckGlyphIndex(State, CheckButtonState, GlyphCount, AllowGrayed);
  if (width <= 0 || height <= 0) return;
  // The image, cut from the strip; its transparent colour is the strip's.
  TBitmap image(width, height);
  for (int y = 0; y < height; ++y)
    std::memcpy(image.ScanLine(y), Glyph->ScanLine(y) + index * width, size_t(width) * sizeof(std::uint32_t));
  image.SetTransparentColor(Glyph->TransparentColor());
  image.SetTransparent(true);
  const TmzClipScope clip(ACanvas);
  ACanvas.IntersectClip(CheckRect);
  ACanvas.PaintGlyph(CheckRect.Left, CheckRect.Top + (CheckRect.Height() - height) / 2, image,
                     CheckButtonState != cbstDisabled, BackgroundColor);
}

// Paints from the outside in: inset, frame, mark. A 13-pixel single-line check has a 1-pixel ring
// of background, a 1-pixel frame and a 9 x 9 mark area, in which the 7-pixel tick sits 1 pixel
// from each side.
void TmzCustomCheckBoxViewInfo::PaintDrawnCheck(TmzCanvas& ACanvas) const {
  const bool disabled = CheckButtonState == cbstDisabled;
  const bool focused = StateFlags.Contains(StateFocused);
  const bool office11 = CheckBorderKind == cbkOffice11Line;
  TRect r = CheckRect;
  if (CheckInset > 0) {
    ACanvas.FrameRect(r, BackgroundColor, CheckInset);
    r = Inflated(r, -CheckInset);
  }
  switch (CheckBorderKind) {
    case cbkSingleLine:
    case cbkThickLine:
      ACanvas.FrameRect(r, CheckFrameColor, TmzCustomCheckBoxViewData::CheckFrameWidthOf(CheckBorderKind));
      break;
    case cbkFlatEdge:
      ACanvas.Draw3DEdge(r, true, true);
      ACanvas.FrameRect(Inflated(r, -1), clBtnFace);
      break;
    case cbk3DEdge:
      ACanvas.Draw3DEdge(r, true, true);
      ACanvas.DrawTwoColorFrame(Inflated(r, -1), cl3DDkShadow, cl3DLight);
      break;
    case cbkUltraFlatLine:
    case cbkOffice11Line: {
      // Disabled checks keep the shadow colour. Hot, pressed or focused comes before the test for
      // unchecked, so a focused empty box gets the highlight and not the text colour.
      TColor color = clBtnShadow;
      if (!disabled && (CheckButtonState == cbstHot || CheckButtonState == cbstPressed || focused))
        color = office11 ? Office11Colors().HighlightBorder : clHighlight;
      else if (office11 && !disabled && State == cbsUnchecked)
        color = clBtnText;
      ACanvas.FrameRect(r, color);
      break;
    }
    default:
      break;
  }

  // The mark inside the ring: fill, then the tick when the state shows one.
  const TRect mark = Inflated(CheckRect, -CheckRingWidth);
  const bool grayed = State == cbsGrayed;
  // A grayed value shows a tick only in the style nssGrayedChecked; the other styles tell it apart
  // by the fill, or not at all.
  const bool markShown = State == cbsChecked || (grayed && NullStyle == nssGrayedChecked);
  TColor fill = clWindow, markColor = clBtnText;
  if (CheckBorderKind == cbkUltraFlatLine || office11) {
    // The cast gives both branches of the conditional the same type, which it needs to compile.
    const TmzLookAndFeelPainterClass painter =
        office11 ? static_cast<TmzLookAndFeelPainterClass>(TmzOffice11LookAndFeelPainter::Instance())
                 : TmzUltraFlatLookAndFeelPainter::Instance();
    if (disabled)
      fill = clBtnFace;
    else if (CheckButtonState == cbstHot || CheckButtonState == cbstPressed)
      fill = painter->GetButtonColor(PainterState(CheckButtonState));
    else if (grayed && NullStyle == nssInactive)
      fill = clBtnFace;
    if (disabled || grayed) markColor = clBtnShadow;
  } else {
    // The classic check box: pushed (gray face) while pressed or disabled, inactive (gray face and
    // mark) when disabled or for a grayed value shown inactive or checked.
    const bool inactive = disabled || (grayed && NullStyle != nssUnchecked);
    if (CheckButtonState == cbstPressed || inactive) fill = clBtnFace;
    if (inactive) markColor = clBtnShadow;
  }
  Fill(ACanvas, mark, fill);
  if (markShown) DrawCheckMark(ACanvas, mark, markColor);
}

// Lets a finished layout move without being recalculated. A rectangle added to this class has to
// be shifted here as well, or it stays behind.
void TmzCustomCheckBoxViewInfo::Offset(int ADX, int ADY) {
  TmzCustomEditViewInfo::Offset(ADX, ADY);
  OffsetRect(CheckRect, ADX, ADY);
  OffsetRect(CaptionRect, ADX, ADY);
  OffsetRect(FocusRect, ADX, ADY);
}

// A source of another kind passes on just the common part. The glyph pointer is shared, not
// duplicated, and a field added to the class has to be added to this list to survive copying.
void TmzCustomCheckBoxViewInfo::Assign(const TmzContainerViewInfo& ASource) {
  TmzCustomEditViewInfo::Assign(ASource);
  const auto* source = dynamic_cast<const TmzCustomCheckBoxViewInfo*>(&ASource);
  if (!source) return;
  CheckRect = source->CheckRect;
  CaptionRect = source->CaptionRect;
  FocusRect = source->FocusRect;
  Alignment = source->Alignment;
  CheckBorderKind = source->CheckBorderKind;
  CheckFrameWidth = source->CheckFrameWidth;
  CheckInset = source->CheckInset;
  CheckFrameColor = source->CheckFrameColor;
  Glyph = source->Glyph;
  GlyphCount = source->GlyphCount;
  UseGlyph = source->UseGlyph;
  NativeCheck = source->NativeCheck;
  AllowGrayed = source->AllowGrayed;
  CheckButtonState = source->CheckButtonState;
  NullStyle = source->NullStyle;
  IsTextColorAssigned = source->IsTextColorAssigned;
  State = source->State;
  Caption = source->Caption;
  CaptionFlags = source->CaptionFlags;
}

std::unique_ptr<TmzRegion> TmzCustomCheckBoxViewInfo::GetUpdateRegion(const TmzCustomEditViewInfo& AOther) const {
  std::unique_ptr<TmzRegion> region = TmzCustomEditViewInfo::GetUpdateRegion(AOther);
  const auto* other = dynamic_cast<const TmzCustomCheckBoxViewInfo*>(&AOther);
  // A moved check or focus rectangle may leave old pixels anywhere in the box, so the whole bounds
  // replace the region found so far. If only the look of the check changed, its rectangle is
  // enough: frame and inset both lie inside it.
  if (!other || other->CheckRect != CheckRect || other->FocusRect != FocusRect) {
    region->CombineWith(TmzRegion(Bounds), rgoReplace);
  } else if (other->State != State || other->CheckButtonState != CheckButtonState ||
             other->CheckBorderKind != CheckBorderKind || other->CheckFrameColor != CheckFrameColor) {
    region->CombineWith(TmzRegion(CheckRect), rgoUnion);
  }
  return region;
}

// --- Editor ----------------------------------------------------------------------------------------

TmzCustomCheckBox::TmzCustomCheckBox(TComponent* AOwner, bool AInplace) : TmzCustomEdit(AOwner, AInplace) {}

void TmzCustomCheckBox::AfterConstruction() {
  // Setting the first value is not a user's click, so the click event is held back meanwhile.
  const TScopedValue<int> clickSuppressed(FClickSuppressed, FClickSuppressed + 1);
  TmzCustomEdit::AfterConstruction();
  SetParentColor(true);
  if (!InplaceMode()) SetBounds(Left(), Top(), 121, Height());
  // Starts from the unchecked value, since a null would read as grayed. FShownState is then
  // brought into line, so the next update does not report a change that never happened.
  SetEditValue(ActiveProperties().ValueUnchecked());
  FShownState = State();
}

std::unique_ptr<TmzContainerStyles> TmzCustomCheckBox::CreateStyles() {
  return std::make_unique<TmzContainerStyles>(this, ContainerStyleClassOf<TmzCheckBoxStyle>(),
                                              [this](TObject* ASender) { StyleChanged(ASender); });
}

std::unique_ptr<TmzCustomEditProperties> TmzCustomCheckBox::CreateProperties() {
  return MakeObject<TmzCheckBoxProperties>(this);
}

bool TmzCustomCheckBox::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  return dynamic_cast<const TmzCustomCheckBoxProperties*>(&AProperties) != nullptr;
}

std::unique_ptr<TmzCustomEditViewData> TmzCustomCheckBox::CreateViewData() {
  std::unique_ptr<TmzCustomEditViewData> viewData = TmzCustomEdit::CreateViewData();
  if (auto* check = dynamic_cast<TmzCustomCheckBoxViewData*>(viewData.get())) {
    // The box holds the capture while a button is down: it stays hot meanwhile.
    if (!IsDestroying()) check->Edit = this;
    // The press flags live in the editor and reach the layout only through these copies. The
    // caption is the control's own text, in place of the one from the properties.
    check->PressedByKey = FPressedByKey;
    check->PressedByMouse = FPressedByMouse;
    check->Caption = Text();
  }
  return viewData;
}

TmzCheckBoxState TmzCustomCheckBox::State() const { return ActiveProperties().StateOf(EditValue()); }

// While loading, the state is just remembered, because the properties that translate it into a
// value may still change; Loaded applies it. Afterwards an equal state returns early, so asking
// for grayed does not overwrite an unknown value that already shows as grayed.
void TmzCustomCheckBox::SetState(TmzCheckBoxState AValue) {
  if (IsLoading()) {
    FLoadedState = AValue;
    FHasLoadedState = true;
    return;
  }
  if (AValue == State()) return;
  InternalSetEditValue(ActiveProperties().ValueOf(AValue));
}

void TmzCustomCheckBox::Toggle() {
  const TDestructionGuard guard(this);
  ChangeEventsLocked([&] { AsUserChange([&] { SetState(ActiveProperties().NextState(State())); }); });
  if (!guard.Alive()) return;
  // The order of the conditions matters: validation can run handlers that destroy the box, so the
  // guard is asked again after it and before the post.
  if (ActiveProperties().ImmediatePost() && DataBinding().Modified() && ValidateEdit(true) && guard.Alive())
    PostEditValue(false);
}

void TmzCustomCheckBox::InternalSetEditValue(const TVariant& AValue) {
  const TDestructionGuard guard(this);
  TmzCustomEdit::InternalSetEditValue(AValue);
  if (guard.Alive()) UpdateShownState(true);
}

// Events follow a change of state, not of value: going from one unknown value to another stays
// grayed and reports nothing. FShownState is stored before the events, so a handler that leads
// back here finds nothing new. While loading the view is refreshed but nothing is raised.
void TmzCustomCheckBox::UpdateShownState(bool AReport) {
  const TmzCheckBoxState state = State();
  if (state == FShownState) return;
  FShownState = state;
  UpdateViewInfo();
  if (!AReport || IsLoading()) return;
  const TDestructionGuard guard(this);
  if (FClickSuppressed == 0) Click();
  if (guard.Alive()) DoChange();
}

void TmzCustomCheckBox::PropertiesChanged(TObject* ASender) {
  const TDestructionGuard guard(this);
  TmzCustomEdit::PropertiesChanged(ASender);
  if (!guard.Alive()) return;
  // The caption of the properties is taken over once, the first time it is found assigned; after
  // that the text belongs to the control and later caption changes do not overwrite it.
  if (!FCaptionCopied && ActiveProperties().IsCaptionAssigned()) {
    FCaptionCopied = true;
    SetText(ActiveProperties().Caption());
  }
  // New properties can give the same edit value another meaning: with an edit value of 1, changing
  // ValueChecked from 1 to 2 turns the box from checked to grayed.
  UpdateShownState(true);
}

void TmzCustomCheckBox::TextChanged() { UpdateViewInfo(); }

// The remembered state is applied while the box still counts as loading, so that neither the click
// event nor the change handling hear of it.
void TmzCustomCheckBox::Loaded() {
  const TDestructionGuard guard(this);
  ++FClickSuppressed;
  // A state set during loading wins. Without one, the box starts unchecked unless its binding is
  // to a data storage, whose value is then left alone.
  if (FHasLoadedState)
    InternalSetEditValue(ActiveProperties().ValueOf(FLoadedState));
  else if (!DataBinding().IsDataStorage())
    InternalSetEditValue(ActiveProperties().ValueUnchecked());
  if (!guard.Alive()) return;
  // Reached only while the box is alive, since the counter is a member and goes with it.
  --FClickSuppressed;
  FHasLoadedState = false;
  TmzCustomEdit::Loaded();
}

bool TmzCustomCheckBox::DialogChar(char16_t AKey) {
  const char16_t accelerator = AcceleratorOf(Text());
  const char16_t key = AKey >= u'a' && AKey <= u'z' ? char16_t(AKey - u'a' + u'A') : AKey;
  // The test for 0 keeps a caption without an accelerator from matching a zero character. A box
  // that cannot take the focus leaves the key to the base class.
  if (accelerator == 0 || key != accelerator || !CanFocus()) return TmzCustomEdit::DialogChar(AKey);
  const TDestructionGuard guard(this);
  SetFocus();
  if (guard.Alive()) Toggle();
  return true;
}

// While the left button is held after a press on the box, every recalculation (bounds, focus,
// style changes) keeps the press where the pointer was last seen.
void TmzCustomCheckBox::CalculateViewInfo(TPoint AMousePos, TShiftState AShift, bool AIsMouseEvent) {
  if (FPressedByMouse && !AIsMouseEvent) {
    AMousePos = FMousePos;
    AShift += TShiftState{ssLeft};
    // The view data looks at held buttons only in mouse events; without this a held box would fall
    // back from pressed to hot on a mere repaint or focus change.
    AIsMouseEvent = true;
  }
  TmzCustomEdit::CalculateViewInfo(AMousePos, AShift, AIsMouseEvent);
}

// The position is remembered for recalculations that come without one while the button is held.
// Repainting only on a changed button state spares a redraw on each mouse move.
void TmzCustomCheckBox::TrackCheck(TPoint AMousePos, TShiftState AShift) {
  FMousePos = AMousePos;
  const TmzCheckButtonState before = CheckViewInfo().CheckButtonState;
  CalculateViewInfo(AMousePos, AShift, true);
  if (CheckViewInfo().CheckButtonState != before) Invalidate();
}

void TmzCustomCheckBox::HandleKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzCustomEdit::HandleKeyDown(AKey, AShift);
  if (!guard.Alive() || AKey != VK_SPACE) return;
  const TmzCheckButtonState state = CheckViewInfo().CheckButtonState;
  // Disabled and already pressed checks are left out, so the repeated key-down messages of a held
  // Space do nothing more. The toggle itself waits for the release in KeyUp.
  if (state != cbstNormal && state != cbstHot) return;
  FPressedByKey = true;
  CalculateViewInfo(MousePosIfOver(), {}, false);
  Invalidate();
  AKey = 0;
}

void TmzCustomCheckBox::KeyUp(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzCustomEdit::KeyUp(AKey, AShift);
  if (!guard.Alive() || AKey != VK_SPACE || !FPressedByKey) return;
  // Cleared before the recalculation, or the check would still come out pressed. Toggle comes last
  // because its events may destroy the box.
  FPressedByKey = false;
  CalculateViewInfo(MousePosIfOver(), {}, false);
  Invalidate();
  Toggle();
}

// In place, a Space that opened the editor arrives as a character only.
void TmzCustomCheckBox::HandleKeyPress(char16_t& AKey) {
  const TDestructionGuard guard(this);
  TmzCustomEdit::HandleKeyPress(AKey);
  if (!guard.Alive() || AKey != u' ' || !InplaceMode()) return;
  const TmzCheckButtonState state = CheckViewInfo().CheckButtonState;
  // After an ordinary key-down the check is already pressed, so the character that follows it is
  // ignored here and the key toggles once, on release.
  if (state != cbstNormal && state != cbstHot) return;
  AKey = 0;
  Toggle();
}

void TmzCustomCheckBox::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  // Set before the base call, so recalculations it causes, for instance by taking the focus,
  // already see the press.
  if (AButton == mbLeft) FPressedByMouse = true;
  TmzCustomEdit::MouseDown(AButton, AShift, AX, AY);
  if (guard.Alive() && AButton == mbLeft) TrackCheck({AX, AY}, AShift + TShiftState{ssLeft});
}

void TmzCustomCheckBox::MouseMove(TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzCustomEdit::MouseMove(AShift, AX, AY);
  // A left button that went down elsewhere is masked out, so dragging across the box shows it hot
  // instead of normal, and it cannot become pressed.
  if (guard.Alive()) TrackCheck({AX, AY}, FPressedByMouse ? AShift : AShift - TShiftState{ssLeft});
}

// A release over the box after a press on it toggles: the check goes from pressed back to hot.
void TmzCustomCheckBox::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  // Read before the base call, which may recalculate the layout, and the press flag is cleared
  // before it so that no recalculation brings the press back. If the pointer was dragged off the
  // box first, MouseMove has already turned the check to normal, and the release does not toggle.
  const TmzCheckButtonState before = CheckViewInfo().CheckButtonState;
  if (AButton == mbLeft) FPressedByMouse = false;
  TmzCustomEdit::MouseUp(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft) return;
  TrackCheck({AX, AY}, AShift - TShiftState{ssLeft});
  if (before == cbstPressed && CheckViewInfo().CheckButtonState == cbstHot) Toggle();
}

void TmzCustomCheckBox::DoExit() {
  // Leaving the box with Space held cancels the press: KeyUp then finds the flag cleared and does
  // not toggle.
  FPressedByKey = false;
  TmzCustomEdit::DoExit();
}

TAccessibleStates TmzCustomCheckBox::AccessibleStates() const {
  TAccessibleStates states = TmzCustomEdit::AccessibleStates();
  states.Include(asCheckable);
  // A grayed box is reported as checkable but not as checked.
  if (State() == cbsChecked) states.Include(asChecked);
  return states;
}
