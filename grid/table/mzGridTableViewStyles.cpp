#include "grid/table/mzGridTableViewStyles.h"

#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableItems.h"
#include "lookandfeel/mzLookAndFeelPainters.h"

TmzCustomGridTableViewStyles::TmzCustomGridTableViewStyles(TmzCustomGridView* AGridView)
    : TmzCustomGridViewStyles(AGridView) {}

TmzCustomGridTableView* TmzCustomGridTableViewStyles::TableView() const {
  return static_cast<TmzCustomGridTableView*>(GridView());
}

std::span<const TmzStyleSlotProperty> TmzCustomGridTableViewStyles::SlotProperties() const {
  static constexpr TmzStyleSlotProperty properties[] = {
      {"Background", vsBackground}, {"Content", vsContent},     {"ContentEven", vsContentEven},
      {"ContentOdd", vsContentOdd}, {"FilterBox", vsFilterBox}, {"Inactive", vsInactive},
      {"IncSearch", vsIncSearch},   {"Selection", vsSelection}};
  return properties;
}

void TmzCustomGridTableViewStyles::GetContentParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                                    TmzPaintParams& AParams) const {
  TmzCustomStyle* style = nullptr;
  if (ARecord) CallEvent(OnGetContentStyle, TableView(), ARecord, AItem, style);
  if (ARecord) {
    // Most views have no alternating styles: one lookup decides, and the cell position is made only
    // when the slot has a style.
    const int slot = ARecord->Index() % 2 == 0 ? vsContentEven : vsContentOdd;
    if (GetSlotStyle(slot)) {
      const TmzGridDataCellPos pos{ARecord, AItem};
      GetParams(slot, &pos, style, AParams);
      return;
    }
  }
  GetParams(vsContent, ARecord, style, AParams);
}

void TmzCustomGridTableViewStyles::GetDataCellContentParams(TmzCustomGridRecord* ARecord,
                                                            TmzCustomGridTableItem* AItem,
                                                            TmzPaintParams& AParams) const {
  if (AItem)
    AItem->Styles().GetContentParams(ARecord, AParams);
  else
    GetContentParams(ARecord, nullptr, AParams);
}

void TmzCustomGridTableViewStyles::GetDataCellParams(TmzCustomGridRecord* ARecord, TmzCustomGridTableItem* AItem,
                                                     TmzPaintParams& AParams, bool AUseCellSelected,
                                                     TmzGridTableDataCellViewInfo* ACell) const {
  TmzCustomGridTableView* view = TableView();
  const bool selected = AUseCellSelected && ACell ? ACell->Selected() : view->DrawsSelected(ARecord, AItem, ACell);
  if (selected && SelectionChangesParams(AItem)) {
    const TmzGridDataCellPos pos{ARecord, AItem};
    GetParams(view->SelectionIsActive(ARecord) ? vsSelection : vsInactive, &pos, nullptr, AParams);
  } else {
    GetDataCellContentParams(ARecord, AItem, AParams);
  }
}

void TmzCustomGridTableViewStyles::GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const {
  TmzCustomGridViewStyles::GetDefaultParams(AIndex, AData, AParams);
  TmzLookAndFeelPainterClass painter =
      TableView() ? TableView()->LookAndFeelPainter() : TmzStandardLookAndFeelPainter::Instance();
  switch (AIndex) {
    case vsBackground:
      AParams.Color = painter->GetContentColor();
      AParams.TextColor = clGrayText;
      break;
    case vsContent:
      AParams.Color = painter->GetContentColor();
      AParams.TextColor = painter->GetContentTextColor();
      break;
    case vsContentEven:
    case vsContentOdd: {
      // What the even and odd slots leave open is what Content gives the record.
      auto* pos = static_cast<const TmzGridDataCellPos*>(AData);
      GetParams(vsContent, pos ? pos->Record : nullptr, nullptr, AParams);
      break;
    }
    case vsFilterBox:
      AParams.Color = painter->GetFilterBoxColor();
      AParams.TextColor = painter->GetFilterBoxTextColor();
      break;
    case vsInactive:
    case vsSelection: {
      // The font (and bitmap) stay those of the cell's content; only the colours change.
      auto* pos = static_cast<const TmzGridDataCellPos*>(AData);
      if (pos) GetDataCellContentParams(pos->Record, pos->Item, AParams);
      const bool inactive = AIndex == vsInactive;
      AParams.Color = inactive ? painter->GetInactiveColor() : painter->GetSelectionColor();
      AParams.TextColor = inactive ? painter->GetInactiveTextColor() : painter->GetSelectionTextColor();
      break;
    }
    case vsIncSearch:
      AParams.Color = clDefault;
      AParams.TextColor = clDefault;
      break;
    default:
      break;
  }
}

// --- Background bitmaps --------------------------------------------------------------------------

int TmzCustomGridTableBackgroundBitmaps::GetBitmapStyleIndex(int AIndex) const {
  switch (AIndex) {
    case bbContent:
      return TmzCustomGridTableViewStyles::vsContent;
    case bbFilterBox:
      return TmzCustomGridTableViewStyles::vsFilterBox;
    default:
      return TmzCustomGridBackgroundBitmaps::GetBitmapStyleIndex(AIndex);
  }
}
