#pragma once
// The card view's controller: keys, the wheel, the scroll bar and mouse drags turned into focus
// moves, scrolling and layout changes. What differs between the two layouts (which bar scrolls the
// records, how far a step goes, the arrow keys) lives in an implementation object that is replaced
// whenever the view's LayoutDirection changes.
//
// Flow: KeyDown runs the record-view keys first, then the card keys (cells of the focused card,
// scrolling its rows), then the implementation's arrows. A press on a separator starts a
// TmzGridCardSizingObject, a press on a row (with RowMoving) a TmzGridCardRowMovingObject (each in
// a unit of its own); both live from the start of their drag until its end and change the view only
// when it ends accepted.
#include <cstdint>
#include <memory>

#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewControllerImpl.h"
#include "grid/card/mzGridCardViewHitTests.h"
#include "grid/table/mzGridTableController.h"

class TmzCustomGridHitTest;
class TmzGridCardRowCaptionHitTest;
class TmzGridCardViewController;
class TmzGridCardViewInfo;
class TmzGridCardViewViewInfo;
class TmzGridSite;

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
  // TopRecordIndex and the record count; in grid mode the top record's place in the whole dataset
  // and the dataset's record count.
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
  // The card sizing or row moving that StartDragAndDrop (or BeginRowMoving) chose.
  std::unique_ptr<TmzDragAndDropObject> CreateDragAndDropObject(TmzControl* ASite) override;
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
  // Makes the site's next drag move ARow; false when the row may not move.
  // AGrabPos: where the row was grabbed in the site ((-1, -1): outside it).
  bool SetRowMovingObject(TmzGridCardViewRow* ARow, int ASourceRecordIndex, int ASourceKind, TPoint AGrabPos);

  // What the next drag object of the site is made of (the drag starts before the object is asked).
  struct TPendingDrag {
    enum TKind { pdNone, pdCardSizing, pdRowMoving } Kind = pdNone;
    int SeparatorIndex = -1;
    TmzGridCardViewRow* Row = nullptr;  // not owned; the view's row
    int SourceRecordIndex = -1;
    int SourceKind = 0;
    TPoint GrabPos;
  };

  std::unique_ptr<TmzGridCardViewControllerImpl> FImpl;
  TPendingDrag FPendingDrag;
  int FScrollCardIndex = -1;
};
