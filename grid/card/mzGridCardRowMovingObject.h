#pragma once
// Row moving: a drag of a row caption (or of an entry of the rows customization list) between the
// rows of a card, or out of the cards to hide the row; the drag image follows the pointer.
#include "core/mzDragAndDrop.h"
#include "grid/card/mzGridCardView.h"
#include "platform/ui/Bitmap.h"

class TmzGridCardViewController;

// An insertion place among the view's visible rows in the card of a record (by index, so a
// relayout between moves leaves nothing dangling).
struct TmzGridRowContainerZone {
  int RecordIndex = -1;
  int ItemIndex = -1;
  bool operator==(const TmzGridRowContainerZone& AOther) const {
    return ItemIndex == AOther.ItemIndex && RecordIndex == AOther.RecordIndex;
  }
};

class TmzGridCardRowMovingObject : public TmzDragAndDropObject {
public:
  // Where the row comes from / goes to.
  enum TSourceKind { skCustomizationForm = 1, skCard = 2 };
  enum TDestKind { dkNone = 0, dkCustomizationForm = 1, dkCard = 2 };

  // ASourceRecordIndex: the card the row was dragged from (-1 from the customization form).
  TmzGridCardRowMovingObject(TmzControl* AControl, TmzGridCardView* AView, TmzGridCardViewRow* ARow,
                             int ASourceRecordIndex, TSourceKind ASourceKind);

  TmzGridCardView* CardView() const { return FView; }
  TmzGridCardViewRow* MovingRow() const { return FRow; }
  int SourceRecordIndex() const { return FSourceRecordIndex; }
  TSourceKind SourceKind() const { return FSourceKind; }
  TDestKind DestKind() const { return FDestKind; }
  // Valid while DestKind is dkCard.
  const TmzGridRowContainerZone& Zone() const { return FZone; }
  // Where the insertion arrows stand for the current zone (empty without one).
  TRect ArrowsAreaBounds() const;

  // The insertion place for the point of AHitTest; false when it gives none.
  virtual bool GetZone(TmzCustomGridHitTest* AHitTest, TmzGridRowContainerZone& AZone) const;
  // A card destination that would move the row (its own place and the next are refused).
  bool IsValidDestination() const;
  // The zone's place among the view's visible rows. The zone counts the rows the card shows, which
  // leave out empty rows when EmptyRows is off: the row goes before the shown row the arrows stand
  // at, or right after the last shown row.
  int DestinationVisibleIndex() const;
  // Dropping outside every card hides a card's row when RowHiding is on or the form is open.
  bool CanRemove() const;

  void BeginDragAndDropObject() override;
  void EndDragAndDropObject(bool AAccepted) override;
  // Draws the insertion arrows and the drag image over the site's painted content; the site is
  // invalidated where they change, so they appear with its next paint.
  void PaintOverlay(TmzCanvas& ACanvas);
  // Arrows are 11 pixels high, 22 x 11 in all.
  static constexpr int ArrowSize = 11;

  // The drag image: a picture of the row's caption cell (the whole row for a caption row; the
  // caption text for an entry of the customization list), drawn over the site where the pointer
  // holds it and moved along with it.
  const TBitmap& DragImage() const { return FDragImage; }
  // Where the image stands now in the site; empty while it is not shown.
  const TRect& DragImageBounds() const { return FDragImageBounds; }
  // Where the row was grabbed (site coordinates; (-1, -1): not in the site, from the list).
  void SetGrabPos(TPoint AValue) { FGrabPos = AValue; }

protected:
  void DoDragAndDrop(TPoint AMousePos, bool& AAccepted) override;
  // Dirty: the arrows shown go; clean: the arrows of the current zone are shown.
  void DirtyChanged() override;

private:
  TmzGridCardViewController& CardController() const;
  // Two arrows pointing at the insertion edge from left and right of AArea, drawn by inverting.
  void InvertArrows(TmzCanvas& ACanvas, const TRect& AArea, bool AAtBottom);
  // Where the arrows of the current zone are painted; empty without them.
  TRect ArrowsPaintBounds() const;
  // Applies the drop; whether the row moved or was hidden.
  bool Drop();
  // Paints the source element into the drag image and notes where the pointer holds it.
  void CreateDragImage();
  void MoveDragImage(TPoint AMousePos);
  void HideDragImage();

  TmzGridCardView* FView;
  TmzGridCardViewRow* FRow;
  int FSourceRecordIndex;
  TSourceKind FSourceKind;
  TDestKind FDestKind = dkNone;
  TmzGridRowContainerZone FZone;
  TRect FArrowsArea;  // where arrows are shown; empty: none
  bool FArrowsAtBottom = false;
  TBitmap FDragImage;
  TPoint FDragImageHotSpot;  // the pointer's place in the image
  TPoint FGrabPos{-1, -1};
  TRect FDragImageBounds;
};
