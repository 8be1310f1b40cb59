#pragma once
// The geometry of the filter control, computed once per change and read by painting and hit
// testing: the row height, every row's rectangles (set on the rows themselves), the widest row and
// the add-condition button. Nothing is measured while painting.
//
// Layout: rows are H high (the tallest of the four fonts and the control font, times 3/2), stacked
// from the client top less TopRow rows and shifted left by LeftOffset; a row is indented by H per
// level; its parts follow its button 8 pixels apart.
#include "filter/mzFilterControlRows.h"
#include "platform/ui/GraphicsTypes.h"

class TmzCanvas;
class TmzCustomFilterControl;

struct TmzFilterControlHitTest {
  TmzCustomRowViewInfo* Row = nullptr;
  TmzFilterControlPart Part = fcpNone;
  int ValueIndex = 0;
};

class TmzFilterControlViewInfo {
public:
  explicit TmzFilterControlViewInfo(TmzCustomFilterControl& AControl) : FControl(AControl) {}

  void Calculate();
  // The part at P (client coordinates); fcpNone on empty space.
  TmzFilterControlHitTest HitTest(TPoint P) const;
  void Paint(TmzCanvas& ACanvas) const;

  // Linked and the control enabled.
  bool Enabled() const;
  int RowHeight() const { return FRowHeight; }
  // Where the level lines of AGroup's rows run: the centre of its button, or for the wider root
  // button the centre of a "..." button at its place (the children's buttons would hide the line).
  int LevelLineX(const TmzCustomRowViewInfo& AGroup) const;
  int MinValueWidth() const { return FMinValueWidth; }
  // The widest row's width, the horizontal scroll range.
  int MaxRowWidth() const { return FMaxRowWidth; }
  TRect AddConditionRect() const { return FAddConditionRect; }
  TmzButtonState AddConditionState() const;
  // The rectangle of a part (ARow null: the add-condition button); empty when there is none.
  TRect PartRect(const TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart, int AValueIndex) const;
  // The whole rows that fit the client height.
  int VisibleRowCount() const;

private:
  void CalculateRow(TmzCanvas& ACanvas, TmzCustomRowViewInfo& ARow, int ATop);
  int CalculateValues(TmzCanvas& ACanvas, TmzConditionViewInfo& ACondition, int ALeft);
  TmzButtonState RowButtonState(const TmzCustomRowViewInfo& ARow) const;
  void PaintRow(TmzCanvas& ACanvas, const TmzCustomRowViewInfo& ARow) const;
  void PaintLevelLines(TmzCanvas& ACanvas, const TmzCustomRowViewInfo& ARow) const;
  void PaintText(TmzCanvas& ACanvas, const std::string& AText, const TRect& ARect, const TFont& AFont) const;
  bool IsHot(const TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart, int AValueIndex) const;
  bool IsFocused(const TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart, int AValueIndex) const;

  TmzCustomFilterControl& FControl;
  int FRowHeight = 0;
  int FMinValueWidth = 0;
  int FRowButtonWidth = 0;  // the "..." buttons
  int FMaxRowWidth = 0;
  TRect FAddConditionRect;
};
