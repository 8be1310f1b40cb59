/*
 * Changes the width of all cards by dragging one separator, previewing the result as inverted
 * lines. The drag only records pointer positions; the view's width stays untouched until an
 * accepted end, so each new width is worked out from the same starting width. A move that alters
 * this width sets the object dirty, and DirtyChanged swaps the old lines for new ones.
 */
#include "grid/card/mzGridCardSizingObject.h"

#include "core/mzCanvas.h"
#include "grid/card/mzGridCardViewViewInfo.h"

TmzGridCardSizingObject::TmzGridCardSizingObject(TmzControl* AControl, TmzGridCardView* AView, int ASeparatorIndex)
    : TmzDragAndDropObject(AControl), FView(AView), FSeparatorIndex(ASeparatorIndex) {}

int TmzGridCardSizingObject::CurrentCardWidth() const { return FView->OptionsView().CardWidth(); }

// Separator n has n + 1 cards before it, which share the distance: at index 2 a drag of 31 pixels
// adds 10 to each card, and one of -31 takes 10 away.
int TmzGridCardSizingObject::WidthDelta() const {
  // C++ integer division truncates toward zero, as wanted for drags to the left too.
  return (FDestX - FStartX) / (FSeparatorIndex + 1);
}

// Once the minimum is reached, dragging further left gives the same width, so the lines stay as
// they are.
int TmzGridCardSizingObject::NewCardWidth() const {
  const int width = CurrentCardWidth() + WidthDelta();
  return width >= MinCardWidth ? width : MinCardWidth;
}

void TmzGridCardSizingObject::BeginDragAndDropObject() {
  FStartX = CurMousePos().X;
  // Equal start and end positions make the delta zero until the first move.
  FDestX = FStartX;
  TmzDragAndDropObject::BeginDragAndDropObject();
}

TCursor TmzGridCardSizingObject::GetDragAndDropCursor(bool AAccepted) {
  return AAccepted ? crSizeWE : TmzDragAndDropObject::GetDragAndDropCursor(AAccepted);
}

void TmzGridCardSizingObject::DoDragAndDrop(TPoint AMousePos, bool& AAccepted) {
  AAccepted = true;
  if (AMousePos.X != FDestX) {
    // Read before FDestX changes, for comparison. At index 2, going from 30 to 31 pixels keeps the
    // delta at 10 and needs no redraw.
    const int prevWidth = NewCardWidth();
    FDestX = AMousePos.X;
    if (NewCardWidth() != prevWidth) SetDirty(true);
  }
  TmzDragAndDropObject::DoDragAndDrop(AMousePos, AAccepted);
}

void TmzGridCardSizingObject::DirtyChanged() {
  // Dirty set: the old lines go; dirty cleared: the new ones are shown.
  HideLines();
  if (Dirty()) return;
  CalculateLines();
  for (const TRect& line : FLines) Control()->InvalidateRect(line);
}

void TmzGridCardSizingObject::HideLines() {
  for (const TRect& line : FLines) Control()->InvalidateRect(line);
  FLines.clear();
}

void TmzGridCardSizingObject::CalculateLines() {
  FLines.clear();
  const auto* viewInfo = static_cast<const TmzGridCardViewViewInfo*>(FView->ViewInfo());
  if (!viewInfo) return;
  const int gap = TmzGridCardsViewInfo::Gap;
  const int w = NewCardWidth();
  const int s = FView->OptionsView().SeparatorWidth();
  const TRect& c = viewInfo->ClientBounds();
  const bool horizontal = FView->LayoutDirection() == ldHorizontal;
  int r = c.Left;
  for (;;) {
    // r is where the previous column ended. With left 0, width 200 and, say, gap 7 and separator
    // 2, the horizontal layout puts lines at 214 and 430, leaving a gap on both sides; otherwise
    // they are centred in the gap, at 209 and 416.
    const int b = r + w + gap;
    const int left = horizontal ? b + gap : b + (gap - s) / 2;
    if (left >= c.Right) break;
    FLines.push_back(TRect{left, c.Top + gap, left + s, c.Bottom - gap});
    r = horizontal ? left + s : b;
  }
}

void TmzGridCardSizingObject::PaintOverlay(TmzCanvas& ACanvas) {
  // Inverting works on freshly painted content; a second pass over the same pixels would remove
  // the line.
  for (const TRect& line : FLines) ACanvas.InvertRect(line);
}

void TmzGridCardSizingObject::EndDragAndDropObject(bool AAccepted) {
  HideLines();
  // NewCardWidth adds the delta to the view's current width, so it must not be used again for this
  // drag once the width is set.
  if (AAccepted) FView->OptionsView().SetCardWidth(NewCardWidth());
  TmzDragAndDropObject::EndDragAndDropObject(AAccepted);
}
