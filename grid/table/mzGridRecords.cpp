/*
 * Turns data controller rows into record objects on demand, lays out view infos and cells for the
 * shown ones, and handles painting, measuring and mouse presses on them. Records and view infos
 * refer to each other by plain pointers, so each side clears the other's pointer when it dies.
 * Cells of one item share that item's edit style and view data, which therefore have to be set up
 * for a cell before it is measured or laid out. Focusing, event handlers and edits can free the
 * records and cells while one of their methods is running, so the mouse code holds destruction
 * guards and tests them before touching members again.
 */
#include "grid/table/mzGridRecords.h"

#include <algorithm>

#include "core/mzCanvas.h"
#include "data/mzDataController.h"
#include "grid/framework/mzGridHitTests.h"
#include "grid/framework/mzGridPainter.h"
#include "grid/framework/mzGridViewInfo.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/table/mzGridTableController.h"
#include "grid/table/mzGridTableItems.h"

// --- Records -------------------------------------------------------------------------------------

TmzCustomGridRecord::TmzCustomGridRecord(TmzCustomGridTableViewData* AViewData, int AIndex,
                                         const TmzRowInfo& ARowInfo)
    : FViewData(AViewData), FIndex(AIndex), FRowInfo(ARowInfo) {}

TmzCustomGridRecord::~TmzCustomGridRecord() {
  // The view info may outlive the record, so its pointer is cleared here; the cells reach the
  // record through it and test for null.
  if (FViewInfo) FViewInfo->RecordGone();
}

TmzCustomGridTableView* TmzCustomGridRecord::GridView() const { return FViewData->TableView(); }

TmzCustomDataController& TmzCustomGridRecord::DataController() const { return *FViewData->DataController(); }

void TmzCustomGridRecord::RefreshRecordInfo() { FRowInfo = DataController().GetRowInfo(FIndex); }

bool TmzCustomGridRecord::IsLast() const { return FIndex + 1 == FViewData->RecordCount(); }

// Walks back over row descriptions and makes a record object only for the parent found. With
// levels 0, 1, 2, 2 in rows 0 to 3, row 3 passes row 2 (same level) and stops at row 1. A
// top-level record scans all earlier rows before giving null.
TmzCustomGridRecord* TmzCustomGridRecord::ParentRecord() const {
  for (int i = FIndex - 1; i >= 0; --i) {
    if (DataController().GetRowInfo(i).Level < Level()) return FViewData->GetRecordByIndex(i);
  }
  return nullptr;
}

TVariant TmzCustomGridRecord::Value(const TmzCustomGridTableItem* AItem) const {
  // An item without a valid index has no column in the data controller: reading gives an empty
  // value, and SetValue ignores the write.
  if (!AItem || AItem->Index() < 0) return {};
  return DataController().GetValue(RecordIndex(), AItem->Index());
}

void TmzCustomGridRecord::SetValue(const TmzCustomGridTableItem* AItem, const TVariant& AValue) {
  if (AItem && AItem->Index() >= 0) DataController().SetValue(RecordIndex(), AItem->Index(), AValue);
}

std::string TmzCustomGridRecord::DisplayText(TmzCustomGridTableItem* AItem) {
  return AItem ? AItem->GetDisplayText(this) : std::string();
}

bool TmzCustomGridRecord::CanFocus() { return GridView()->CanFocusRecord(this); }

bool TmzCustomGridRecord::CanFocusCells() const { return GridView()->OptionsSelection().CellSelect(); }

bool TmzCustomGridRecord::IsFocused() const { return DataController().FocusedRowIndex() == FIndex; }

// Clearing the focus acts only when this record holds it, so the focus of another record is left
// alone.
void TmzCustomGridRecord::SetFocused(bool AValue) {
  if (AValue)
    GridView()->Controller().FocusRecord(this);
  else if (IsFocused())
    GridView()->Controller().FocusRecord(nullptr);
}

bool TmzCustomGridRecord::Selected() const { return DataController().IsRowSelected(FIndex); }

void TmzCustomGridRecord::SetSelected(bool AValue) { DataController().ChangeRowSelection(FIndex, AValue); }

void TmzCustomGridRecord::Invalidate(TmzCustomGridTableItem* AItem) {
  GridView()->PostChange(MakeObject<TmzGridRecordChange>(GridView(), this, RecordIndex(), AItem));
}

// The new item record is made with index -1, which names no row, so its description is built here
// instead of being read with GetRowInfo.
void TmzCustomGridNewItemRecord::RefreshRecordInfo() { SetRowInfo({0, 0, DataController().NewItemRecordIndex()}); }

// --- View data -----------------------------------------------------------------------------------

TmzCustomGridTableViewData::TmzCustomGridTableViewData(TmzCustomGridView* AGridView)
    : TmzCustomGridViewData(AGridView) {}

TmzCustomGridTableViewData::~TmzCustomGridTableViewData() = default;

TmzCustomGridTableView* TmzCustomGridTableViewData::TableView() const {
  return static_cast<TmzCustomGridTableView*>(GridView());
}

int TmzCustomGridTableViewData::RecordCount() const { return DataController()->RowCount(); }

TmzCustomGridRecord* TmzCustomGridTableViewData::GetRecordByIndex(int AIndex) {
  if (AIndex < 0 || AIndex >= RecordCount()) return nullptr;
  // Indexing the map inserts an empty slot, which is filled at once. References to map elements
  // stay valid when other records are added, so the slot can be held across CreateRecord.
  std::unique_ptr<TmzCustomGridRecord>& slot = FRecords[AIndex];
  if (!slot) slot = CreateRecord(AIndex, DataController()->GetRowInfo(AIndex));
  return slot.get();
}

TmzCustomGridRecord* TmzCustomGridTableViewData::GetRecordByRecordIndex(int ARecordIndex) {
  TmzCustomDataController& controller = *DataController();
  // The new item record comes before the range check, because its index need not lie within the
  // controller's records.
  if (FNewItemRecord && controller.IsNewItemRecord(ARecordIndex)) return FNewItemRecord.get();
  if (ARecordIndex < 0 || ARecordIndex >= controller.RecordCount()) return nullptr;
  if (TableView()->IsUpdateLocked()) {
    // Rows may be stale while locked: trust only the records made from them.
    for (const auto& [index, record] : FRecords)
      if (record && record->IsData() && record->RecordIndex() == ARecordIndex) return record.get();
  }
  return GetRecordByIndex(controller.RowIndexOfRecord(ARecordIndex, false));
}

void TmzCustomGridTableViewData::RecreateRecords(int /*ACount*/) {
  // FEditingRecord does not own its record, so it is cleared before the map is emptied and looked
  // up again afterwards. That lookup can already make one record anew; the size change comes last,
  // when the new state is in place.
  if (HasNewItemRecord()) FNewItemRecord = CreateNewItemRecord();
  FEditingRecord = nullptr;
  FRecords.clear();
  AssignEditingRecord();
  TableView()->SizeChanged(TableView()->IsPattern(), false);
}

void TmzCustomGridTableViewData::RefreshRowInfos() {
  if (FNewItemRecord) FNewItemRecord->RefreshRecordInfo();
  for (const auto& [index, record] : FRecords)
    if (record) record->RefreshRecordInfo();
  // Runs after the refresh because the lookup may compare the RecordIndex held by the records,
  // which has to be current by then.
  AssignEditingRecord();
}

void TmzCustomGridTableViewData::AssignEditingRecord() {
  TmzCustomDataController& controller = *DataController();
  FEditingRecord = controller.IsEditing() ? GetRecordByRecordIndex(controller.EditingRecordIndex()) : nullptr;
}

std::unique_ptr<TmzCustomGridRecord> TmzCustomGridTableViewData::CreateRecord(int AIndex,
                                                                              const TmzRowInfo& ARowInfo) {
  return MakeObject<TmzCustomGridRecord>(this, AIndex, ARowInfo);
}

std::unique_ptr<TmzCustomGridRecord> TmzCustomGridTableViewData::CreateNewItemRecord() {
  auto record = MakeObject<TmzCustomGridNewItemRecord>(this, -1, TmzRowInfo{});
  // The record starts with an empty row description; this call fills in the real record index
  // before anyone sees it.
  record->RefreshRecordInfo();
  return record;
}

// --- Records view info ---------------------------------------------------------------------------

TmzCustomGridRecordsViewInfo::TmzCustomGridRecordsViewInfo(TmzCustomGridTableView* AGridView)
    : FGridView(AGridView) {}

TmzCustomGridRecordsViewInfo::~TmzCustomGridRecordsViewInfo() = default;

TmzCustomGridRecord* TmzCustomGridRecordsViewInfo::RecordAt(int AIndex) const {
  const int top = FGridView->Controller().TopRecordIndex();
  // With a top record of 10, position 3 shows row 13, or row 7 when laid out backwards. Positions
  // past either end give null through GetRecordByIndex.
  return FGridView->ViewData().GetRecordByIndex(LaysOutBackwards() ? top - AIndex : top + AIndex);
}

TmzCustomGridRecordViewInfo* TmzCustomGridRecordsViewInfo::GetItem(int AIndex) {
  if (AIndex < 0) return nullptr;
  // Positions are filled without gaps: with two items made, asking for position 4 makes 2, 3 and
  // 4. If the rows run out on the way, the items made so far are kept and the result is null.
  while (int(FItems.size()) <= AIndex) {
    TmzCustomGridRecord* record = RecordAt(int(FItems.size()));
    if (!record) return nullptr;
    FItems.push_back(CreateRecordViewInfo(record));
  }
  return FItems[size_t(AIndex)].get();
}

void TmzCustomGridRecordsViewInfo::Clear() { FItems.clear(); }

void TmzCustomGridRecordsViewInfo::Calculate(const TRect& ABounds) {
  FBounds = ABounds;
  // The old view infos go first, since GetItem would otherwise hand out items made for an earlier
  // top record. The controller's TopRecordIndex has to be final before this call.
  Clear();
  CalculateItems();
  FContentBitmap = FGridView->BackgroundBitmaps().GetBitmap(TmzCustomGridTableBackgroundBitmaps::bbContent);
}

TmzCustomGridHitTest* TmzCustomGridRecordsViewInfo::GetHitTest(const TPoint& P) {
  for (const auto& item : FItems)
    if (TmzCustomGridHitTest* hitTest = item->HitTest(P)) return hitTest;
  return nullptr;
}

void TmzCustomGridRecordsViewInfo::Paint(TmzCanvas& ACanvas) {
  for (const auto& item : FItems) item->PaintCell(&ACanvas);
}

std::unique_ptr<TmzCustomGridRecordViewInfo> TmzCustomGridRecordsViewInfo::CreateRecordViewInfo(
    TmzCustomGridRecord* ARecord) {
  return MakeObject<TmzCustomGridRecordViewInfo>(this, ARecord);
}

// --- Record view info ----------------------------------------------------------------------------

TmzCustomGridRecordViewInfo::TmzCustomGridRecordViewInfo(TmzCustomGridRecordsViewInfo* ARecordsViewInfo,
                                                         TmzCustomGridRecord* ARecord)
    : TmzCustomGridViewCellViewInfo(ARecordsViewInfo->GridView()),
      FRecordsViewInfo(ARecordsViewInfo),
      FRecord(ARecord) {
  // Only the first view info registers with the record; a later one for the same record leaves
  // that link alone, which is why the destructor checks that the link is its own.
  if (FRecord && !FRecord->ViewInfo()) FRecord->SetViewInfo(this);
}

TmzCustomGridRecordViewInfo::~TmzCustomGridRecordViewInfo() {
  // Cells point back to this object, so they are destroyed while it is still whole rather than
  // during member destruction.
  FCells.clear();
  if (FRecord && FRecord->ViewInfo() == this) FRecord->SetViewInfo(nullptr);
}

TmzCustomGridTableView* TmzCustomGridRecordViewInfo::TableView() const { return FRecordsViewInfo->GridView(); }

TmzCustomGridViewInfoCacheItem* TmzCustomGridRecordViewInfo::CacheItem() const {
  TmzCustomGridViewInfoCache* cache = TableView()->RecordSizeCache();
  return cache && FRecord ? cache->Items(FRecord->Index()) : nullptr;
}

TmzGridTableDataCellViewInfo* TmzCustomGridRecordViewInfo::FindCell(const TmzCustomGridTableItem* AItem) const {
  for (const auto& cell : FCells)
    if (cell->Item() == AItem) return cell.get();
  return nullptr;
}

TmzGridTableDataCellViewInfo* TmzCustomGridRecordViewInfo::AddCell(TmzCustomGridTableItem* AItem) {
  FCells.push_back(CreateDataCell(AItem));
  return FCells.back().get();
}

std::unique_ptr<TmzGridTableDataCellViewInfo> TmzCustomGridRecordViewInfo::CreateDataCell(
    TmzCustomGridTableItem* AItem) {
  return MakeObject<TmzGridTableDataCellViewInfo>(this, AItem);
}

TmzGridHitTestClass TmzCustomGridRecordViewInfo::HitTestClass() const {
  return HitTestClassOf<TmzGridRecordHitTest>();
}

TmzCustomGridHitTest* TmzCustomGridRecordViewInfo::HitTest(const TPoint& APoint) {
  if (!Visible() || !HasPoint(APoint)) return nullptr;
  // Cells are asked before the record's own area, so a point inside a cell reports the cell and
  // only the space between cells reports the record.
  for (const auto& cell : FCells)
    if (TmzCustomGridHitTest* hitTest = cell->HitTest(APoint)) return hitTest;
  return TmzCustomGridViewCellViewInfo::HitTest(APoint);
}

bool TmzCustomGridRecordViewInfo::MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton,
                                            TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzCustomGridViewCellViewInfo::MouseDown(AHitTest, AButton, AShift);
  // The inherited press handling may destroy this view info, so the focus step needs the guard.
  // The press counts as handled either way.
  if (guard.Alive()) FocusRecordByPress(AButton, AShift);
  return true;
}

bool TmzCustomGridRecordViewInfo::FocusRecordByPress(TMouseButton AButton, TShiftState AShift,
                                                     TmzCustomGridTableItem* AItem) {
  TmzCustomGridRecord* record = FRecord;
  // True here means that this view info still exists, not that the record was focused; ignored
  // presses return it too.
  if (!record || AButton == mbMiddle || AShift.Contains(ssDouble)) return true;
  TmzCustomGridTableView* view = TableView();
  TmzCustomGridTableController& controller = view->Controller();
  // The row number is kept because the record itself may be freed by focusing; afterwards only the
  // number can tell whether the new focused record is the one pressed.
  const int row = record->Index();
  const TDestructionGuard guard(this);
  const TDestructionGuard viewGuard(view);
  controller.FocusRecord(record);
  if (!guard.Alive()) {
    // This object is gone, so only locals are used. The view must still exist before its
    // controller is touched, and the item is focused only if the focus really reached the pressed
    // row.
    if (AItem && viewGuard.Alive() && controller.FocusedRecord() && controller.FocusedRecord()->Index() == row)
      controller.SetFocusedItem(AItem);
    return false;
  }
  controller.SelectRecordByMouse(record, AShift);
  return guard.Alive();
}

void TmzCustomGridRecordViewInfo::PaintCell(TmzCanvas* ACanvas) {
  for (const auto& cell : FCells) cell->PaintCell(ACanvas);
}

void TmzCustomGridRecordViewInfo::Offset(int ADX, int ADY) {
  TmzCustomGridViewCellViewInfo::Offset(ADX, ADY);
  for (const auto& cell : FCells) cell->Offset(ADX, ADY);
}

// --- Cells ---------------------------------------------------------------------------------------

TmzGridTableCellViewInfo::TmzGridTableCellViewInfo(TmzCustomGridRecordViewInfo* ARecordViewInfo)
    : TmzCustomGridViewCellViewInfo(ARecordViewInfo->TableView()), FRecordViewInfo(ARecordViewInfo) {}

TmzGridHitTestClass TmzGridTableCellViewInfo::HitTestClass() const {
  return HitTestClassOf<TmzGridRecordHitTest>();
}

TmzGridTableDataCellViewInfo::TmzGridTableDataCellViewInfo(TmzCustomGridRecordViewInfo* ARecordViewInfo,
                                                           TmzCustomGridTableItem* AItem)
    : TmzGridTableCellViewInfo(ARecordViewInfo), FItem(AItem) {
  // Registers the cell with its item; the destructor takes it out again unless ItemGone has
  // already cleared FItem.
  if (FItem) FItem->AddCell(this);
}

TmzGridTableDataCellViewInfo::~TmzGridTableDataCellViewInfo() {
  // The controller's pressed cell is guarded: nothing to tell it (the view may be going too).
  if (FItem) FItem->RemoveCell(this);
}

// Drops everything that came from the item, including the edit view info made by its properties.
// With FItem null the other methods treat the cell as empty, and the destructor no longer calls
// the item.
void TmzGridTableDataCellViewInfo::ItemGone() {
  FItem = nullptr;
  FProperties = nullptr;
  FEditViewInfoProperties = nullptr;
  FEditViewInfo.reset();
}

TmzGridHitTestClass TmzGridTableDataCellViewInfo::HitTestClass() const {
  return HitTestClassOf<TmzGridRecordCellHitTest>();
}

TmzCanvas& TmzGridTableDataCellViewInfo::MeasureCanvas() const {
  TmzControl* control = Control();
  // Without a control there is no canvas of its own to measure with, so the screen canvas is used.
  return control ? control->ActiveCanvas() : ScreenCanvas();
}

bool TmzGridTableDataCellViewInfo::IsFocused() const {
  return FItem && Record() && Record()->IsFocused() && TableView()->Controller().FocusedItem() == FItem;
}

bool TmzGridTableDataCellViewInfo::IsEditing() const {
  // The editing item has a cell in every shown record; the focus test picks out the one in the
  // focused record.
  return IsFocused() && TableView()->Controller().EditingController().EditingItem() == FItem;
}

bool TmzGridTableDataCellViewInfo::MultiLine() const { return RecordViewInfo()->AutoHeight(); }

int TmzGridTableDataCellViewInfo::MaxLineCount() const {
  return MultiLine() ? TableView()->OptionsView().CellTextMaxLineCount() : 0;
}

namespace {
// The height of ACount wrapped lines in the canvas's current font.
int LinesHeight(TmzCanvas& ACanvas, int ACount) {
  // Builds one "Qq" per line, so a count of 3 measures "Qq\nQq\nQq"; a count below 1 still
  // measures one line. The rectangle is wide enough that only the line breaks split the text.
  std::string text = "Qq";
  for (int i = 1; i < ACount; ++i) text += "\nQq";
  TRect r{0, 0, 30000, 0};
  ACanvas.CalcTextRect(text, r, tfAlignLeft | tfAlignTop | tfWordBreak);
  return r.Height();
}
}  // namespace

// Needs a non-null item and record, and Params already filled for this cell. Since the style is
// shared by the item's cells, this has to run again for each cell before the view data is used.
void TmzGridTableDataCellViewInfo::PrepareEditStyle() {
  TmzEditStyle& style = FItem->EditStyle();
  if (Params().Color != clDefault) style.SetColor(Params().Color);
  if (Params().Font) style.SetFont(*Params().Font);
  if (Params().TextColor != clDefault) style.SetTextColor(Params().TextColor);
  style.SetButtonTransparency(FItem->ShowsEditButtons(Record()->IsFocused()) ? ebtNone : ebtHideInactive);
  style.SetHotTrack(true);
}

void TmzGridTableDataCellViewInfo::Calculate(const TRect& ABounds) {
  TmzGridTableCellViewInfo::Calculate(ABounds);
  FText.clear();
  TmzCustomGridRecord* record = Record();
  // Without an item or record the cell keeps its bounds but has an empty text.
  if (!FItem || !record) return;
  TmzCustomGridTableView* view = TableView();
  SetSelected(view->DrawsSelected(record, FItem, this));
  view->Styles().GetDataCellParams(record, FItem, Params(), true, this);
  FProperties = FItem->GetPropertiesFor(record);
  if (!FProperties) {
    // Without properties there is no editor to draw the value; the painter then shows at most the
    // background bitmap and the focus rectangle.
    FEditViewInfo.reset();
    return;
  }
  // 1. The item's shared edit style takes this cell's parameters.
  PrepareEditStyle();
  // 2. The item's view data is bound to this record.
  TmzCustomEditViewData& viewData = FItem->EditViewData(*FProperties);
  // The view data serves all cells of the item, so these fields are set each time; otherwise the
  // state of the cell calculated before would carry over. The offsets of 1 match the inset in
  // EditBounds and the 2 added in CalculateHeight.
  viewData.Focused = false;
  viewData.InplaceContentOffsets = {1, 1, 1, 1};
  // 4. Selected and transparent state.
  viewData.Selected = Selected();
  // 5. The incremental search highlight of the focused record's search item.
  TmzCustomGridTableController& controller = view->Controller();
  // Only one cell gets a highlight: with the search text "abc" its length is 3, and for every
  // other cell it is reset to 0.
  viewData.IncSearchLength =
      controller.IsIncSearching() && controller.IncSearchingItem() == FItem && record->IsFocused()
          ? int(controller.IncSearchingText().size())
          : 0;
  // 6. The value, converted for drawing, laid out in the content bounds.
  if (!FEditViewInfo || FEditViewInfoProperties != FProperties) {
    // The edit view info is reused between calculations and made anew only when the item returns
    // other properties for the record, since it belongs to the properties that created it.
    FEditViewInfo = FProperties->CreateViewInfo();
    FEditViewInfoProperties = FProperties;
  }
  CalculateEditViewInfo({-1, -1}, false);
  // 7. The cell's text is the editor's text.
  FText = FEditViewInfo->Text;
}

void TmzGridTableDataCellViewInfo::CalculateEditViewInfo(TPoint AMousePos, bool AInvalidate) {
  TmzCustomGridRecord* record = Record();
  if (!FItem || !record || !FProperties || !FEditViewInfo) return;
  std::unique_ptr<TmzCustomEditViewInfo> previous;
  if (AInvalidate) {
    // The layout below overwrites FEditViewInfo in place, so the shown state is copied first for
    // the comparison at the end.
    previous = FProperties->CreateViewInfo();
    previous->Assign(*FEditViewInfo);
  }
  TmzCustomEditViewData& viewData = FItem->EditViewData(*FProperties);
  TmzCanvas& canvas = MeasureCanvas();
  // Layout and value conversion both come before the adjustments below, which change the resulting
  // text rectangle and flags.
  viewData.CalculateViewInfo(canvas, EditorAreaBounds(), AMousePos, mbLeft, {}, *FEditViewInfo, AInvalidate);
  viewData.EditValueToDrawValue(canvas, record->Value(FItem), *FEditViewInfo);
  FEditViewInfo->Transparent = RecordViewInfo()->RecordsViewInfo()->ContentBitmap() != nullptr;
  // 3. Wrapping and ellipsis.
  TmzCustomGridTableView* view = TableView();
  TmzTextFlags& flags = FEditViewInfo->TextFlags;
  if (MultiLine()) flags = (flags & ~tfSingleLine) | tfWordBreak;
  if (const int maxLines = MaxLineCount(); maxLines > 0 && !FEditViewInfo->Text.empty()) {
    // Lines past the limit are cut even where the cell is taller; what is kept starts at the top.
    if (FEditViewInfo->Font) canvas.Font().Assign(*FEditViewInfo->Font);
    // Both measurements use the canvas font, which is why the editor's font is assigned first. If
    // two lines measure 32 and the text needs 80 in a rectangle 100 high, the bottom moves to top
    // + 32. A text that fits the limit keeps its rectangle and vertical alignment.
    const int limit = LinesHeight(canvas, maxLines);
    TRect& text = FEditViewInfo->TextRect;
    TRect block{text.Left, text.Top, text.Right, text.Top};
    canvas.CalcTextRect(FEditViewInfo->Text, block, tfAlignLeft | tfAlignTop | tfWordBreak);
    if (block.Height() > limit && text.Height() > limit) {
      text.Bottom = text.Top + limit;
      flags = (flags & ~(tfAlignVCenter | tfAlignBottom)) | tfAlignTop;
    }
  }
  if (view->OptionsView().CellEndEllipsis())
    flags |= tfShowEndEllipsis;
  else
    flags &= ~tfShowEndEllipsis;
  // 5. The incremental search highlight in the IncSearch style's colours.
  if (viewData.IncSearchLength > 0) {
    TmzPaintParams incSearch;
    view->Styles().GetParams(TmzCustomGridTableViewStyles::vsIncSearch, nullptr, nullptr, incSearch);
    if (incSearch.Color != clDefault) FEditViewInfo->IncSearchColor = incSearch.Color;
    if (incSearch.TextColor != clDefault) FEditViewInfo->IncSearchTextColor = incSearch.TextColor;
  }
  // Repaints only when the two layouts differ, so pointer moves that change nothing cost no
  // painting.
  if (previous && !FEditViewInfo->GetUpdateRegion(*previous)->Empty()) Invalidate();
}

bool TmzGridTableDataCellViewInfo::MouseMove(TmzCustomGridHitTest* AHitTest, TShiftState AShift) {
  const bool result = TmzGridTableCellViewInfo::MouseMove(AHitTest, AShift);
  if (HasHotTrack() && AHitTest)
    CalculateEditViewInfo(IsHitTestOfCell(AHitTest) ? AHitTest->Pos() : TPoint{-1, -1}, true);
  return result;
}

void TmzGridTableDataCellViewInfo::StateChanged(TmzGridCellState APrevState) {
  TmzGridTableCellViewInfo::StateChanged(APrevState);
  // Once the cell is back to normal the pointer is no longer on it, so the layout is redone
  // without a pointer position.
  if (HasHotTrack() && State() == gcsNormal) CalculateEditViewInfo({-1, -1}, true);
}

int TmzGridTableDataCellViewInfo::CalculateHeight() {
  int height = 0;
  TmzCustomGridRecord* record = Record();
  TmzCustomEditProperties* properties = FItem && record ? FItem->GetPropertiesFor(record) : nullptr;
  if (properties) {
    TmzCanvas& canvas = MeasureCanvas();
    TableView()->Styles().GetDataCellParams(record, FItem, Params(), false, this);
    PrepareEditStyle();
    TmzCustomEditViewData& viewData = FItem->EditViewData(*properties);
    if (properties->SupportedOperations().Contains(esoSupportsAutoHeight)) {
      // The wrapped height depends on the text width, so the cell's width must be known by now;
      // with less than 1 to measure in, the one-line height below is used.
      const int width = TextAreaBounds().Width() + 2;
      if (width >= 1) {
        int measured = viewData.GetEditSize(canvas, record->Value(FItem), {width, 0}).cy;
        if (const int maxLines = MaxLineCount(); maxLines > 0 && measured > 0) {
          // One line with the editor's extent, and as many lines more as the limit allows.
          const int oneLine = viewData.GetEditSize(canvas, TVariant(), {0, 0}).cy;
          // The editor's extent around its text is one editor line less one text line. With 20 and
          // 16, and three lines measuring 48, the cap is 20 - 16 + 48 = 52, so a measured 84
          // becomes 52 and the cell height 54.
          measured = std::min(measured, oneLine - LinesHeight(canvas, 1) + LinesHeight(canvas, maxLines));
        }
        if (measured > 0) height = measured + 2;
      }
    }
    // Reached by editors without auto height and when nothing could be measured: an empty value
    // gives the height of one line.
    if (height == 0) {
      const int measured = viewData.GetEditSize(canvas, TVariant(), {0, 0}).cy;
      height = measured > 0 ? measured + 2 : 0;
    }
  }
  // The handler has the last word on the height and is also called when there are no properties,
  // with a height of 0.
  CallEvent(TableView()->OnGetCellHeight, TableView(), record, FItem, this, height);
  return height;
}

bool TmzGridTableDataCellViewInfo::HasHotTrack() const {
  if (!FItem || !Record()) return false;
  if (FItem->ShowsEditButtons(Record()->IsFocused())) return true;
  // FProperties is set by Calculate, so before the first calculation only the edit buttons can
  // make the cell hot-tracked.
  return FProperties && FProperties->SupportedOperations().Contains(esoAlwaysHotTracked) &&
         (TableView()->OptionsBehavior().ImmediateEditor() || IsFocused());
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridTableDataCellViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridTableDataCellPainter>(ACanvas, *this);
}

bool TmzGridTableDataCellViewInfo::CustomDraw(TmzCanvas& ACanvas) {
  bool done = false;
  TDestructionGuard guard(this);
  if (FItem) CallEvent(FItem->OnCustomDrawCell, TableView(), ACanvas, this, done);
  // The item's handler may destroy the cell, so the guard is tested before the view is reached
  // through it.
  if (!done && guard.Alive()) CallEvent(TableView()->OnCustomDrawCell, TableView(), ACanvas, this, done);
  return done;
}

TRect TmzGridTableDataCellViewInfo::EditBounds() const {
  TRect r = EditorAreaBounds();
  InflateRect(r, -1, -1);
  const TRect& area = TableView()->ViewInfo()->ClientBounds();
  // Only the right and bottom edges are cut to the client area. Content from 100 to 300 is inset
  // to 101 to 299, and a client area ending at 250 makes the right edge 250.
  r.Right = std::min(r.Right, area.Right);
  r.Bottom = std::min(r.Bottom, area.Bottom);
  return r;
}

bool TmzGridTableDataCellViewInfo::MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton,
                                             TShiftState AShift) {
  TmzCustomGridRecord* record = Record();
  if (!FItem || !record) return TmzGridTableCellViewInfo::MouseDown(AHitTest, AButton, AShift);
  TmzCustomGridTableView* view = TableView();
  TmzCustomGridTableController& controller = view->Controller();
  TmzGridEditingController& editing = controller.EditingController();
  // Taken before the press moves the focus: MouseUp uses it to tell a click on an already focused
  // cell from the click that focused it.
  FWasFocused = IsFocused();
  const TDestructionGuard guard(this);
  if (AShift.Contains(ssDouble)) {
    bool handled = false;
    CallEvent(view->OnCellDblClick, view, this, AButton, AShift, handled);
    if (handled || !guard.Alive()) return true;
  }
  TmzGridTableCellViewInfo::MouseDown(AHitTest, AButton, AShift);
  // When focusing makes the records and their cells anew, the press still focuses the clicked item.
  if (guard.Alive()) RecordViewInfo()->FocusRecordByPress(AButton, AShift, FItem);
  // Stops when the cell died, when it now belongs to another record, or when the record did not
  // take the focus.
  if (!guard.Alive() || Record() != record || !record->IsFocused()) return true;
  // Focusing the item may end an edit and make the card's cells anew, this one included: what the
  // rest needs is read first, and the view-level objects carry on.
  TmzCustomGridTableItem* item = FItem;
  const TPoint pos = AHitTest->Pos();
  const bool showsEditor = HasHotTrack() || view->OptionsBehavior().AlwaysShowEditor();
  if (editing.EditingItem() != item) {
    controller.SetFocusedItem(item);
    const bool plainLeft = AButton == mbLeft && !AShift.Contains(ssShift) && !AShift.Contains(ssCtrl);
    // The editor opens only for a left press without Shift or Ctrl, and only if the item really
    // took the focus.
    if (plainLeft && showsEditor && controller.FocusedItem() == item)
      editing.ShowEditByMouse(item, AShift, pos.X, pos.Y);
  }
  // MouseUp raises OnCellClick only for the pressed cell, so a press that opened the editor does
  // not register this one.
  if (guard.Alive() && editing.EditingItem() != item) controller.SetPressedCell(this);
  return true;
}

bool TmzGridTableDataCellViewInfo::MouseUp(TmzCustomGridHitTest* AHitTest, TMouseButton AButton,
                                           TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzGridTableCellViewInfo::MouseUp(AHitTest, AButton, AShift);
  if (!guard.Alive() || !FItem || AButton != mbLeft || AShift.Contains(ssShift) || AShift.Contains(ssCtrl))
    return true;
  TmzCustomGridTableView* view = TableView();
  TmzCustomGridTableController& controller = view->Controller();
  if (controller.PressedCell() == this) {
    // Cleared before the handler runs, because the handler may destroy this cell.
    controller.SetPressedCell(nullptr);
    bool handled = false;
    CallEvent(view->OnCellClick, view, this, AButton, AShift, handled);
    if (handled || !guard.Alive()) return true;
  }
  // The click that focused the cell and the clicks of a double click do not open the editor here.
  if (!IsFocused() || !FWasFocused || AShift.Contains(ssDouble) || controller.IsDoubleClick()) return true;
  if (view->OptionsBehavior().ImmediateEditor() && AHitTest)
    controller.EditingController().ShowEditByMouse(FItem, AShift, AHitTest->Pos().X, AHitTest->Pos().Y);
  else if (view->OptionsBehavior().ImmediateEditor())
    controller.EditingController().ShowEdit(FItem);
  else
    controller.EditingController().ShowEditDelayed(FItem);
  return true;
}

void TmzGridTableDataCellPainter::DrawContent() {
  TmzGridTableDataCellViewInfo& cell = Cell();
  const TmzPaintParams& params = cell.Params();
  TmzCustomEditViewInfo* editViewInfo = cell.EditViewInfo();
  // An opaque editor would paint over the bitmap, so it is filled only beneath a transparent one
  // or where there is no editor. The focus rectangle comes last to stay on top of the value.
  if (params.Bitmap && (!editViewInfo || editViewInfo->Transparent))
    Canvas().FillRect(cell.ContentBounds(), params.Bitmap);
  if (editViewInfo) editViewInfo->Paint(Canvas());
  DrawFocusRect();
}

void TmzGridTableDataCellPainter::DrawFocusRect() {
  TmzGridTableDataCellViewInfo& cell = Cell();
  TmzCustomGridTableView* view = cell.TableView();
  // No rectangle is drawn while the editor covers the cell or when InvertSelect is on.
  if (cell.IsFocused() && !view->OptionsSelection().InvertSelect() && !cell.IsEditing() &&
      view->OptionsView().FocusRect())
    view->Painter()->PaintFocusRect(cell.ContentBounds(), view->OptionsSelection().HideFocusRect());
}
