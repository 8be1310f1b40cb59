/*
 * Works out the paint parameters of caption rows, row captions and card borders and picks the
 * bitmaps behind them. For these three, an event may name a style, which goes to GetParams with
 * the slot and the cell position; GetDefaultParams derives the defaults from the view, reading the
 * position back from an untyped pointer. Value cells ask the row's kind class first and fall back
 * on the table view's content parameters.
 */
#include "grid/card/mzGridCardViewStyles.h"

#include "grid/card/mzGridCardRowKind.h"
#include "grid/card/mzGridCardView.h"
#include "lookandfeel/mzLookAndFeelPainters.h"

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
  // The returned span points into this array, so it must be static to outlive the call.
  static const TmzStyleSlotProperty properties[] = {
      {"Background", vsBackground}, {"Content", vsContent},      {"ContentEven", vsContentEven},
      {"ContentOdd", vsContentOdd}, {"FilterBox", vsFilterBox},  {"Inactive", vsInactive},
      {"IncSearch", vsIncSearch},   {"Selection", vsSelection},  {"CaptionRow", vsCaptionRow},
      {"CardBorder", vsCardBorder}, {"RowCaption", vsRowCaption}};
  return properties;
}

void TmzGridCardViewStyles::Assign(const TPersistent& ASource) {
  TmzCustomGridTableViewStyles::Assign(ASource);
  // A source of another kind has no card slots or handlers, so only what the base copies is taken
  // over.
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
  // Stays null when there is no handler or the handler picks no style, which leaves the choice to
  // the slot.
  TmzCustomStyle* style = nullptr;
  if (AEvent) CallEvent(AEvent, GridView(), ARecord, AItem, style);
  // GetDefaultParams casts the data pointer back to TmzGridDataCellPos, so for the card slots only
  // that type or null may be passed.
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
  auto* row = dynamic_cast<TmzGridCardViewRow*>(AItem);
  // The kind class answers false when it leaves the cell to the ordinary content parameters. A
  // null item, or one that is not a card view row, ends up there as well.
  if (!row || !row->KindClass()->GetCellContentParams(*row, ARecord, AParams))
    TmzCustomGridTableViewStyles::GetDataCellContentParams(ARecord, AItem, AParams);
}

bool TmzGridCardViewStyles::SelectionChangesParams(TmzCustomGridTableItem* AItem) const {
  auto* row = dynamic_cast<TmzGridCardViewRow*>(AItem);
  return row && row->KindClass()->TakesSelectionColors();
}

void TmzGridCardViewStyles::GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const {
  // Slots below 8 belong to the base. Without a view there is no painter or content to derive
  // from, so the card slots go there too.
  if (AIndex < vsCaptionRow || !GridView())
    return TmzCustomGridTableViewStyles::GetDefaultParams(AIndex, AData, AParams);
  // Calls past the table view's version for the starting values. The cases below overwrite them,
  // and the caption row replaces just the font and two colours.
  TmzCustomGridStyles::GetDefaultParams(AIndex, AData, AParams);
  auto* pos = static_cast<const TmzGridDataCellPos*>(AData);
  TmzCustomGridRecord* record = pos ? pos->Record : nullptr;
  TmzCustomGridTableItem* item = pos ? pos->Item : nullptr;
  switch (AIndex) {
    case vsCaptionRow: {
      // Collected separately because only the font is wanted; the colours come from the painter's
      // header.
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

// The qualified call skips this class's own GetDataCellContentParams. Through that override a
// caption row would ask for its caption-row parameters, whose defaults lead back here, and the
// calls could go round without end.
void TmzGridCardViewStyles::GetDataCellContentParamsOfItem(TmzCustomGridRecord* ARecord,
                                                           TmzCustomGridTableItem* AItem,
                                                           TmzPaintParams& AParams) const {
  // The row's own content parameters, whatever its kind (a caption row's font comes from here).
  TmzCustomGridTableViewStyles::GetDataCellContentParams(ARecord, AItem, AParams);
}

void TmzGridCardViewStyles::SetOnGetCaptionRowStyle(TmzGridGetCellStyleEvent AValue) {
  FOnGetCaptionRowStyle = std::move(AValue);
  // A handler can change how cells look without any slot changing, so the view is told. Styles
  // without a view have nobody to tell.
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

// Must create TmzGridCardViewStyles or a descendant, because the sheet's Styles() casts to that
// type unchecked.
std::unique_ptr<TmzCustomStyles> TmzGridCardViewStyleSheet::CreateStyles() {
  return MakeObject<TmzGridCardViewStyles>(this, nullptr);
}
