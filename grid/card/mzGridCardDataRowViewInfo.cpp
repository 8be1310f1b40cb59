/*
 * Decides whether an ordinary row appears in a given card, and gives it its styles and cells. The
 * shared kind object answers the questions about style and visibility and creates the row view
 * info, which builds standard caption and value cells and picks a background bitmap for each.
 */
#include "grid/card/mzGridCardDataRowViewInfo.h"

#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewInfo.h"

TmzGridCardRowKindClass TmzGridCardDataRowKind::Instance() {
  static const TmzGridCardDataRowKind instance;
  return &instance;
}

bool TmzGridCardDataRowKind::IsVisibleInCard(const TmzGridCardViewRow& ARow, TmzGridCard* ACard) const {
  // A missing card shows no data rows, and this test also protects the value read below.
  if (!ACard || !ACard->IsExpanded()) return false;
  if (ARow.CardView()->OptionsView().EmptyRows()) return true;
  // Only a null value hides the row, so with EmptyRows off the same row can be present in one card
  // and absent in the next.
  return !ACard->Value(&ARow).IsNull();
}

void TmzGridCardDataRowKind::GetCaptionParams(TmzGridCardViewRow& ARow, TmzCustomGridRecord* ARecord,
                                              TmzPaintParams& AParams) const {
  ARow.Styles().GetCaptionParams(ARecord, AParams);
}

void TmzGridCardDataRowKind::GetValueMeasureParams(TmzGridCardViewRow& ARow, TmzPaintParams& AParams) const {
  // No record is passed, so a style that varies by record does not affect the measured height.
  ARow.Styles().GetContentParams(nullptr, AParams);
}

std::unique_ptr<TmzGridCardRowViewInfo> TmzGridCardDataRowKind::CreateViewInfo(TmzGridCardViewInfo* ACard,
                                                                               TmzGridCardViewRow* ARow) const {
  return MakeObject<TmzGridCardDataRowViewInfo>(ACard, ARow);
}

TBitmap* TmzGridCardDataRowViewInfo::GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const {
  // The cells are told apart by address: whatever is not this row's caption cell counts as
  // content.
  const int index = ACell == CaptionCell() ? TmzGridCardViewBackgroundBitmaps::bbRowCaption
                                           : TmzGridCardViewBackgroundBitmaps::bbContent;
  return Card()->CardView()->BackgroundBitmaps().GetCardBitmap(index);
}

std::unique_ptr<TmzGridCardRowCaptionViewInfo> TmzGridCardDataRowViewInfo::CreateCaptionCell() {
  return MakeObject<TmzGridCardRowCaptionViewInfo>(this);
}

std::unique_ptr<TmzGridCardRowDataViewInfo> TmzGridCardDataRowViewInfo::CreateValueCell() {
  return MakeObject<TmzGridCardRowDataViewInfo>(this);
}
