/*
 * Keeps an ordered list of items over a data controller and turns the controller's notifications
 * into record rebuilds, repaints and posted changes. FItems is the master list and gives each item
 * its index; FVisibleItems is derived from it and must be rebuilt when visibility or the order of
 * visible items changes. Notifications enter through UpdateControl of the data controller and are
 * sorted by type in DataControllerNotification. Focus changes take a second step: they are posted
 * with record indexes and finished later in RunFocusedRecordChange.
 */
#include "grid/table/mzGridCustomTableView.h"

#include <algorithm>

#include "data/mzDBDataController.h"
#include "data/mzDataNotifications.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridSite.h"
#include "grid/framework/mzGridViewInfoCache.h"
#include "grid/table/mzGridEditingController.h"
#include "grid/table/mzGridTableController.h"
#include "grid/table/mzGridTableFiltering.h"
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Accessible.h"

// --- Data controllers ----------------------------------------------------------------------------

template <class TBase>
TmzCustomGridTableView* TmzGridDataControllerOf<TBase>::GridView() const {
  // Null when the owner is not a record view, so the other methods test the result before using
  // it.
  return dynamic_cast<TmzCustomGridTableView*>(this->Owner());
}

template <class TBase>
int TmzGridDataControllerOf<TBase>::GetItemID(const TObject* AItem) const {
  auto* item = dynamic_cast<const TmzCustomGridTableItem*>(AItem);
  // The middle test matters: without it an item that has no view would match a controller that has
  // no view, as both pointers are null.
  return item && GridView() && item->GridView() == GridView() ? item->ID() : -1;
}

template <class TBase>
void TmzGridDataControllerOf<TBase>::UpdateControl(TmzUpdateControlInfo& AInfo) {
  // The view reacts before the base class handles the same notification. A view in destruction is
  // skipped, but the base still runs.
  if (TmzCustomGridTableView* view = GridView(); view && !view->IsDestroying())
    view->DataControllerNotification(AInfo);
  TBase::UpdateControl(AInfo);
}

template <class TBase>
std::string TmzGridDataControllerOf<TBase>::GetDisplayText(int ARecordIndex, int AItemIndex) {
  if (auto* item = dynamic_cast<TmzCustomGridTableItem*>(this->GetItem(AItemIndex)))
    return item->GetDataText(ARecordIndex);
  return TBase::GetDisplayText(ARecordIndex, AItemIndex);
}

template <class TBase>
std::string TmzGridDataControllerOf<TBase>::GetFilterItemCaption(int AItemIndex) {
  if (auto* item = dynamic_cast<TmzCustomGridTableItem*>(this->GetItem(AItemIndex))) return item->Caption();
  return TBase::GetFilterItemCaption(AItemIndex);
}

template <class TBase>
bool TmzGridDataControllerOf<TBase>::ItemSortsByDisplayText(TObject* AItem, bool ADefault) {
  if (auto* item = dynamic_cast<TmzCustomGridTableItem*>(AItem)) return item->SortsByDisplayText(ADefault);
  return TBase::ItemSortsByDisplayText(AItem, ADefault);
}

template <class TBase>
bool TmzGridDataControllerOf<TBase>::CanFocusRecord(int ARecordIndex) {
  TmzCustomGridTableView* view = GridView();
  // Asking the view makes a record object, so only when someone listens.
  if (!view || !view->OnCanFocusRecord) return TBase::CanFocusRecord(ARecordIndex);
  // With a handler assigned, the view's answer replaces the base rule. The lookup can yield null,
  // which then reaches the handler as its record.
  return view->CanFocusRecord(view->ViewData().GetRecordByRecordIndex(ARecordIndex));
}

template <class TBase>
void TmzGridDataControllerOf<TBase>::FilterChanged() {
  // The base goes first, so the view reacts to criteria already applied.
  TBase::FilterChanged();
  if (this->IsLoading() || this->IsDestroying()) return;
  if (TmzCustomGridTableView* view = GridView()) view->FilterChanged();
}

template <class TBase>
std::unique_ptr<TmzGridItemDataBinding> TmzGridDataControllerOf<TBase>::CreateItemDataBinding(
    TmzCustomGridTableItem* AItem) {
  return MakeObject<TmzGridItemDataBinding>(AItem);
}

template <class TBase>
std::unique_ptr<TmzCustomEditDefaultValuesProvider> TmzGridDataControllerOf<TBase>::CreateDefaultValuesProvider(
    TmzGridItemDataBinding*) {
  return nullptr;
}

// The template's methods are defined in this source file, so a further base class needs its own
// instantiation here or it will not link.
template class TmzGridDataControllerOf<TmzDataController>;
template class TmzGridDataControllerOf<TmzDBDataController>;

// --- View ----------------------------------------------------------------------------------------

TmzCustomGridTableView::TmzCustomGridTableView(TComponent* AOwner) : TmzCustomGridView(AOwner) {}

TmzCustomGridTableView::TmzCustomGridTableView(TComponent* AOwner, TmzControl* AControl)
    : TmzCustomGridView(AOwner, AControl) {}

TmzCustomGridTableView::~TmzCustomGridTableView() {
  // The form owns the items; they stay, without a view.
  for (TmzCustomGridTableItem* item : FItems) {
    // Fields are set directly because RemoveItem would erase from FItems while this loop iterates
    // over it, and would also call into the controller and options.
    item->SetIndexField(-1);
    item->SetVisibleIndexField(-1);
    item->LeaveView();
  }
  FItems.clear();
  FVisibleItems.clear();
}

void TmzCustomGridTableView::AfterConstruction() {
  TmzCustomGridView::AfterConstruction();
  // Runs here and not in the constructor, where a virtual call would miss a derived class's
  // override. OptionsCustomize dereferences this pointer, so it must not be called earlier.
  FOptionsCustomize = CreateOptionsCustomize();
}

TmzCustomGridTableController& TmzCustomGridTableView::Controller() const {
  // The cast is unchecked, here and in the accessors below: an override of the matching Create
  // hook must return a descendant of the class named in the cast.
  return static_cast<TmzCustomGridTableController&>(*TmzCustomGridView::Controller());
}

TmzCustomGridTableViewData& TmzCustomGridTableView::ViewData() const {
  return static_cast<TmzCustomGridTableViewData&>(*TmzCustomGridView::ViewData());
}

TmzCustomGridTableOptionsBehavior& TmzCustomGridTableView::OptionsBehavior() const {
  return static_cast<TmzCustomGridTableOptionsBehavior&>(*TmzCustomGridView::OptionsBehavior());
}

TmzCustomGridTableOptionsData& TmzCustomGridTableView::OptionsData() const {
  return static_cast<TmzCustomGridTableOptionsData&>(*TmzCustomGridView::OptionsData());
}

TmzCustomGridTableOptionsSelection& TmzCustomGridTableView::OptionsSelection() const {
  return static_cast<TmzCustomGridTableOptionsSelection&>(*TmzCustomGridView::OptionsSelection());
}

TmzCustomGridTableOptionsView& TmzCustomGridTableView::OptionsView() const {
  return static_cast<TmzCustomGridTableOptionsView&>(*TmzCustomGridView::OptionsView());
}

TmzCustomGridTableViewStyles& TmzCustomGridTableView::Styles() const {
  return static_cast<TmzCustomGridTableViewStyles&>(*TmzCustomGridView::Styles());
}

TmzCustomGridTableBackgroundBitmaps& TmzCustomGridTableView::BackgroundBitmaps() const {
  return static_cast<TmzCustomGridTableBackgroundBitmaps&>(*TmzCustomGridView::BackgroundBitmaps());
}

std::unique_ptr<TmzCustomGridController> TmzCustomGridTableView::CreateController() {
  return MakeObject<TmzCustomGridTableController>(this);
}

std::unique_ptr<TmzCustomDataController> TmzCustomGridTableView::CreateDataController() {
  return MakeObject<TmzGridDataController>(this);
}

std::unique_ptr<TmzCustomGridViewData> TmzCustomGridTableView::CreateViewData() {
  return MakeObject<TmzCustomGridTableViewData>(this);
}

std::unique_ptr<TmzCustomGridOptionsBehavior> TmzCustomGridTableView::CreateOptionsBehavior() {
  return MakeObject<TmzCustomGridTableOptionsBehavior>(this);
}

std::unique_ptr<TmzCustomGridOptions> TmzCustomGridTableView::CreateOptionsData() {
  return MakeObject<TmzCustomGridTableOptionsData>(this);
}

std::unique_ptr<TmzCustomGridOptions> TmzCustomGridTableView::CreateOptionsSelection() {
  return MakeObject<TmzCustomGridTableOptionsSelection>(this);
}

std::unique_ptr<TmzCustomGridOptions> TmzCustomGridTableView::CreateOptionsView() {
  return MakeObject<TmzCustomGridTableOptionsView>(this);
}

std::unique_ptr<TmzCustomGridStyles> TmzCustomGridTableView::CreateStyles() {
  return MakeObject<TmzCustomGridTableViewStyles>(this);
}

std::unique_ptr<TmzCustomGridBackgroundBitmaps> TmzCustomGridTableView::CreateBackgroundBitmaps() {
  return MakeObject<TmzCustomGridTableBackgroundBitmaps>(this);
}

std::unique_ptr<TmzCustomGridTableOptionsCustomize> TmzCustomGridTableView::CreateOptionsCustomize() {
  return MakeObject<TmzCustomGridTableOptionsCustomize>(this);
}

// Makes the item without adding it; CreateItem does both.
TmzCustomGridTableItem* TmzCustomGridTableView::CreateItemInstance(TComponent* AOwner) {
  return TComponent::Create<TmzCustomGridTableItem>(AOwner);
}

TmzLookAndFeelPainterClass TmzCustomGridTableView::LookAndFeelPainter() const {
  return Control() ? Control()->LookAndFeel().Painter() : TmzStandardLookAndFeelPainter::Instance();
}

// --- Items

ImzGridDataController* TmzCustomGridTableView::GridDataController() const {
  // A cast across to the interface, so a data controller that does not implement it gives null.
  return dynamic_cast<ImzGridDataController*>(DataController());
}

TmzCustomGridTableItem* TmzCustomGridTableView::FindItemByID(int AID) const {
  // IDs do not follow list positions once items are moved or removed, hence the scan.
  for (TmzCustomGridTableItem* item : FItems)
    if (item->ID() == AID) return item;
  return nullptr;
}

TmzCustomGridTableItem* TmzCustomGridTableView::CreateItem() {
  TmzCustomGridTableItem* item = CreateItemInstance(Owner());
  AddItem(item);
  return item;
}

void TmzCustomGridTableView::RenumberItems() {
  // Restores the rule that an item's index equals its position in FItems; needed after each
  // insertion or erasure, as MoveItem erases by that index.
  for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->SetIndexField(int(i));
}

void TmzCustomGridTableView::AddItem(TmzCustomGridTableItem* AItem) {
  if (!AItem || AItem->GridView() == this) return;
  // An item belongs to one view at a time: the old view gives up its field and ID before this one
  // takes it.
  if (AItem->GridView()) AItem->GridView()->RemoveItem(AItem);
  FItems.push_back(AItem);
  RenumberItems();
  // Takes the lowest free ID: used flags {true, false, true} give 1, while {true, true} give 2 and
  // grow the list. The ID is computed before push_back, which may invalidate the iterator.
  auto freeID = std::find(FUsedIDs.begin(), FUsedIDs.end(), false);
  const int id = int(freeID - FUsedIDs.begin());
  if (freeID == FUsedIDs.end())
    FUsedIDs.push_back(true);
  else
    *freeID = true;
  DataController()->CreateItemField(AItem);
  AItem->JoinView(this, id);
  // Joining shows the item, whatever it was before.
  AItem->SetVisibleField(false);
  AItem->SetVisible(true);
}

void TmzCustomGridTableView::RemoveItem(TmzCustomGridTableItem* AItem) {
  if (!AItem || AItem->GridView() != this) return;
  // The steps below run as one update, so the half-removed state between them is not acted on
  // separately.
  UpdateLocked(*this, [&] {
    // The controller and the options hold plain pointers to the item; both are dropped before it
    // leaves.
    if (Controller().IncSearchingItem() == AItem) Controller().CancelIncSearching();
    if (OptionsBehavior().IncSearchItem() == AItem) OptionsBehavior().SetIncSearchItem(nullptr);
    // Hidden while still listed and still owning its field, so reactions to the hiding find the
    // item intact.
    AItem->SetVisible(false);
    FItems.erase(std::find(FItems.begin(), FItems.end(), AItem));
    AItem->SetIndexField(-1);
    RenumberItems();
    DataController()->DestroyItemField(AItem);
  });
  // Frees the ID for the next AddItem. This is done while the item still belongs to the view.
  if (AItem->ID() >= 0 && AItem->ID() < int(FUsedIDs.size())) FUsedIDs[size_t(AItem->ID())] = false;
  AItem->LeaveView();
}

void TmzCustomGridTableView::MoveItem(TmzCustomGridTableItem* AItem, int ANewIndex) {
  if (!AItem || AItem->GridView() != this) return;
  // The item is known to be in this view, so ItemCount is at least 1 and the clamp range is valid.
  ANewIndex = std::clamp(ANewIndex, 0, ItemCount() - 1);
  const int oldIndex = AItem->Index();
  if (oldIndex == ANewIndex) return;
  // ANewIndex is the final position, counted after the erasure: moving A to 2 in A B C D gives B C
  // A D.
  FItems.erase(FItems.begin() + oldIndex);
  FItems.insert(FItems.begin() + ANewIndex, AItem);
  RenumberItems();
  // Moving a hidden item leaves the order of the visible ones as it was.
  if (AItem->Visible()) RefreshVisibleItems();
  // Repeats the move among the data controller's fields, with the same two indexes, to keep both
  // orders in step.
  DataController()->ChangeFieldIndex(oldIndex, ANewIndex);
  AItem->Changed(chLayout);
}

void TmzCustomGridTableView::RefreshVisibleItems() {
  FVisibleItems.clear();
  for (TmzCustomGridTableItem* item : FItems) {
    // The size is read before the item is appended, so it is the item's own position: visible,
    // hidden, visible gives 0, -1, 1.
    item->SetVisibleIndexField(item->Visible() ? int(FVisibleItems.size()) : -1);
    if (item->Visible()) FVisibleItems.push_back(item);
  }
}

void TmzCustomGridTableView::ItemVisibilityChanged(TmzCustomGridTableItem* AItem, bool AVisible) {
  // A search or an editor on a hidden item is ended first, before the visible list changes.
  if (!AVisible && Controller().IncSearchingItem() == AItem) Controller().CancelIncSearching();
  if (!AVisible && Controller().EditingController().EditingItem() == AItem)
    Controller().EditingController().HideEdit(false);
  RefreshVisibleItems();
  AItem->Changed(chSize);
  if (AVisible) {
    // With no focused item, the item just shown is offered the focus; SetFocusedItem may still
    // refuse it.
    if (!Controller().FocusedItem()) Controller().SetFocusedItem(AItem);
  } else {
    // Must follow RefreshVisibleItems, so the search for another item to focus sees the new
    // visible list.
    Controller().ItemFocusingLost(AItem);
  }
}

// --- Records

bool TmzCustomGridTableView::CanFocusRecord(TmzCustomGridRecord* ARecord) {
  // Without a handler, or with one that leaves the flag alone, the record may be focused.
  bool allow = true;
  CallEvent(OnCanFocusRecord, this, ARecord, allow);
  return allow;
}

bool TmzCustomGridTableView::ControlHasFocus() const { return IsControlFocused(); }

bool TmzCustomGridTableView::ShowsRecordSelected(TmzCustomGridRecord* ARecord) const {
  if (!ARecord) return false;
  // A drop target counts as selected whatever the selection, focus or MultiSelect say.
  if (ARecord == Controller().DropTargetRecord()) return true;
  return ARecord->Selected() && (IsFocused() || OptionsSelection().MultiSelect());
}

bool TmzCustomGridTableView::SelectionIsActive(TmzCustomGridRecord* ARecord) const {
  return ControlHasFocus() || (ARecord && ARecord == Controller().DropTargetRecord());
}

// Narrows record selection down to one cell. Take a selected, focused record in a focused control,
// without MultiSelect, whose focused item is A and other item is B. With InvertSelect on, B is
// drawn selected and A is not; with it off, A is and B is not. MultiSelect with InvertSelect off
// selects both, but a cell being edited is left out.
bool TmzCustomGridTableView::DrawsSelected(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                           TmzGridTableDataCellViewInfo* ACell) const {
  if (ACell && !ACell->CanDrawSelected()) return false;
  if (!ShowsRecordSelected(ARecord)) return false;
  // A record whose cells cannot be focused skips the cell rules and is drawn selected as a whole.
  // ARecord is not null here, since ShowsRecordSelected refuses null.
  if (ARecord->CanFocusCells()) {
    const TmzCustomGridTableOptionsSelection& options = OptionsSelection();
    const bool focusedCell = ARecord->IsFocused() && AItem == Controller().FocusedItem();
    if (options.InvertSelect()) {
      if (focusedCell) return false;
    } else {
      if (!options.MultiSelect() && !focusedCell) return false;
      if (focusedCell && Controller().EditingController().EditingItem() == AItem) return false;
    }
  }
  // HideSelection matters just while the control lacks the input focus.
  return ControlHasFocus() || !OptionsSelection().HideSelection();
}

// --- Reactions to the data controller

void TmzCustomGridTableView::DataControllerNotification(TmzUpdateControlInfo& AInfo) {
  // Data and layout changes both lead to a full rebuild of the records. An info of a type not
  // tested in this chain is ignored by the view.
  if (dynamic_cast<TmzDataChangedInfo*>(&AInfo) || dynamic_cast<TmzLayoutChangedInfo*>(&AInfo)) {
    DataChanged();
  } else if (auto* record = dynamic_cast<TmzUpdateRecordInfo*>(&AInfo)) {
    RecordChanged(record->RecordIndex);
  } else if (auto* focus = dynamic_cast<TmzFocusedRecordChangedInfo*>(&AInfo)) {
    FocusedRecordChanged(focus->PrevFocusedRecordIndex, focus->FocusedRecordIndex,
                         focus->NewItemRowFocusingChanged);
  } else if (dynamic_cast<TmzSelectionChangedInfo*>(&AInfo)) {
    SelectionChanged();
  } else if (dynamic_cast<TmzSearchChangedInfo*>(&AInfo)) {
    if (TmzCustomGridRecord* focused = Controller().FocusedRecord()) focused->Invalidate();
  }
}

void TmzCustomGridTableView::FilterChanged() {
  if (IsDestroying()) return;
  // Views without item filtering return null here and just have their size recalculated.
  if (TmzCustomGridTableFiltering* filtering = TableFiltering()) filtering->UpdateVisibleMRUItems();
  SizeChanged();
}

void TmzCustomGridTableView::DataChanged() {
  const int count = DataController()->RowCount();
  if (RecordSizeCache()) RecordSizeCache()->SetCount(count);
  // Must come before RecreateRecords, which frees the old records; the drop target pointer would
  // otherwise dangle.
  Controller().RecordsRecreated();
  ViewData().RecreateRecords(count);
  // A view can exist without a grid, and then there is nobody to notify.
  if (TmzCustomGrid* grid = Grid()) grid->SendNotification(gnkDataChanged, this);
}

void TmzCustomGridTableView::RecordChanged(int ARecordIndex) {
  ViewData().AssignEditingRecord();
  // Picks the cheapest sufficient reaction: a size change if data affects the size, a repaint if
  // the record has an object, otherwise a new layout.
  if (SizeDependsOnData()) {
    SizeChanged(false, false);
  } else if (TmzCustomGridRecord* record = ViewData().GetRecordByRecordIndex(ARecordIndex)) {
    record->Invalidate();
  } else {
    LayoutChanged(true);
  }
}

void TmzCustomGridTableView::FocusedRecordChanged(int APrevFocusedRecordIndex, int AFocusedRecordIndex,
                                                  bool ANewItemRecordFocusingChanged) {
  // The editor is closed at once, not with the posted change, so it does not stay open over a
  // record that has lost the focus.
  if (Controller().EditingController().IsEditing()) Controller().EditingController().HideEdit(true);
  // Carries indexes instead of record pointers, so records recreated before the change runs do not
  // leave it with dangling ones.
  PostChange(MakeObject<TmzGridFocusedRecordChange>(this, APrevFocusedRecordIndex, AFocusedRecordIndex,
                                                    ANewItemRecordFocusingChanged));
}

// Repaints the whole view, as no particular record is passed along.
void TmzCustomGridTableView::SelectionChanged() { Invalidate(); }

void TmzCustomGridTableView::RunRecordChange(TmzCustomGridRecord* ARecord, int, TmzCustomGridTableItem* AItem) {
  TmzCustomGridRecordViewInfo* viewInfo = ARecord ? ARecord->ViewInfo() : nullptr;
  // A record without view info is not on screen, so there is nothing to recalculate.
  if (!viewInfo) return;
  for (int i = 0; i < viewInfo->CellCount(); ++i) {
    TmzGridTableDataCellViewInfo* cell = viewInfo->Cells(i);
    if (AItem && cell->Item() != AItem) continue;
    // Recalculates within the present bounds, so the cell keeps its place and size.
    cell->Calculate(cell->Bounds());
    InvalidateRect(cell->Bounds());
  }
}

void TmzCustomGridTableView::RunFocusedRecordChange(int APrevFocusedRecordIndex, int AFocusedRecordIndex,
                                                    bool ANewItemRecordFocusingChanged) {
  // Either lookup may give null, for example when no record was focused before; the loop skips it
  // and the event passes it on.
  TmzCustomGridRecord* previous = ViewData().GetRecordByRecordIndex(APrevFocusedRecordIndex);
  TmzCustomGridRecord* focused = ViewData().GetRecordByRecordIndex(AFocusedRecordIndex);
  for (TmzCustomGridRecord* record : {previous, focused})
    if (record) RunRecordChange(record, record->RecordIndex(), nullptr);
  // A handler may destroy the view. Once the guard reports that, no member may be touched, so the
  // method returns at once.
  TDestructionGuard guard(this);
  CallEvent(OnFocusedRecordChanged, this, previous, focused, ANewItemRecordFocusingChanged);
  if (!guard.Alive()) return;
  // Runs after the event, so the edit state follows whatever focus the handler has left.
  Controller().UpdateEditState();
  NotifyAccessibleFocus(Site());
}
