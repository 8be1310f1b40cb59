/*
 * Gives title rows their paint parameters and their cells. A shared kind object chooses the styles
 * and creates the row's view info, which then creates a caption cell and a value cell. Each cell
 * takes the text area of its base class and cuts the expand button's strip from it where the
 * button lies on its side.
 */
#include "grid/card/mzGridCardCaptionRowViewInfo.h"

#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewInfo.h"

// The instance is built on the first call and lives until the program ends, so callers keep the
// pointer without owning it.
TmzGridCardRowKindClass TmzGridCardCaptionRowKind::Instance() {
  static const TmzGridCardCaptionRowKind instance;
  return &instance;
}

void TmzGridCardCaptionRowKind::GetCaptionParams(TmzGridCardViewRow& ARow, TmzCustomGridRecord* ARecord,
                                                 TmzPaintParams& AParams) const {
  ARow.CardView()->Styles().GetDataCellParams(ARecord, &ARow, AParams);
}

void TmzGridCardCaptionRowKind::GetValueMeasureParams(TmzGridCardViewRow& ARow, TmzPaintParams& AParams) const {
  // Both cells are measured with the same parameters; the null record means the result depends on
  // no particular card.
  GetCaptionParams(ARow, nullptr, AParams);
}

bool TmzGridCardCaptionRowKind::GetCellContentParams(TmzGridCardViewRow& ARow, TmzCustomGridRecord* ARecord,
                                                     TmzPaintParams& AParams) const {
  ARow.Styles().GetCaptionRowParams(ARecord, AParams);
  return true;
}

std::unique_ptr<TmzGridCardRowViewInfo> TmzGridCardCaptionRowKind::CreateViewInfo(TmzGridCardViewInfo* ACard,
                                                                                  TmzGridCardViewRow* ARow) const {
  return MakeObject<TmzGridCardCaptionRowViewInfo>(ACard, ARow);
}

TRect TmzGridCardCaptionRowCaptionViewInfo::GetTextAreaBounds() const {
  TRect r = TmzGridCardRowCaptionViewInfo::GetTextAreaBounds();
  // With an expand area of 16, a text area from 10 to 110 becomes 26 to 110. With right alignment
  // the value cell gives up the room instead.
  if (Row()->IsExpandableRow() && Card()->ExpandButtonAlignment() == cebaLeft)
    r.Left += Card()->ExpandButtonAreaWidth();
  return r;
}

// With an expand area of 16, right alignment gives {0, 16}. Left alignment gives {0, 0} while the
// caption is shown, since the caption cell already leaves the room, and {16, 0} when the value
// cell starts the row.
std::pair<int, int> TmzGridCardCaptionRowDataViewInfo::ExpandMargins() const {
  if (!Row()->IsExpandableRow()) return {0, 0};
  if (Card()->ExpandButtonAlignment() == cebaRight) return {0, Card()->ExpandButtonAreaWidth()};
  return {Row()->Options().ShowCaption() ? 0 : Card()->ExpandButtonAreaWidth(), 0};
}

TRect TmzGridCardCaptionRowDataViewInfo::GetTextAreaBounds() const {
  TRect r = TmzGridCardRowDataViewInfo::GetTextAreaBounds();
  const auto [left, right] = ExpandMargins();
  r.Left += left;
  r.Right -= right;
  return r;
}

TRect TmzGridCardCaptionRowDataViewInfo::EditorAreaBounds() const {
  // Uses the same margins as the text. An editor area smaller than the content also makes the cell
  // painter fill the colour behind it when the cell has no bitmap.
  TRect r = TmzGridCardRowDataViewInfo::EditorAreaBounds();
  const auto [left, right] = ExpandMargins();
  r.Left += left;
  r.Right -= right;
  return r;
}

TBitmap* TmzGridCardCaptionRowViewInfo::GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const {
  // A bitmap would hide the selection colour, so a selected cell has none. The selected state must
  // therefore be set before this is asked.
  if (ACell->Selected()) return nullptr;
  return Card()->CardView()->BackgroundBitmaps().GetCardBitmap(TmzGridCardViewBackgroundBitmaps::bbCaptionRow);
}

std::unique_ptr<TmzGridCardRowCaptionViewInfo> TmzGridCardCaptionRowViewInfo::CreateCaptionCell() {
  return MakeObject<TmzGridCardCaptionRowCaptionViewInfo>(this);
}

std::unique_ptr<TmzGridCardRowDataViewInfo> TmzGridCardCaptionRowViewInfo::CreateValueCell() {
  return MakeObject<TmzGridCardCaptionRowDataViewInfo>(this);
}
