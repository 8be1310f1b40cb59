#pragma once
// The card view's controller: keys, the wheel, the scroll bar and mouse drags turned into focus
// moves, scrolling and layout changes. What differs between the two layouts (which bar scrolls the
// records, how far a step goes, the arrow keys) lives in an implementation object that is replaced
// whenever the view's LayoutDirection changes.
//
// Flow: KeyDown runs the record-view keys first, then the card keys (cells of the focused card,
// scrolling its rows), then the implementation's arrows. A press on a separator starts a
// TmzGridCardSizingObject, a press on a row (with RowMoving) a TmzGridCardRowMovingObject; both
// live from the start of their drag until its end and change the view only when it ends accepted.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/mzControl.h"
#include "core/mzDragAndDrop.h"
#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewHitTests.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Bitmap.h"

class TmzCustomGridHitTest;
class TmzGridCardRowCaptionHitTest;
class TmzGridCardViewController;
class TmzGridCardViewInfo;
class TmzGridCardViewViewInfo;
class TmzGridSite;

// --- Direction-specific parts --------------------------------------------------------------------

class TmzGridCardViewControllerImpl : public TObject {
public:
  explicit TmzGridCardViewControllerImpl(TmzGridCardViewController* AController) : FController(AController) {}
  TmzGridCardViewController* Controller() const { return FController; }

  virtual bool RecordsRunHorizontally() const = 0;
  virtual TmzMouseWheelScrollingKind WheelScrollingKind() const = 0;
  // How many records one line of scrolling moves.
  virtual int ScrollStep() const = 0;
  // The records bar for this direction, the other bar hidden.
  virtual void InitScrollBars();
  // End and Home here; the arrows in the descendants. Consumed keys become 0.
  virtual void KeyDown(std::uint16_t& AKey, TShiftState AShift);

private:
  TmzGridCardViewController* FController;
};

class TmzGridCardViewControllerHorizontalImpl : public TmzGridCardViewControllerImpl {
public:
  using TmzGridCardViewControllerImpl::TmzGridCardViewControllerImpl;
  bool RecordsRunHorizontally() const override { return true; }
  TmzMouseWheelScrollingKind WheelScrollingKind() const override { return mwskHorizontal; }
  // The cards of column 0 (0 without columns).
  int ScrollStep() const override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;

protected:
  // Left or Right: the card at the same height in the neighbouring column, scrolling at the edges.
  virtual void ColumnMove(bool ARight);
};

class TmzGridCardViewControllerVerticalImpl : public TmzGridCardViewControllerImpl {
public:
  using TmzGridCardViewControllerImpl::TmzGridCardViewControllerImpl;
  bool RecordsRunHorizontally() const override { return false; }
  TmzMouseWheelScrollingKind WheelScrollingKind() const override { return mwskVertical; }
  // The cards of one visual row (the column count).
  int ScrollStep() const override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;

protected:
  // Up or Down: the card ScrollStep records before (after), scrolling one visual row first when
  // it is not shown.
  virtual void VisualRowMove(bool ADown);
};

// --- The controller ------------------------------------------------------------------------------

class TmzGridCardViewController : public TmzCustomGridTableController {
public:
  // The directions of ScrollByDirection. The values are the site's scroll codes, which the record
  // view's scrolling timer passes on as plain ints.
  enum TScrollDirection : int { sdNone = 0, sdLeft = 1, sdRight = 2, sdUp = 3, sdDown = 4 };
  // Intervals: scrolling a card's rows during an in-site drag (otherwise 35 ms), and scrolling the
  // records while a toolkit drag passes over the site.
  static constexpr int RowsScrollingInterval = 300;
  static constexpr int RecordsDragScrollingInterval = 300;

  explicit TmzGridCardViewController(TmzCustomGridView* AGridView);
  ~TmzGridCardViewController() override;
  // Creates the implementation object for the view's direction.
  void AfterConstruction() override;

  TmzGridCardView* CardView() const { return static_cast<TmzGridCardView*>(GridView()); }
  TmzGridCardViewViewInfo* CardViewInfo() const;
  // Owned; replaced by LayoutDirectionChanged.
  TmzGridCardViewControllerImpl& ControllerImplementation() const { return *FImpl; }
  // The view's LayoutDirection changed: a new implementation object takes over.
  void LayoutDirectionChanged();

  bool RecordsRunHorizontally() const { return FImpl->RecordsRunHorizontally(); }
  TmzMouseWheelScrollingKind WheelScrollingKind() const { return FImpl->WheelScrollingKind(); }
  int ScrollStep() const { return FImpl->ScrollStep(); }
  void InitScrollBars() override { FImpl->InitScrollBars(); }
  // The records bar's scroll as the scroll codes below.
  void Scroll(TScrollBarKind AKind, TScrollCode ACode, int& APosition) override;
  TmzMouseWheelScrollingKind MouseWheelScrollingKind(TmzMouseWheelScrollingKind) const override {
    return WheelScrollingKind();
  }
  // The scroll bars follow the new layout.
  void AfterLayout() override;
  // A running card sizing draws its preview lines, a running row moving its arrows and drag image,
  // over the painted view.
  void AfterPaint() override;
  // The focused card's view info in the current layout; null when not laid out.
  TmzGridCardViewInfo* FocusedCardViewInfo() const;

  // --- Scrolling
  // During an in-site drag sdUp and sdDown scroll ScrollCard's rows by one and the others nothing;
  // otherwise sdRight and sdDown scroll the records forward by ScrollStep, sdLeft and sdUp back
  // (sdNone: nothing).
  void ScrollByDirection(TScrollDirection ADirection);
  // Only during an in-site drag: sdUp and sdDown as ScrollCard can scroll its rows; never otherwise.
  bool CanScrollByDirection(TScrollDirection ADirection) const;
  // The scroll bar's codes: 0/1 lines, 2/3 pages, 4 thumb released (grid mode only), 5 thumb
  // tracking (outside grid mode only). APosition comes back as the current scroll position.
  void Scroll(int ACode, int& APosition);
  // TopRecordIndex.
  int ScrollPosition() const;
  int ScrollRecordCount() const;
  // Moves the focused card's TopRowIndex by one when it can; whether it moved.
  bool ScrollFocusedCardRows(bool ADown);
  // The focused record is made visible, then ARow inside the focused card (unless updating).
  void MakeItemVisible(TmzCustomGridTableItem* ARow);
  // Every record is among the laid-out cards and every card is shown whole.
  bool IsAllRecordsVisible() const;

  // The card whose rows scroll while an in-site drag hovers over one of its scroll buttons; null
  // otherwise, and null once its record is no longer laid out (the card is kept by record index,
  // so a relayout or a deleted record leaves nothing dangling). Changing it stops the scrolling
  // timer and restarts it with the direction it had when the new card is not null.
  TmzGridCardViewInfo* ScrollCard() const;
  void SetScrollCard(TmzGridCardViewInfo* AValue);
  // An in-site drag passes over AHitTest (null: it ended): over a card's scroll button that card's
  // rows scroll up or down; anywhere else the scrolling stops.
  void DragOverHitTest(TmzCustomGridHitTest* AHitTest);
  // 300 ms over a card's row buttons (sdUp, sdDown), 35 otherwise.
  int ScrollInterval(TScrollDirection ADirection) const;

  // Whether the rows customization form is shown; dropping a row outside every card hides it then.
  bool CustomizationFormVisible() const;
  // Starts moving the row of a caption hit test (a card's caption, or an entry of the rows
  // customization list with RowContainerKind rckCustomizationList) as a drag of the site that
  // begins at once; false when the row may not move.
  bool BeginRowMoving(TmzGridCardRowCaptionHitTest* AHitTest);

  // --- Input
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  // A separator starts card sizing (while enabled); a row cell or caption row moving (RowMoving).
  bool StartDragAndDrop(const TPoint& P) override;
  int VisibleRecordCount() const override;
  int MaxTopRecordIndex() const override;
  void MakeFocusedRecordVisible() override;

  // Whether an in-site drag is running.
  bool IsInSiteDrag() const;

  // Protected operations the implementation objects drive.
  void DoFocusRecordIndex(int AIndex);

protected:
  virtual std::unique_ptr<TmzGridCardViewControllerImpl> CreateControllerImplementation();
  std::unique_ptr<TmzCustomGridCustomizationForm> CreateCustomizationForm() override;
  // A wrap to the other end of the record is refused while the focused card can still scroll its
  // rows that way.
  bool CanFocusNextItem(int AFromVisibleIndex, int AFoundVisibleIndex, bool ACycle, bool AGoOnToNextRecord,
                        bool AForward) const override;
  // The record view's int codes, taken as directions (an unknown code as sdNone).
  static TScrollDirection ScrollDirectionOf(int ACode);
  void ScrollByDirection(int ADirection) override { ScrollByDirection(ScrollDirectionOf(ADirection)); }
  bool CanScrollByDirection(int ADirection) const override {
    return CanScrollByDirection(ScrollDirectionOf(ADirection));
  }
  int ScrollInterval(int ADirection) const override { return ScrollInterval(ScrollDirectionOf(ADirection)); }
  // A toolkit drag over the site scrolls the records along their own direction, slowly.
  int DragScrollDirectionCode(bool AForward) const override;
  int DragScrollInterval() const override { return RecordsDragScrollingInterval; }

private:
  bool CellKeyDown(std::uint16_t& AKey, TShiftState AShift);
  // Sets the site's next drag object to move ARow; false when the row may not move.
  // AGrabPos: where the row was grabbed in the site ((-1, -1): outside it).
  bool SetRowMovingObject(TmzGridCardViewRow* ARow, int ASourceRecordIndex, int ASourceKind, TPoint AGrabPos);

  std::unique_ptr<TmzGridCardViewControllerImpl> FImpl;
  int FScrollCardIndex = -1;
};

// --- Card sizing ---------------------------------------------------------------------------------

class TmzGridCardSizingObject : public TmzDragAndDropObject {
public:
  static constexpr int MinCardWidth = 40;

  TmzGridCardSizingObject(TmzControl* AControl, TmzGridCardView* AView, int ASeparatorIndex);

  TmzGridCardView* CardView() const { return FView; }
  int SeparatorIndex() const { return FSeparatorIndex; }
  int DestX() const { return FDestX; }
  // Where the separators (horizontal layout) or the gaps (vertical layout) would lie at the width
  // NewCardWidth; computed when the preview is redrawn.
  const std::vector<TRect>& PreviewLines() const { return FLines; }
  bool ImmediateStart() override { return true; }
  // Draws the preview lines over the site's painted content by inverting; the site is invalidated
  // where they change, so they appear and go with its next paint.
  void PaintOverlay(TmzCanvas& ACanvas);

  // CurrentCardWidth + WidthDelta, at least MinCardWidth.
  virtual int NewCardWidth() const;
  // The pixels dragged spread over the SeparatorIndex + 1 columns left of the separator
  // (truncated toward zero).
  virtual int WidthDelta() const;
  virtual int CurrentCardWidth() const;

  void BeginDragAndDropObject() override;
  void EndDragAndDropObject(bool AAccepted) override;

protected:
  void DirtyChanged() override;
  TCursor GetDragAndDropCursor(bool AAccepted) override;
  void DoDragAndDrop(TPoint AMousePos, bool& AAccepted) override;

private:
  void CalculateLines();
  // Drops the lines shown, invalidating where they stood.
  void HideLines();

  TmzGridCardView* FView;
  int FSeparatorIndex;
  int FStartX = 0;
  int FDestX = 0;
  std::vector<TRect> FLines;  // shown while not empty
};

// --- Row moving ----------------------------------------------------------------------------------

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
