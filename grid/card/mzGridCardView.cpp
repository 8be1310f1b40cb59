#include "grid/card/mzGridCardView.h"

#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/table/mzGridTableController.h"
#include "lookandfeel/mzLookAndFeelPainters.h"

namespace {

TmzGridCardView* CardViewOf(TmzCustomGridTableView* AView) { return dynamic_cast<TmzGridCardView*>(AView); }

}  // namespace

// --- Row options and styles ----------------------------------------------------------------------

void TmzGridCardViewRowOptions::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzGridCardViewRowOptions*>(&ASource))
    SetShowCaption(source->ShowCaption());
  TmzCustomGridTableItemOptions::Assign(ASource);
}

TmzGridCardViewRow* TmzGridCardViewRowStyles::Row() const { return static_cast<TmzGridCardViewRow*>(Item()); }

void TmzGridCardViewRowStyles::GetCaptionParams(TmzCustomGridRecord* ARecord, TmzPaintParams& AParams) const {
  TmzCustomStyle* style = nullptr;
  if (FOnGetCaptionStyle) CallEvent(FOnGetCaptionStyle, Item()->GridView(), ARecord, Item(), style);
  GetParams(isCaption, ARecord, style, AParams);
}

void TmzGridCardViewRowStyles::GetCaptionRowParams(TmzCustomGridRecord* ARecord, TmzPaintParams& AParams) const {
  TmzCustomStyle* style = nullptr;
  if (FOnGetCaptionRowStyle) CallEvent(FOnGetCaptionRowStyle, Item()->GridView(), ARecord, Item(), style);
  GetParams(isCaptionRow, ARecord, style, AParams);
}

void TmzGridCardViewRowStyles::SetOnGetCaptionRowStyle(TmzGridGetCellStyleEvent AValue) {
  FOnGetCaptionRowStyle = std::move(AValue);
  Item()->Changed(chProperty);
}

void TmzGridCardViewRowStyles::SetOnGetCaptionStyle(TmzGridGetCellStyleEvent AValue) {
  FOnGetCaptionStyle = std::move(AValue);
  Item()->Changed(chProperty);
}

void TmzGridCardViewRowStyles::GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const {
  TmzGridCardView* view = Row()->CardView();
  if (view && (AIndex == isCaption || AIndex == isCaptionRow)) {
    TmzStyles::GetDefaultParams(AIndex, AData, AParams);
    if (AIndex == isCaption)
      view->Styles().GetRowCaptionParams(GridRecordOfStyleData(AData), Item(), AParams);
    else
      view->Styles().GetCaptionRowParams(GridRecordOfStyleData(AData), Item(), AParams);
    return;
  }
  TmzCustomGridTableItemStyles::GetDefaultParams(AIndex, AData, AParams);
}

// --- Row -----------------------------------------------------------------------------------------

TmzGridCardView* TmzGridCardViewRow::CardView() const { return CardViewOf(GridView()); }

std::unique_ptr<TmzCustomGridTableItemOptions> TmzGridCardViewRow::CreateOptions() {
  return MakeObject<TmzGridCardViewRowOptions>(this);
}

std::unique_ptr<TmzCustomGridTableItemStyles> TmzGridCardViewRow::CreateStyles() {
  return MakeObject<TmzGridCardViewRowStyles>(this);
}

void TmzGridCardViewRow::SetKind(TmzGridCardViewRowKind AValue) {
  if (FKind == AValue) return;
  FKind = AValue;
  if (!Visible()) {
    Changed(chProperty);
    return;
  }
  if (GridView() && !CanFocus(GridView()->Controller().FocusedRecord()))
    GridView()->Controller().ItemFocusingLost(this);
  Changed(chSize);
}

void TmzGridCardViewRow::SetCaptionAlignmentHorz(TAlignment AValue) {
  if (FCaptionAlignmentHorz == AValue) return;
  FCaptionAlignmentHorz = AValue;
  FCaptionAlignmentHorzAssigned = true;
  Changed(chLayout);
}

void TmzGridCardViewRow::SetCaptionAlignmentVert(TmzAlignmentVert AValue) {
  if (FCaptionAlignmentVert == AValue) return;
  FCaptionAlignmentVert = AValue;
  FCaptionAlignmentVertAssigned = true;
  Changed(chLayout);
}

std::string TmzGridCardViewRow::CaptionWithSeparator() const {
  std::string text = Caption();
  if (TmzGridCardView* view = CardView(); view && view->OptionsView().CaptionSeparator() != '\0')
    text += view->OptionsView().CaptionSeparator();
  return text;
}

void TmzGridCardViewRow::AdjustRowHeight(int& AHeight) const {
  if (!IsExpandableRow()) return;
  const int size = GridView()->LookAndFeelPainter()->GetGroupExpandButtonSize();
  if (AHeight < size) AHeight = size;
}

bool TmzGridCardViewRow::IsExpandableRow() const {
  TmzGridCardView* view = CardView();
  return view && view->OptionsCustomize().CardExpanding() && FKind == rkCaption && view->FirstCaptionRow() == this;
}

bool TmzGridCardViewRow::IsVisibleInCard(TmzGridCard* ACard) const {
  if (!Visible()) return false;
  if (FKind == rkCaption) return true;
  if (!ACard || !ACard->IsExpanded()) return false;
  if (CardView()->OptionsView().EmptyRows()) return true;
  return !ACard->Value(this).IsNull();
}

bool TmzGridCardViewRow::CanFocus(TmzCustomGridRecord* ARecord) const {
  if (!TmzCustomGridTableItem::CanFocus(ARecord) || FKind != rkData) return false;
  auto* card = dynamic_cast<TmzGridCard*>(ARecord);
  return !card || IsVisibleInCard(card);
}

int TmzGridCardViewRow::DefaultWidth() const { return DataBinding() ? DataBinding()->DefaultWidth(false) : 0; }

// --- Cards ---------------------------------------------------------------------------------------

TmzGridCardView* TmzGridCard::CardView() const { return static_cast<TmzGridCardView*>(GridView()); }

bool TmzGridCard::CanExpand() const { return CardView()->OptionsCustomize().CardExpanding(); }

void TmzGridCard::Collapse(bool) {
  if (!FExpanded) return;
  if (IsFocused()) CardView()->Controller().SetFocusedItem(nullptr);
  FExpanded = false;
  CardView()->SizeChanged(false);
}

void TmzGridCard::Expand(bool) {
  if (FExpanded) return;
  FExpanded = true;
  CardView()->SizeChanged(false);
}

std::unique_ptr<TmzCustomGridRecord> TmzGridCardViewViewData::CreateRecord(int AIndex,
                                                                           const TmzRowInfo& ARowInfo) {
  return std::make_unique<TmzGridCard>(this, AIndex, ARowInfo);
}

// --- Options -------------------------------------------------------------------------------------

void TmzGridCardViewOptionsView::SetCardWidth(int AValue) {
  SetOption(FCardWidth, AValue < 40 ? 40 : AValue, chSize);
}

void TmzGridCardViewOptionsView::SetEmptyRows(bool AValue) {
  if (FEmptyRows == AValue) return;
  if (!AValue) static_cast<TmzCustomGridTableView*>(GridView())->Controller().SetFocusedItem(nullptr);
  SetOption(FEmptyRows, AValue, chSize);
}

void TmzGridCardViewOptionsView::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzGridCardViewOptionsView*>(&ASource)) {
    SetCaptionSeparator(source->CaptionSeparator());
    SetCaptionWidth(source->CaptionWidth());
    SetCardBorderWidth(source->CardBorderWidth());
    SetCardExpandButtonAlignment(source->CardExpandButtonAlignment());
    SetCardWidth(source->CardWidth());
    SetEmptyRows(source->EmptyRows());
    SetSeparatorColor(source->SeparatorColor());
    SetSeparatorWidth(source->SeparatorWidth());
  }
  TmzCustomGridTableOptionsView::Assign(ASource);
}

TmzGridCardViewOptionsBehavior::TmzGridCardViewOptionsBehavior(TmzCustomGridView* AGridView)
    : TmzCustomGridTableOptionsBehavior(AGridView) {
  SetFocusCellOnCycle(true);
}

void TmzGridCardViewOptionsBehavior::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzGridCardViewOptionsBehavior*>(&ASource))
    SetRowCaptionHints(source->RowCaptionHints());
  TmzCustomGridTableOptionsBehavior::Assign(ASource);
}

TmzGridCardViewOptionsCustomize::TmzGridCardViewOptionsCustomize(TmzCustomGridView* AGridView)
    : TmzCustomGridTableOptionsCustomize(AGridView) {
  FItemMoving = false;
}

void TmzGridCardViewOptionsCustomize::SetCardExpanding(bool AValue) {
  if (FCardExpanding == AValue) return;
  if (AValue) static_cast<TmzCustomGridTableView*>(GridView())->Controller().SetFocusedItem(nullptr);
  SetOption(FCardExpanding, AValue, chSize);
}

void TmzGridCardViewOptionsCustomize::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzGridCardViewOptionsCustomize*>(&ASource)) {
    SetCardExpanding(source->CardExpanding());
    SetCardSizing(source->CardSizing());
  }
  TmzCustomGridTableOptionsCustomize::Assign(ASource);
}

void TmzGridCardViewFiltering::Assign(const TPersistent& ASource) {
  auto* source = dynamic_cast<const TmzGridCardViewFiltering*>(&ASource);
  if (!source) return TmzCustomGridTableOptions::Assign(ASource);
  SetMRUItemsList(source->MRUItemsList());
  SetMRUItemsListCount(source->MRUItemsListCount());
  SetRowMRUItemsList(source->RowMRUItemsList());
  SetRowMRUItemsListCount(source->RowMRUItemsListCount());
  SetRowPopupDropDownWidth(source->RowPopupDropDownWidth());
  SetRowPopupMaxDropDownItemCount(source->RowPopupMaxDropDownItemCount());
}

// --- Bitmaps and styles --------------------------------------------------------------------------

int TmzGridCardViewBackgroundBitmaps::GetBitmapStyleIndex(int AIndex) const {
  switch (AIndex) {
    case bbCaptionRow:
      return TmzGridCardViewStyles::vsCaptionRow;
    case bbCardBorder:
      return TmzGridCardViewStyles::vsCardBorder;
    case bbRowCaption:
      return TmzGridCardViewStyles::vsRowCaption;
    default:
      return TmzCustomGridTableBackgroundBitmaps::GetBitmapStyleIndex(AIndex);
  }
}

TBitmap* TmzGridCardViewBackgroundBitmaps::GetCardBitmap(int AIndex) const {
  TBitmap* bitmap = GetBitmap(AIndex);
  if (!bitmap && AIndex == bbRowCaption) bitmap = GetBitmap(bbContent);
  return bitmap;
}

TmzGridCardView* TmzGridCardViewStyles::CardView() const { return static_cast<TmzGridCardView*>(GridView()); }

std::span<const TmzStyleSlotProperty> TmzGridCardViewStyles::SlotProperties() const {
  static const TmzStyleSlotProperty properties[] = {
      {"Background", vsBackground}, {"Content", vsContent},      {"ContentEven", vsContentEven},
      {"ContentOdd", vsContentOdd}, {"FilterBox", vsFilterBox},  {"Inactive", vsInactive},
      {"IncSearch", vsIncSearch},   {"Selection", vsSelection},  {"CaptionRow", vsCaptionRow},
      {"CardBorder", vsCardBorder}, {"RowCaption", vsRowCaption}};
  return properties;
}

void TmzGridCardViewStyles::Assign(const TPersistent& ASource) {
  TmzCustomGridTableViewStyles::Assign(ASource);
  auto* source = dynamic_cast<const TmzGridCardViewStyles*>(&ASource);
  if (!source) return;
  for (int slot : {vsCaptionRow, vsCardBorder, vsRowCaption}) SetSlotStyle(slot, source->GetSlotStyle(slot));
  FOnGetCaptionRowStyle = source->FOnGetCaptionRowStyle;
  FOnGetCardBorderStyle = source->FOnGetCardBorderStyle;
  FOnGetRowCaptionStyle = source->FOnGetRowCaptionStyle;
}

void TmzGridCardViewStyles::GetCellSlotParams(int ASlot, const TmzGridGetCellStyleEvent& AEvent,
                                              TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                              TmzPaintParams& AParams) const {
  TmzCustomStyle* style = nullptr;
  if (AEvent) CallEvent(AEvent, GridView(), ARecord, AItem, style);
  const TmzGridDataCellPos pos{ARecord, AItem};
  GetParams(ASlot, &pos, style, AParams);
}

void TmzGridCardViewStyles::GetCaptionRowParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                                TmzPaintParams& AParams) const {
  GetCellSlotParams(vsCaptionRow, FOnGetCaptionRowStyle, ARecord, AItem, AParams);
}

void TmzGridCardViewStyles::GetCardBorderParams(TmzCustomGridRecord* ARecord, TmzPaintParams& AParams) const {
  TmzCustomStyle* style = nullptr;
  if (FOnGetCardBorderStyle) CallEvent(FOnGetCardBorderStyle, GridView(), ARecord, style);
  const TmzGridDataCellPos pos{ARecord, nullptr};
  GetParams(vsCardBorder, &pos, style, AParams);
}

void TmzGridCardViewStyles::GetRowCaptionParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                                TmzPaintParams& AParams) const {
  GetCellSlotParams(vsRowCaption, FOnGetRowCaptionStyle, ARecord, AItem, AParams);
}

void TmzGridCardViewStyles::GetDataCellContentParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                                     TmzPaintParams& AParams) const {
  if (auto* row = dynamic_cast<TmzGridCardViewRow*>(AItem); row && row->Kind() == rkCaption)
    row->Styles().GetCaptionRowParams(ARecord, AParams);
  else
    TmzCustomGridTableViewStyles::GetDataCellContentParams(ARecord, AItem, AParams);
}

bool TmzGridCardViewStyles::SelectionChangesParams(TmzCustomGridTableItem* AItem) const {
  auto* row = dynamic_cast<TmzGridCardViewRow*>(AItem);
  return row && row->Kind() == rkCaption;
}

void TmzGridCardViewStyles::GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const {
  if (AIndex < vsCaptionRow || !GridView())
    return TmzCustomGridTableViewStyles::GetDefaultParams(AIndex, AData, AParams);
  TmzCustomGridStyles::GetDefaultParams(AIndex, AData, AParams);
  auto* pos = static_cast<const TmzGridDataCellPos*>(AData);
  TmzCustomGridRecord* record = pos ? pos->Record : nullptr;
  TmzCustomGridTableItem* item = pos ? pos->Item : nullptr;
  switch (AIndex) {
    case vsCaptionRow: {
      TmzPaintParams content;
      GetDataCellContentParamsOfItem(record, item, content);
      const TmzLookAndFeelPainterClass painter = TableView()->LookAndFeelPainter();
      AParams.Font = content.Font;
      AParams.Color = painter->GetHeaderColor();
      AParams.TextColor = painter->GetHeaderTextColor();
      break;
    }
    case vsCardBorder:
      GetContentParams(record, nullptr, AParams);
      break;
    case vsRowCaption:
      GetDataCellContentParamsOfItem(record, item, AParams);
      break;
    default:
      break;
  }
}

void TmzGridCardViewStyles::GetDataCellContentParamsOfItem(TmzCustomGridRecord* ARecord,
                                                           TmzCustomGridTableItem* AItem,
                                                           TmzPaintParams& AParams) const {
  // The row's own content parameters, whatever its kind (a caption row's font comes from here).
  TmzCustomGridTableViewStyles::GetDataCellContentParams(ARecord, AItem, AParams);
}

void TmzGridCardViewStyles::SetOnGetCaptionRowStyle(TmzGridGetCellStyleEvent AValue) {
  FOnGetCaptionRowStyle = std::move(AValue);
  if (GridView()) GridView()->Changed(chProperty);
}

void TmzGridCardViewStyles::SetOnGetCardBorderStyle(TmzGridGetRecordStyleEvent AValue) {
  FOnGetCardBorderStyle = std::move(AValue);
  if (GridView()) GridView()->Changed(chProperty);
}

void TmzGridCardViewStyles::SetOnGetRowCaptionStyle(TmzGridGetCellStyleEvent AValue) {
  FOnGetRowCaptionStyle = std::move(AValue);
  if (GridView()) GridView()->Changed(chProperty);
}

std::unique_ptr<TmzCustomStyles> TmzGridCardViewStyleSheet::CreateStyles() {
  return MakeObject<TmzGridCardViewStyles>(this, nullptr);
}

// --- View ----------------------------------------------------------------------------------------

void TmzGridCardView::CreateOptions() {
  TmzCustomGridTableView::CreateOptions();
  FFiltering = CreateFiltering();
}

void TmzGridCardView::DestroyOptions() {
  FFiltering.reset();
  TmzCustomGridTableView::DestroyOptions();
}

std::unique_ptr<TmzCustomGridController> TmzGridCardView::CreateController() {
  return MakeObject<TmzGridCardViewController>(this);
}

void TmzGridCardView::LayoutDirectionChanged() {
  if (auto* controller = dynamic_cast<TmzGridCardViewController*>(TmzCustomGridView::Controller()))
    controller->LayoutDirectionChanged();
}

std::unique_ptr<TmzCustomGridViewData> TmzGridCardView::CreateViewData() {
  return MakeObject<TmzGridCardViewViewData>(this);
}

std::unique_ptr<TmzCustomGridViewInfo> TmzGridCardView::CreateViewInfo() {
  return MakeObject<TmzGridCardViewViewInfo>(this);
}

std::unique_ptr<TmzCustomGridPainter> TmzGridCardView::CreatePainter() {
  return MakeObject<TmzGridCardViewPainter>(this);
}

std::unique_ptr<TmzCustomGridViewInfoCache> TmzGridCardView::CreateRecordSizeCache() {
  return MakeObject<TmzGridCardViewInfoCache>(this);
}

std::unique_ptr<TmzCustomGridBackgroundBitmaps> TmzGridCardView::CreateBackgroundBitmaps() {
  return MakeObject<TmzGridCardViewBackgroundBitmaps>(this);
}

std::unique_ptr<TmzCustomGridOptionsBehavior> TmzGridCardView::CreateOptionsBehavior() {
  return MakeObject<TmzGridCardViewOptionsBehavior>(this);
}

std::unique_ptr<TmzCustomGridOptions> TmzGridCardView::CreateOptionsData() {
  return MakeObject<TmzGridCardViewOptionsData>(this);
}

std::unique_ptr<TmzCustomGridOptions> TmzGridCardView::CreateOptionsSelection() {
  return MakeObject<TmzGridCardViewOptionsSelection>(this);
}

std::unique_ptr<TmzCustomGridOptions> TmzGridCardView::CreateOptionsView() {
  return MakeObject<TmzGridCardViewOptionsView>(this);
}

std::unique_ptr<TmzCustomGridStyles> TmzGridCardView::CreateStyles() {
  return MakeObject<TmzGridCardViewStyles>(this);
}

std::unique_ptr<TmzCustomGridTableOptionsCustomize> TmzGridCardView::CreateOptionsCustomize() {
  return MakeObject<TmzGridCardViewOptionsCustomize>(this);
}

std::unique_ptr<TmzGridCardViewFiltering> TmzGridCardView::CreateFiltering() {
  return MakeObject<TmzGridCardViewFiltering>(this);
}

TmzCustomGridTableItem* TmzGridCardView::CreateItemInstance(TComponent* AOwner) {
  return TComponent::Create<TmzGridCardViewRow>(AOwner);
}

TmzGridCardViewRow* TmzGridCardView::FirstCaptionRow() const {
  for (int i = 0; i < VisibleRowCount(); ++i)
    if (VisibleRows(i)->Kind() == rkCaption) return VisibleRows(i);
  return nullptr;
}

void TmzGridCardView::SetLayoutDirection(TmzGridCardViewLayoutDirection AValue) {
  if (FLayoutDirection == AValue) return;
  FLayoutDirection = AValue;
  LayoutDirectionChanged();
  Changed(chSize);
}

void TmzGridCardView::DoRowPosChanged(TmzGridCardViewRow* ARow) { CallEvent(FOnRowPosChanged, this, ARow); }

void TmzGridCardView::SetOnRowPosChanged(TmzGridCardRowEvent AValue) {
  FOnRowPosChanged = std::move(AValue);
  Changed(chProperty);
}

bool TmzGridCardView::SizeDependsOnData() const {
  // Only variable card heights follow the values; uniform cards keep their size whatever is shown.
  return !OptionsView().EmptyRows() || OptionsView().CellAutoHeight() || OnGetCellHeight;
}

void TmzGridCardView::RunRecordChange(TmzCustomGridRecord* ARecord, int, TmzCustomGridTableItem*) {
  auto* card = ARecord ? dynamic_cast<TmzGridCardViewInfo*>(ARecord->ViewInfo()) : nullptr;
  if (!card) return;
  card->Relayout();
  InvalidateRect(card->Bounds());
}
