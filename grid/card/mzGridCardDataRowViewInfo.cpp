#include "grid/card/mzGridCardDataRowViewInfo.h"

#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewInfo.h"

void TmzGridCardDataRowViewInfo::GetCaptionParams(TmzPaintParams& AParams) const {
  Row()->Styles().GetCaptionParams(Card()->Card(), AParams);
}

TBitmap* TmzGridCardDataRowViewInfo::GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const {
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
