#include "grid/card/mzGridCardRowCellViewInfo.h"

#include "grid/card/mzGridCardRowViewInfo.h"
#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewPainter.h"

// --- Cells ---------------------------------------------------------------------------------------

TmzGridCardRowCellViewInfo::TmzGridCardRowCellViewInfo(TmzGridCardRowViewInfo* ARow)
    : TmzGridTableDataCellViewInfo(ARow->Card(), ARow->Row()), FRow(ARow) {}

TmzGridCardViewInfo* TmzGridCardRowCellViewInfo::Card() const { return FRow->Card(); }

TmzGridCardViewRow* TmzGridCardRowCellViewInfo::Row() const { return FRow->Row(); }

TRect TmzGridCardRowCellViewInfo::VisibleBounds() const {
  return IntersectRect(Bounds(), Card()->RowsAreaBounds());
}

bool TmzGridCardRowCellViewInfo::Visible() const { return FRow->IsPartVisible() && !Bounds().IsEmpty(); }

TRect TmzGridCardRowCellViewInfo::EditBounds() const {
  return IntersectRect(TmzGridTableDataCellViewInfo::EditBounds(), Card()->RowsAreaBounds());
}

std::unique_ptr<TmzCustomGridCellPainter> TmzGridCardRowCellViewInfo::CreatePainter(TmzCanvas& ACanvas) {
  return MakeObject<TmzGridCardRowDataCellPainter>(ACanvas, *this);
}

void TmzGridCardRowDataViewInfo::Calculate(const TRect& ABounds) {
  TmzGridCardRowCellViewInfo::Calculate(ABounds);
  Params().Bitmap = RowInfo()->GetCellBitmap(this);
  TmzCustomEditViewInfo* editViewInfo = EditViewInfo();
  if (editViewInfo && editViewInfo->Text.empty() && !Row()->Options().ShowCaption())
    editViewInfo->Text = "<" + Row()->Caption() + ">";
}

std::string TmzGridCardRowDataViewInfo::Text() const {
  return EditViewInfo() ? EditViewInfo()->Text : TmzGridCardRowCellViewInfo::Text();
}
