#include "grid/card/mzGridCardRowCellViewInfo.h"

#include "grid/card/mzGridCardRowViewInfo.h"
#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewInfo.h"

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

TmzGridCardRowDataCellPainter::TmzGridCardRowDataCellPainter(TmzCanvas& ACanvas,
                                                             TmzGridCardRowCellViewInfo& AViewInfo)
    : TmzGridTableDataCellPainter(ACanvas, AViewInfo) {}

void TmzGridCardRowDataCellPainter::DrawContent() {
  TmzGridTableDataCellViewInfo& cell = Cell();
  // Without a bitmap of its own the cell needs its colour under an editor that covers less than the
  // cell (a caption row leaves room for the expand button) or paints no background (transparent
  // over the view's Content bitmap, which a caption row does not take).
  TmzCustomEditViewInfo* editViewInfo = cell.EditViewInfo();
  if (!cell.Params().Bitmap &&
      ((editViewInfo && editViewInfo->Transparent) || cell.EditorAreaBounds() != cell.ContentBounds())) {
    Canvas().SetBrushColor(cell.Params().Color);
    Canvas().FillRect(cell.ContentBounds());
  }
  TmzGridTableDataCellPainter::DrawContent();
}
