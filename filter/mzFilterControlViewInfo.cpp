/*
 * Turns the rows of a filter tree into stacked lines on screen: it measures them, finds the part
 * under a point and paints them, reading texts, fonts, focus and scroll position through FControl.
 * Calculate has to run first; it stores the rectangles and button states in the row objects and
 * keeps the sizes shared by all rows in this object. HitTest, PartRect and Paint only read those
 * results. Because the stored states and value widths also depend on the focused and hot parts, a
 * change of either needs another Calculate before the next paint, just as a change of text, font
 * or scroll position does.
 */
#include "filter/mzFilterControlViewInfo.h"

#include <algorithm>
#include <cmath>

#include "core/mzCanvas.h"
#include "filter/mzFilterControl.h"

namespace {
constexpr int GPartGap = 8;       // between the parts of a row
constexpr int GButtonIndent = 4;  // from the row's indent to its button
constexpr int GValueGap = 4;      // between the values of a plain condition

// Leaves AFont assigned to the canvas, so code that draws after measuring has to assign its own
// font first.
int TextWidth(TmzCanvas& ACanvas, const TFont& AFont, const std::string& AText) {
  ACanvas.Font().Assign(AFont);
  return ACanvas.MeasureTextWidth(AText);
}

// Measures a fixed sample with a capital and a descender, so the height depends on the font alone
// and not on the text shown.
int TextHeight(TmzCanvas& ACanvas, const TFont& AFont) {
  ACanvas.Font().Assign(AFont);
  return ACanvas.MeasureTextHeight("Yy");
}

// A text part: AWidth wide from ALeft, as high as the row's text and centred in the row.
TRect TextRect(int ALeft, int AWidth, const TRect& ARow, int ATextHeight) {
  // For a row from 40 to 64 and text 16 high this gives 40 + (24 - 16) / 2 = 44, so the text runs
  // from 44 to 60.
  const int top = ARow.Top + (ARow.Height() - ATextHeight) / 2;
  return {ALeft, top, ALeft + AWidth, top + ATextHeight};
}
}  // namespace

bool TmzFilterControlViewInfo::Enabled() const { return FControl.IsLinked() && FControl.Enabled(); }

// The order matters: the row height and button width are needed by CalculateRow, and the
// add-condition button is placed from where the rows end.
void TmzFilterControlViewInfo::Calculate() {
  TmzCanvas& canvas = FControl.ActiveCanvas();
  int textHeight = TextHeight(canvas, FControl.Font());
  for (const TFont* font :
       {&FControl.FontBoolOperator(), &FControl.FontItem(), &FControl.FontCondition(), &FControl.FontValue()})
    textHeight = std::max(textHeight, TextHeight(canvas, *font));
  // Halves round up here: a text height of 13 gives 19.5 and so a row of 20.
  FRowHeight = int(std::lround(textHeight * 1.5));
  FMinValueWidth = 12 * TextWidth(canvas, FControl.FontValue(), "0");
  FRowButtonWidth = 3 * TextWidth(canvas, FControl.Font(), "0");
  // Starts again from zero because CalculateRow only ever raises it; otherwise the scroll range
  // could not shrink when a wide row goes away.
  FMaxRowWidth = 0;
  const TRect client = FControl.GetClientBounds();
  // Rows above the first visible one get negative offsets instead of being skipped. With TopRow 2,
  // rows of 20 and a client top of 0, row 0 lies at -40 and row 2 at 0. After the loop, top is the
  // line below the last row.
  int top = client.Top - FControl.TopRow() * FRowHeight;
  for (int i = 0; i < FControl.RowCount(); ++i, top += FRowHeight) CalculateRow(canvas, *FControl.Rows(i), top);
  // The add-condition button is indented like the last row, or not at all when there are no rows.
  const TmzCustomRowViewInfo* last = FControl.RowCount() ? FControl.Rows(FControl.RowCount() - 1) : nullptr;
  const int indent = last ? FRowHeight * last->Level() : 0;
  const int left = client.Left - FControl.LeftOffset() + indent + GButtonIndent;
  // The two extra digits are padding around the caption; CalculateRow pads the root button the
  // same way.
  const int width = TextWidth(canvas, FControl.Font(), FControl.AddConditionCaption() + "00");
  FAddConditionRect = {left, top + 2, left + width, top + FRowHeight - 2};
  // Counted from the unscrolled row origin, so LeftOffset does not change the scroll range.
  FMaxRowWidth = std::max(FMaxRowWidth, indent + GButtonIndent + width + 5);
}

// Places the parts from left to right, each starting from the right edge of the one before, so a
// wider text moves everything after it. ATop is already corrected for scrolling.
void TmzFilterControlViewInfo::CalculateRow(TmzCanvas& ACanvas, TmzCustomRowViewInfo& ARow, int ATop) {
  const TRect client = FControl.GetClientBounds();
  const int origin = client.Left - FControl.LeftOffset();
  // The row reaches at least to the client's right edge, so its background covers the visible line
  // even when scrolled sideways. FMaxRowWidth holds only the maximum of the rows laid out before
  // this one.
  ARow.RowRect = {origin, ATop, std::max(client.Right, origin + FMaxRowWidth), ATop + FRowHeight};
  const int indent = FRowHeight * ARow.Level();
  // The root button is as wide as its own text, while the buttons of the other rows share one
  // fixed width.
  const int buttonWidth =
      ARow.IsRoot() ? TextWidth(ACanvas, FControl.Font(), FControl.ButtonText(ARow) + "00") : FRowButtonWidth;
  const int buttonLeft = origin + indent + GButtonIndent;
  ARow.ButtonRect = {buttonLeft, ATop + 2, buttonLeft + buttonWidth, ATop + FRowHeight - 2};
  ARow.ButtonState = RowButtonState(ARow);
  const int textHeight = TextHeight(ACanvas, FControl.Font());
  int right = ARow.ButtonRect.Right;
  if (ARow.IsGroup()) {
    // The cast relies on IsGroup being true only for TmzGroupViewInfo; each row that is not a
    // group is treated as a TmzConditionViewInfo, here and in painting and hit testing.
    auto& group = static_cast<TmzGroupViewInfo&>(ARow);
    const int junctionWidth =
        TextWidth(ACanvas, FControl.FontBoolOperator(), FControl.JunctionText(group.Junction)) + 2;
    group.JunctionRect = TextRect(right + GPartGap, junctionWidth, ARow.RowRect, textHeight);
    const int captionWidth = TextWidth(ACanvas, FControl.Font(), FControl.GroupCaption(group));
    group.CaptionRect = TextRect(group.JunctionRect.Right + GPartGap, captionWidth, ARow.RowRect, textHeight);
    right = group.CaptionRect.Right;
  } else {
    auto& condition = static_cast<TmzConditionViewInfo&>(ARow);
    const int itemWidth = TextWidth(ACanvas, FControl.FontItem(), FControl.ItemText(condition));
    condition.ItemRect = TextRect(right + GPartGap, itemWidth, ARow.RowRect, textHeight);
    const int operatorWidth = TextWidth(ACanvas, FControl.FontCondition(), FControl.OperatorText(condition));
    condition.OperatorRect =
        TextRect(condition.ItemRect.Right + GPartGap, operatorWidth, ARow.RowRect, textHeight);
    right = CalculateValues(ACanvas, condition, condition.OperatorRect.Right + GPartGap);
  }
  // Widths are measured from the row's origin: the button's 4-pixel indent, the parts and their
  // gaps, and a margin on the right.
  FMaxRowWidth = std::max(FMaxRowWidth, right - origin + 5 + 2 * GPartGap);
}

// Places the values from ALeft on and returns the right edge of the condition's last part. Without
// values that is the operator itself, so the gap the caller added to ALeft is not counted.
// PaintRow draws the parentheses and separators into the spaces left free here, so the two methods
// have to change together.
int TmzFilterControlViewInfo::CalculateValues(TmzCanvas& ACanvas, TmzConditionViewInfo& ACondition, int ALeft) {
  const TRect row = ACondition.RowRect;
  const int textHeight = TextHeight(ACanvas, FControl.FontValue());
  const bool inList = mzIsInListOperator(ACondition.Operator);
  const bool between = mzIsBetweenOperator(ACondition.Operator);
  int left = ALeft;
  if (ACondition.Values.empty()) {
    ACondition.AddValueRect = {};
    return ACondition.OperatorRect.Right;
  }
  if (inList) left += TextWidth(ACanvas, FControl.FontValue(), "(");
  // A separator 10 pixels wide makes a gap of 18: PaintRow starts it 4 pixels after the value,
  // which leaves 4 before the next one.
  const int gap = inList || between
                      ? TextWidth(ACanvas, FControl.FontValue(), FControl.ValueSeparator(ACondition)) + GPartGap
                      : GValueGap;
  for (int i = 0; i < ACondition.ValueCount(); ++i) {
    TmzValueInfo& value = ACondition.Values[size_t(i)];
    int width = TextWidth(ACanvas, FControl.FontValue(), FControl.ValueText(value));
    // The focused or hot value is widened to the minimum, so even an empty one offers an area to
    // see and click. The values after it move right, which is why hot tracking affects the layout.
    if (IsFocused(&ACondition, fcpValue, i) || IsHot(&ACondition, fcpValue, i))
      width = std::max(width, FMinValueWidth);
    value.ValueRect = TextRect(left, width, row, textHeight);
    left = value.ValueRect.Right + (i + 1 < ACondition.ValueCount() ? gap : 0);
  }
  int right = left;
  if (inList) {
    // Leaves room for the closing parenthesis and one digit's width of space before the button.
    const int addLeft = right + TextWidth(ACanvas, FControl.FontValue(), ")0");
    const int addWidth = TextWidth(ACanvas, FControl.Font(), "000");
    ACondition.AddValueRect = {addLeft, row.Top + 2, addLeft + addWidth, row.Bottom - 2};
    ACondition.AddValueState = IsFocused(&ACondition, fcpAddValue, 0) ? mzbsDefault
                               : IsHot(&ACondition, fcpAddValue, 0)   ? mzbsHot
                                                                      : mzbsNormal;
    if (!Enabled()) ACondition.AddValueState = mzbsDisabled;
    right = ACondition.AddValueRect.Right;
  } else {
    // Clears what an earlier in-list operator may have left, so that PartRect reports no button
    // for this condition.
    ACondition.AddValueRect = {};
  }
  return right;
}

// Disabled wins over focused, and focused over hot. The result is stored in the row by
// CalculateRow and not asked for again while painting.
TmzButtonState TmzFilterControlViewInfo::RowButtonState(const TmzCustomRowViewInfo& ARow) const {
  if (!Enabled()) return mzbsDisabled;
  if (IsFocused(&ARow, fcpButton, 0)) return mzbsDefault;
  if (IsHot(&ARow, fcpButton, 0)) return mzbsHot;
  return mzbsNormal;
}

// A null row together with fcpAddCondition stands for this button, which belongs to no row. Unlike
// the row buttons, its state is worked out at each paint.
TmzButtonState TmzFilterControlViewInfo::AddConditionState() const {
  if (!Enabled()) return mzbsDisabled;
  if (IsFocused(nullptr, fcpAddCondition, 0)) return mzbsDefault;
  if (IsHot(nullptr, fcpAddCondition, 0)) return mzbsHot;
  return mzbsNormal;
}

// The value index counts only for fcpValue; for the other parts it is ignored, and callers pass 0.
bool TmzFilterControlViewInfo::IsHot(const TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart,
                                     int AValueIndex) const {
  return FControl.HotTrackingActive() && FControl.HotRow() == ARow && FControl.HotPart() == APart &&
         (APart != fcpValue || FControl.HotValueIndex() == AValueIndex);
}

bool TmzFilterControlViewInfo::IsFocused(const TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart,
                                         int AValueIndex) const {
  return FControl.FocusedRow() == ARow && FControl.FocusedPart() == APart &&
         (APart != fcpValue || FControl.FocusedValueIndex() == AValueIndex);
}

int TmzFilterControlViewInfo::LevelLineX(const TmzCustomRowViewInfo& AGroup) const {
  // With a root button 60 wide at 4 and row buttons 21 wide, the line runs at 4 + 21 / 2 = 14.
  return AGroup.ButtonRect.Left + std::min(AGroup.ButtonRect.Width(), FRowButtonWidth) / 2;
}

int TmzFilterControlViewInfo::VisibleRowCount() const {
  // The test avoids a division by zero before the first Calculate. A client height of 110 with
  // rows of 20 gives 5; the partly visible sixth row is not counted.
  return FRowHeight > 0 ? FControl.GetClientBounds().Height() / FRowHeight : 0;
}

TRect TmzFilterControlViewInfo::PartRect(const TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart,
                                         int AValueIndex) const {
  // Checked before the row, because this is the one part that has a rectangle without a row.
  if (APart == fcpAddCondition) return FAddConditionRect;
  if (!ARow) return {};
  switch (APart) {
    case fcpButton:
      return ARow->ButtonRect;
    case fcpBoolOperator:
      return ARow->IsGroup() ? static_cast<const TmzGroupViewInfo*>(ARow)->JunctionRect : TRect{};
    default:
      break;
  }
  // What remains are parts of conditions, so a group has to leave before the cast below.
  if (ARow->IsGroup()) return {};
  const auto* condition = static_cast<const TmzConditionViewInfo*>(ARow);
  switch (APart) {
    case fcpItem:
      return condition->ItemRect;
    case fcpCondition:
      return condition->OperatorRect;
    case fcpValue:
      return AValueIndex >= 0 && AValueIndex < condition->ValueCount()
                 ? condition->Values[size_t(AValueIndex)].ValueRect
                 : TRect{};
    case fcpAddValue:
      return condition->AddValueRect;
    default:
      return {};
  }
}

// Finds the row by height first and then the part inside it. A point in a row but beside its parts
// returns the row with no part, so callers have to look at Part and not only at Row.
TmzFilterControlHitTest TmzFilterControlViewInfo::HitTest(TPoint P) const {
  TmzFilterControlHitTest result;
  // Rows scrolled out of view keep their rectangles, so a point outside the client area has to be
  // turned away here or it could hit one of them.
  if (!Enabled() || !FControl.GetClientBounds().Contains(P)) return result;
  if (FAddConditionRect.Contains(P)) {
    result.Part = fcpAddCondition;
    return result;
  }
  for (int i = 0; i < FControl.RowCount(); ++i) {
    TmzCustomRowViewInfo* row = FControl.Rows(i);
    // The bottom edge belongs to the next row: with rows at 0 to 20 and 20 to 40, a Y of 20 hits
    // the second.
    if (P.Y < row->RowRect.Top || P.Y >= row->RowRect.Bottom) continue;
    result.Row = row;
    // Values are left out of this list because they need an index and are searched one by one
    // below.
    for (TmzFilterControlPart part : {fcpButton, fcpBoolOperator, fcpItem, fcpCondition, fcpAddValue})
      if (PartRect(row, part, 0).Contains(P)) {
        result.Part = part;
        return result;
      }
    if (!row->IsGroup()) {
      const auto* condition = static_cast<const TmzConditionViewInfo*>(row);
      for (int v = 0; v < condition->ValueCount(); ++v)
        if (condition->Values[size_t(v)].ValueRect.Contains(P)) {
          result.Part = fcpValue;
          result.ValueIndex = v;
          return result;
        }
    }
    return result;
  }
  return result;
}

// --- Painting ------------------------------------------------------------------------------------

void TmzFilterControlViewInfo::Paint(TmzCanvas& ACanvas) const {
  const TRect client = FControl.GetClientBounds();
  ACanvas.Canvas().FillSolidRect(client, FControl.Color());
  // Without a linked source there are no conditions to show, so only a frame 2 pixels inside the
  // client area marks the control.
  if (!FControl.IsLinked()) {
    ACanvas.DrawFocusFrame({client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 2});
    return;
  }
  for (int i = 0; i < FControl.RowCount(); ++i) {
    const TmzCustomRowViewInfo& row = *FControl.Rows(i);
    // Rows that merely touch the client edge are skipped too, since their bottom and right edges
    // are exclusive.
    if (row.RowRect.Bottom <= client.Top || row.RowRect.Top >= client.Bottom) continue;
    PaintRow(ACanvas, row);
  }
  const TmzLookAndFeelPainterClass painter = FControl.GetLookAndFeelPainter();
  ACanvas.Font().Assign(FControl.Font());
  painter->PaintButton(ACanvas, FAddConditionRect, clDefault, clDefault, true, AddConditionState(),
                       FControl.AddConditionCaption());
  // The focus frame comes last, so that no row background or button covers it.
  if (FControl.HasFocusOfOurs()) {
    TRect focus = PartRect(FControl.FocusedRow(), FControl.FocusedPart(), FControl.FocusedValueIndex());
    const TmzFilterControlPart part = FControl.FocusedPart();
    // Depends on the order of the TmzFilterControlPart values: parts in this range get a frame one
    // pixel outside their rectangle, clear of the text, while the others are framed on their own
    // edge.
    if (part >= fcpBoolOperator && part <= fcpValue)
      focus = {focus.Left - 1, focus.Top - 1, focus.Right + 1, focus.Bottom + 1};
    if (!focus.IsEmpty()) ACanvas.DrawFocusFrame(focus);
  }
}

void TmzFilterControlViewInfo::PaintText(TmzCanvas& ACanvas, const std::string& AText, const TRect& ARect,
                                         const TFont& AFont) const {
  ACanvas.Font().Assign(AFont);
  // A clear brush keeps the text from painting over the background already filled in; the solid
  // style is put back at the end for later drawing.
  ACanvas.Brush().SetStyle(bsClear);
  const TmzTextFlags flags = tfSingleLine | tfAlignVCenter;
  if (Enabled()) {
    ACanvas.DrawText(AText, ARect, flags);
  } else {
    // Disabled: an embossed look, highlight one pixel down-right under the shadow colour.
    ACanvas.Font().SetColor(clBtnHighlight);
    ACanvas.DrawText(AText, {ARect.Left + 1, ARect.Top + 1, ARect.Right + 1, ARect.Bottom + 1}, flags);
    // The shadow text has to come second, as it must lie on top of the highlight.
    ACanvas.Font().SetColor(clBtnShadow);
    ACanvas.DrawText(AText, ARect, flags);
  }
  ACanvas.Brush().SetStyle(bsSolid);
}

void TmzFilterControlViewInfo::PaintRow(TmzCanvas& ACanvas, const TmzCustomRowViewInfo& ARow) const {
  ACanvas.Canvas().FillSolidRect(ARow.RowRect, FControl.Color());
  // Drawn after the background, which would erase the lines, and never for the root, because
  // PaintLevelLines needs a parent.
  if (FControl.ShowLevelLines() && !ARow.IsRoot()) PaintLevelLines(ACanvas, ARow);
  const TmzLookAndFeelPainterClass painter = FControl.GetLookAndFeelPainter();
  ACanvas.Font().Assign(FControl.Font());
  painter->PaintButton(ACanvas, ARow.ButtonRect, clDefault, clDefault, true, ARow.ButtonState,
                       FControl.ButtonText(ARow));
  if (ARow.IsGroup()) {
    const auto& group = static_cast<const TmzGroupViewInfo&>(ARow);
    PaintText(ACanvas, FControl.JunctionText(group.Junction), group.JunctionRect, FControl.FontBoolOperator());
    PaintText(ACanvas, FControl.GroupCaption(group), group.CaptionRect, FControl.Font());
    return;
  }
  const auto& condition = static_cast<const TmzConditionViewInfo&>(ARow);
  PaintText(ACanvas, FControl.ItemText(condition), condition.ItemRect, FControl.FontItem());
  PaintText(ACanvas, FControl.OperatorText(condition), condition.OperatorRect, FControl.FontCondition());
  // Also protects the calls of front and back below, which need at least one value.
  if (condition.Values.empty()) return;
  const bool inList = mzIsInListOperator(condition.Operator);
  TFont valueFont;
  valueFont.Assign(FControl.FontValue());
  if (!Enabled()) valueFont.SetColor(clBtnShadow);
  if (inList) {
    const TRect first = condition.Values.front().ValueRect;
    PaintText(ACanvas, "(", {condition.OperatorRect.Right + GPartGap, first.Top, first.Left, first.Bottom},
              valueFont);
  }
  const std::string separator = FControl.ValueSeparator(condition);
  for (int i = 0; i < condition.ValueCount(); ++i) {
    const TmzValueInfo& value = condition.Values[size_t(i)];
    const bool active = IsFocused(&condition, fcpValue, i) || IsHot(&condition, fcpValue, i);
    // The active value stands out by the window colour, over the minimum width that
    // CalculateValues gave it.
    ACanvas.Canvas().FillSolidRect(value.ValueRect, active ? clWindow : FControl.Color());
    PaintText(ACanvas, FControl.ValueText(value), value.ValueRect, valueFont);
    if (i + 1 < condition.ValueCount() && !separator.empty()) {
      const TRect next = condition.Values[size_t(i + 1)].ValueRect;
      PaintText(ACanvas, separator,
                {value.ValueRect.Right + GPartGap / 2, value.ValueRect.Top, next.Left, value.ValueRect.Bottom},
                valueFont);
    }
  }
  if (inList) {
    const TRect last = condition.Values.back().ValueRect;
    PaintText(ACanvas, ")", {last.Right, last.Top, condition.AddValueRect.Left, last.Bottom}, valueFont);
    ACanvas.Font().Assign(FControl.Font());
    painter->PaintButton(ACanvas, condition.AddValueRect, clDefault, clDefault, true, condition.AddValueState,
                         "...");
  }
}

// Draws this row's share of the tree lines; the pieces of neighbouring rows join into continuous
// ones. The dots are chosen by the sum of x and y, so the pattern carries on across row borders
// and corners.
void TmzFilterControlViewInfo::PaintLevelLines(TmzCanvas& ACanvas, const TmzCustomRowViewInfo& ARow) const {
  // Dotted: every other pixel of a checkerboard in the dark shadow colour.
  const TColor color = ColorToRGB(cl3DDkShadow);
  auto vertical = [&](int AX, int ATop, int ABottom) {
    for (int y = ATop; y < ABottom; ++y)
      if ((AX + y) % 2 == 0) ACanvas.SetPixelColor(AX, y, color);
  };
  auto horizontal = [&](int ALeft, int ARight, int AY) {
    for (int x = ALeft; x < ARight; ++x)
      if ((x + AY) % 2 == 0) ACanvas.SetPixelColor(x, AY, color);
  };
  const TRect row = ARow.RowRect;
  const TmzGroupViewInfo* parent = ARow.Parent();
  const int x = LevelLineX(*parent);
  const int middle = (row.Top + row.Bottom) / 2;
  // The last child's line ends at the middle and forms a corner, while others run on to the next
  // sibling. For a row from 20 to 40, the last child covers 20 to 30 and another child 20 to 39.
  vertical(x, row.Top, ARow.IsLast() ? middle + 1 : row.Bottom);
  horizontal(x, ARow.ButtonRect.Left - 3, middle);
  // A group that has later siblings needs its parent's line to pass through all the rows nested
  // inside it. The loop stops at the root, which has no parent and no such line.
  for (const TmzGroupViewInfo* ancestor = parent; ancestor && ancestor->Parent(); ancestor = ancestor->Parent())
    if (!ancestor->IsLast()) vertical(LevelLineX(*ancestor->Parent()), row.Top, row.Bottom);
}
