/*
 * Turns each pointer position during a row drag into a zone, a record index plus a place among
 * that card's shown rows, and derives acceptance, arrows and drop from it. DoDragAndDrop stores
 * the new zone and sets the object dirty when it differs; DirtyChanged takes the old arrows away
 * and, once clean, works out the new ones. PaintOverlay draws only from stored rectangles, so code
 * that changes one has to invalidate its old and new places. At the end the overlay is cleared
 * first, then Drop maps the zone through visible rows to the view's full row list.
 */
#include "grid/card/mzGridCardRowMovingObject.h"

#include <algorithm>
#include <cstdlib>

#include "core/mzCanvas.h"
#include "grid/card/mzGridCardRowCaptionViewInfo.h"
#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "platform/base/UpdateLock.h"

TmzGridCardRowMovingObject::TmzGridCardRowMovingObject(TmzControl* AControl, TmzGridCardView* AView,
                                                       TmzGridCardViewRow* ARow, int ASourceRecordIndex,
                                                       TSourceKind ASourceKind)
    : TmzDragAndDropObject(AControl),
      FView(AView),
      FRow(ARow),
      FSourceRecordIndex(ASourceRecordIndex),
      FSourceKind(ASourceKind) {}

TmzGridCardViewController& TmzGridCardRowMovingObject::CardController() const {
  return static_cast<TmzGridCardViewController&>(FView->Controller());
}

// Leaves AZone untouched when it returns false. A cell that is neither a row cell, a scroll button
// nor the card itself leaves card null and is refused by the last check.
bool TmzGridCardRowMovingObject::GetZone(TmzCustomGridHitTest* AHitTest, TmzGridRowContainerZone& AZone) const {
  if (!HitTestClassOf<TmzGridRecordHitTest>()->IsClassOf(AHitTest) || !AHitTest->ViewInfo()) return false;
  if (!CardController().CanHandleHitTest(AHitTest)) return false;
  TmzCustomGridCellViewInfo* cell = AHitTest->ViewInfo();
  TmzGridCardViewInfo* card = dynamic_cast<TmzGridCardViewInfo*>(cell);
  int index = -1;
  if (auto* rowCell = dynamic_cast<TmzGridCardRowCellViewInfo*>(cell)) {
    TmzGridCardRowViewInfo* row = rowCell->RowInfo();
    card = row->Card();
    // The zone counts shown rows, so the row is looked up by identity in the card's list; a row
    // the card does not show gives no zone.
    for (int i = 0; i < card->ShownRowCount(); ++i)
      if (card->ShownRows(i) == row) index = i;
    if (index < 0) return false;
    // The lower half of a row means the place after it: for shown row 2 between 40 and 60, Y 49
    // gives 2 and Y 50 gives 3.
    if (AHitTest->Pos().Y >= (row->Bounds().Top + row->Bounds().Bottom) / 2) ++index;
  } else if (auto* button = dynamic_cast<TmzCustomGridCardScrollButtonViewInfo*>(cell)) {
    card = button->Card();
    // The down button stands for the place after the last fully visible row, the up button for the
    // place before the top one: with top row 3 and 4 full rows, 7 and 3.
    index = button->IsDown() ? card->TopRowIndex() + card->FullyVisibleRowCount() : card->TopRowIndex();
  } else if (card) {
    if (card->EmptyAreaBounds().Contains(AHitTest->Pos()))
      index = card->TopRowIndex() + card->FullyVisibleRowCount();
    else if (card->FullyVisibleRowCount() == 0)
      index = 0;
    else
      return false;
  }
  if (!card || !card->Record()) return false;
  AZone.RecordIndex = card->Record()->Index();
  AZone.ItemIndex = index;
  return true;
}

// Maps a place among shown rows to one among visible rows. If the card shows visible rows 0, 1, 3
// and 4, zone 2 gives 3, and zone 4, past the end, gives 4 + 1 = 5. Without a laid-out card or
// shown rows the zone's own index is returned unchanged.
int TmzGridCardRowMovingObject::DestinationVisibleIndex() const {
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(FView->ViewInfo());
  TmzCustomGridRecord* record = viewInfo ? FView->ViewData().GetRecordByIndex(FZone.RecordIndex) : nullptr;
  const TmzGridCardViewInfo* card = record ? viewInfo->CardsViewInfo().CardViewInfoOf(record) : nullptr;
  const int shown = card ? card->ShownRowCount() : 0;
  if (shown == 0 || FZone.ItemIndex < 0) return FZone.ItemIndex;
  if (FZone.ItemIndex < shown) return card->ShownRows(FZone.ItemIndex)->Row()->VisibleIndex();
  return card->ShownRows(shown - 1)->Row()->VisibleIndex() + 1;
}

bool TmzGridCardRowMovingObject::IsValidDestination() const {
  if (FDestKind != dkCard) return false;
  // A hidden row has no place of its own yet, so every place in a card would change something.
  if (!FRow->Visible()) return true;
  const int own = FRow->VisibleIndex();
  const int destination = DestinationVisibleIndex();
  // A row at visible index 3 stays where it is both before itself (3) and before its follower (4).
  return destination != own && destination != own + 1;
}

// Holds over empty space too, not just over the customization form. It never holds together with
// IsValidDestination, since the two need opposite destination kinds.
bool TmzGridCardRowMovingObject::CanRemove() const {
  return FDestKind != dkCard && FSourceKind == skCard && FRow->Visible() &&
         (CardController().CustomizationFormVisible() || FView->OptionsCustomize().RowHiding());
}

void TmzGridCardRowMovingObject::BeginDragAndDropObject() {
  // Shown from the first move on.
  CreateDragImage();
  TmzDragAndDropObject::BeginDragAndDropObject();
}

void TmzGridCardRowMovingObject::CreateDragImage() {
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(FView->ViewInfo());
  TmzCustomGridRecord* record =
      FSourceRecordIndex >= 0 ? FView->ViewData().GetRecordByIndex(FSourceRecordIndex) : nullptr;
  TmzGridCardViewInfo* card = record && viewInfo ? viewInfo->CardsViewInfo().CardViewInfoOf(record) : nullptr;
  TmzGridCardRowViewInfo* row = card ? card->FindRow(FRow) : nullptr;
  TmzCustomGridCellViewInfo* element = row ? row->DragImageElement() : nullptr;
  if (element && !element->Bounds().IsEmpty()) {
    const TRect& b = element->Bounds();
    FDragImage.SetSize(b.Width(), b.Height());
    TCanvas& canvas = FDragImage.Canvas();
    // The cell paints at its site coordinates; moving the origin to its corner makes that corner
    // pixel (0, 0) of the bitmap.
    canvas.SetWindowOrigin({b.Left, b.Top});
    TmzCanvas target(&canvas);
    element->PaintCell(&target);
    canvas.SetWindowOrigin({0, 0});
    // A negative X means no grab point was set; the image is then held 4 pixels from the left at
    // half its height.
    const TPoint grab = FGrabPos.X >= 0 ? FGrabPos : TPoint{b.Left + 4, b.Top + b.Height() / 2};
    FDragImageHotSpot = {grab.X - b.Left, grab.Y - b.Top};
    return;
  }
  // From the customization list (or a card no longer laid out): the caption text on the content
  // colour, held at its left middle.
  TmzCanvas& site = Canvas();
  const std::string caption = FRow->Caption();
  const int height = TmzGridCardRowCaptionViewInfo::SingleLineHeight(site);
  const int width = site.MeasureText(caption).cx + 8;
  FDragImage.SetSize(width, height);
  TmzCanvas target(&FDragImage.Canvas());
  // The same font that measured the caption has to draw it, or the text would not match the
  // bitmap's width.
  target.Font().Assign(site.Font());
  target.SetBrushColor(clWindow);
  target.FillRect({0, 0, width, height});
  target.DrawText(caption, {2, 0, width, height}, tfAlignLeft | tfAlignVCenter | tfSingleLine);
  FDragImageHotSpot = {4, height / 2};
}

void TmzGridCardRowMovingObject::MoveDragImage(TPoint AMousePos) {
  if (FDragImage.Empty()) return;
  const TPoint topLeft{AMousePos.X - FDragImageHotSpot.X, AMousePos.Y - FDragImageHotSpot.Y};
  const TRect bounds{topLeft.X, topLeft.Y, topLeft.X + FDragImage.Width(), topLeft.Y + FDragImage.Height()};
  // Nothing is repainted while the image stays put. Otherwise the old place is invalidated before
  // the bounds change, to erase the image there, and the new place afterwards.
  if (bounds == FDragImageBounds) return;
  Control()->InvalidateRect(FDragImageBounds);
  FDragImageBounds = bounds;
  Control()->InvalidateRect(FDragImageBounds);
}

void TmzGridCardRowMovingObject::HideDragImage() {
  Control()->InvalidateRect(FDragImageBounds);
  // Empty bounds are what keeps PaintOverlay from drawing the image again.
  FDragImageBounds = {};
}

// Depends on both FArrowsArea and FArrowsAtBottom, so the old arrows have to be invalidated before
// either changes. For an area from 100 to 200 with its edge at 50 the result is (89, 45, 211, 56).
TRect TmzGridCardRowMovingObject::ArrowsPaintBounds() const {
  if (FArrowsArea.IsEmpty()) return {};
  const int y = FArrowsAtBottom ? FArrowsArea.Bottom : FArrowsArea.Top;
  return {FArrowsArea.Left - ArrowSize, y - ArrowSize / 2, FArrowsArea.Right + ArrowSize, y + ArrowSize / 2 + 1};
}

void TmzGridCardRowMovingObject::PaintOverlay(TmzCanvas& ACanvas) {
  if (!FArrowsArea.IsEmpty()) InvertArrows(ACanvas, FArrowsArea, FArrowsAtBottom);
  if (!FDragImageBounds.IsEmpty()) ACanvas.DrawBitmap(FDragImageBounds.Left, FDragImageBounds.Top, FDragImage);
}

void TmzGridCardRowMovingObject::DoDragAndDrop(TPoint AMousePos, bool& AAccepted) {
  const TmzGridRowContainerZone prevZone = FZone;
  const TDestKind prevKind = FDestKind;
  // Reset first, so a point that gives no zone ends as dkNone with the zone (-1, -1), and moving
  // between such points does not count as a change.
  FDestKind = dkNone;
  FZone = {};
  if (auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(FView->ViewInfo())) {
    TmzCustomGridHitTest* hitTest = viewInfo->GetHitTest(AMousePos);
    CardController().DragOverHitTest(hitTest);
    if (HitTestClassOf<TmzGridCustomizationFormHitTest>()->IsClassOf(hitTest))
      FDestKind = dkCustomizationForm;
    else if (GetZone(hitTest, FZone))
      FDestKind = dkCard;
  }
  if (FDestKind != prevKind || !(FZone == prevZone)) SetDirty(true);
  // Both tests read FDestKind, and the first also FZone, so they can only run once the new
  // destination is stored.
  AAccepted = IsValidDestination() || CanRemove();
  TmzDragAndDropObject::DoDragAndDrop(AMousePos, AAccepted);
  MoveDragImage(AMousePos);
}

TRect TmzGridCardRowMovingObject::ArrowsAreaBounds() const {
  if (FDestKind != dkCard) return {};
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(FView->ViewInfo());
  TmzCustomGridRecord* record = viewInfo ? FView->ViewData().GetRecordByIndex(FZone.RecordIndex) : nullptr;
  const TmzGridCardViewInfo* card = record ? viewInfo->CardsViewInfo().CardViewInfoOf(record) : nullptr;
  if (!card) return {};
  // With no full row to point at, the arrows frame the whole content area.
  if (card->FullyVisibleRowCount() == 0 || card->ShownRowCount() == 0) return card->ContentAreaBounds();
  // The last shown row in sight: top row 2, 4 part visible rows and 10 shown rows give min(10, 6)
  // - 1 = 5. A zone of 6 then uses the bounds of row 5, and DirtyChanged puts the arrows at its
  // bottom.
  const int last = std::min(card->ShownRowCount(), card->TopRowIndex() + card->PartVisibleRowCount()) - 1;
  if (FZone.ItemIndex > last) return card->ShownRows(last)->Bounds();
  const int at = std::clamp(FZone.ItemIndex, 0, card->ShownRowCount() - 1);
  const TmzGridCardRowViewInfo* row = card->ShownRows(at);
  if (!row->IsFullyVisible() && at > 0) row = card->ShownRows(at - 1);
  return row->Bounds();
}

void TmzGridCardRowMovingObject::DirtyChanged() {
  // The old arrows are invalidated while their area and edge are still stored; after the reset
  // their place would be lost.
  Control()->InvalidateRect(ArrowsPaintBounds());
  FArrowsArea = {};
  if (Dirty() || !IsValidDestination()) return;
  FArrowsArea = ArrowsAreaBounds();
  // After the last shown row the arrows point at its bottom edge.
  FArrowsAtBottom = false;
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(FView->ViewInfo());
  TmzCustomGridRecord* record = FView->ViewData().GetRecordByIndex(FZone.RecordIndex);
  if (const TmzGridCardViewInfo* card =
          record && viewInfo ? viewInfo->CardsViewInfo().CardViewInfoOf(record) : nullptr)
    FArrowsAtBottom =
        card->FullyVisibleRowCount() > 0 && FZone.ItemIndex >= card->TopRowIndex() + card->PartVisibleRowCount();
  // Comes last because the paint bounds need both the new area and the new edge.
  Control()->InvalidateRect(ArrowsPaintBounds());
}

void TmzGridCardRowMovingObject::InvertArrows(TmzCanvas& ACanvas, const TRect& AArea, bool AAtBottom) {
  const int y = AAtBottom ? AArea.Bottom : AArea.Top;
  const int half = ArrowSize / 2;
  // Each arrow: rows of shrinking width, its point on the edge.
  for (int i = 0; i < ArrowSize; ++i) {
    // For 11 rows the widths run 1, 3, up to 11 in the middle and back to 1. The left arrow's
    // widest row ends at AArea.Left, the right one's starts at AArea.Right. Inverting the same
    // pixels twice would erase them, so the arrows are drawn once over fresh content.
    const int width = ArrowSize - std::abs(i - half) * 2;
    const int top = y - half + i;
    ACanvas.InvertRect(TRect{AArea.Left - ArrowSize, top, AArea.Left - ArrowSize + width, top + 1});
    ACanvas.InvertRect(TRect{AArea.Right + ArrowSize - width, top, AArea.Right + ArrowSize, top + 1});
  }
}

// Tries the move first, then the hiding, and returns false when neither applies.
bool TmzGridCardRowMovingObject::Drop() {
  if (IsValidDestination()) {
    const int visibleCount = FView->VisibleRowCount();
    // Taken before the row is touched, as changing its index or visibility changes the visible
    // indexes this is based on.
    const int destination = DestinationVisibleIndex();
    int index;
    if (destination >= visibleCount) {
      // Past the last visible row the moved row goes to the end of the full list, behind hidden
      // rows as well.
      index = FView->RowCount() - 1;
    } else {
      index = FView->VisibleRows(destination)->Index();
      // The index is the row's final place. Moving row 2 before row 5 first closes the gap it
      // leaves, so the target becomes 4; moving up needs no correction.
      if (FRow->Index() < index) --index;
    }
    FRow->SetIndex(index);
    // Makes a row dragged from the customization list appear; a row already visible stays so.
    FRow->SetVisible(true);
    return true;
  }
  if (CanRemove()) {
    FRow->SetVisible(false);
    return true;
  }
  return false;
}

void TmzGridCardRowMovingObject::EndDragAndDropObject(bool AAccepted) {
  HideDragImage();
  CardController().DragOverHitTest(nullptr);
  // Has to come before FArrowsArea is emptied, as the paint bounds are empty from then on.
  Control()->InvalidateRect(ArrowsPaintBounds());
  FArrowsArea = {};
  if (AAccepted) {
    bool changed = false;
    // The index and visibility changes run as one locked update, and the position change is
    // reported only after it, and only if Drop changed something.
    UpdateLocked(*FView, [&] { changed = Drop(); });
    if (changed) FView->DoRowPosChanged(FRow);
  }
  TmzDragAndDropObject::EndDragAndDropObject(AAccepted);
}
