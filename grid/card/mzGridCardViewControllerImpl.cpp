#include "grid/card/mzGridCardViewControllerImpl.h"

#include <algorithm>

#include "data/mzDataController.h"
#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/framework/mzGridSite.h"
#include "platform/ui/Keys.h"

namespace {
bool IsGridMode(const TmzCustomGridView* AView) { return AView->DataController()->IsGridMode(); }
}  // namespace

void TmzGridCardViewControllerImpl::InitScrollBars() {
  TmzGridCardViewController& c = *Controller();
  TmzGridSite* site = c.Site();
  if (!site || !c.CardViewInfo()) return;
  const TScrollBarKind records = RecordsRunHorizontally() ? sbHorizontal : sbVertical;
  const TScrollBarKind other = RecordsRunHorizontally() ? sbVertical : sbHorizontal;
  const int page = c.CardViewInfo()->CardsViewInfo().VisibleCount();
  // The records bar may hide only when everything fits.
  site->SetScrollBarData(records, 0, c.ScrollRecordCount() - 1, ScrollStep(), page, c.ScrollPosition(), true,
                         c.IsAllRecordsVisible());
  site->SetScrollBarData(other, 0, -1, 0, 0, 0, true, true);
}

void TmzGridCardViewControllerImpl::KeyDown(std::uint16_t& AKey, TShiftState) {
  TmzGridCardViewController& c = *Controller();
  TmzCustomDataController& data = *c.DataController();
  switch (AKey) {
    case VK_END:
      if (IsGridMode(c.GridView()))
        data.GotoLast();
      else
        c.FocusNextRecord(-1, false, true);
      AKey = 0;
      break;
    case VK_HOME:
      if (IsGridMode(c.GridView()))
        data.GotoFirst();
      else
        c.FocusNextRecord(-1, true);
      AKey = 0;
      break;
    default:
      break;
  }
}

int TmzGridCardViewControllerHorizontalImpl::ScrollStep() const {
  TmzGridCardViewViewInfo* viewInfo = Controller()->CardViewInfo();
  if (!viewInfo) return 0;
  TmzGridCardViewColumns& columns = viewInfo->CardsViewInfo().Columns();
  return columns.Count() == 0 ? 0 : columns.Items(0).Count();
}

void TmzGridCardViewControllerHorizontalImpl::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  TmzGridCardViewControllerImpl::KeyDown(AKey, AShift);
  TmzGridCardViewController& c = *Controller();
  switch (AKey) {
    case VK_UP:
    case VK_DOWN:
      c.FocusNextRecord(c.FocusedRowIndex(), AKey == VK_DOWN);
      AKey = 0;
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const TDestructionGuard guard(&c);
      ColumnMove(AKey == VK_RIGHT);
      if (guard.Alive()) c.MakeItemVisible(c.FocusedItem());
      AKey = 0;
      break;
    }
    default:
      break;
  }
}

void TmzGridCardViewControllerHorizontalImpl::ColumnMove(bool ARight) {
  TmzGridCardViewController& c = *Controller();
  if (c.FocusedRowIndex() < 0) {
    ARight ? c.MoveToLastRecord() : c.MoveToFirstRecord();
    return;
  }
  c.MakeFocusedRecordVisible();
  TmzGridCardViewInfo* card = c.FocusedCardViewInfo();
  TmzGridCardViewViewInfo* viewInfo = c.CardViewInfo();
  if (!card || !viewInfo) return;
  TmzGridCardViewColumns& columns = viewInfo->CardsViewInfo().Columns();
  const int y = card->Bounds().Top;
  const int column = card->ColumnIndex();
  const int edge = ARight ? columns.Count() - 1 : 0;
  // The target is the column beside the one the card stood in before any scroll: after a scroll
  // that moved the card one column inwards it lies outside the laid-out columns and the focus stays.
  int target = column + (ARight ? 1 : -1);
  if (column == edge) {
    c.ScrollByDirection(ARight ? TmzGridCardViewController::sdRight : TmzGridCardViewController::sdLeft);
    card = c.FocusedCardViewInfo();
    if (card && card->ColumnIndex() == (ARight ? columns.Count() - 1 : 0)) {
      // Still at the edge: nothing scrolled, or a scroll clamped at the end of the range only moved
      // the card within its column. Left goes on to the previous record; Right keeps the focus, as
      // any other record of that column would lie against the key.
      if (!ARight && card->Bounds().Top != y) c.MoveToPrevRecord(true);
      return;
    }
    if (!card) target = ARight ? 0 : columns.Count() - 1;
  }
  if (target < 0 || target >= columns.Count()) return;
  const TmzGridCardViewColumn& targetColumn = columns.At(target);
  if (targetColumn.Count() == 0) return;
  TmzGridCardViewInfo* found = targetColumn.Cards(targetColumn.Count() - 1);
  for (int i = 0; i < targetColumn.Count(); ++i)
    if (targetColumn.Cards(i)->Bounds().Bottom > y) {
      found = targetColumn.Cards(i);
      break;
    }
  c.FocusRecord(found->Record());
}

int TmzGridCardViewControllerVerticalImpl::ScrollStep() const {
  TmzGridCardViewViewInfo* viewInfo = Controller()->CardViewInfo();
  return viewInfo ? viewInfo->CardsViewInfo().Columns().Count() : 0;
}

void TmzGridCardViewControllerVerticalImpl::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  TmzGridCardViewControllerImpl::KeyDown(AKey, AShift);
  TmzGridCardViewController& c = *Controller();
  switch (AKey) {
    case VK_LEFT:
    case VK_RIGHT: {
      const TDestructionGuard guard(&c);
      c.FocusNextRecord(c.FocusedRowIndex(), AKey == VK_RIGHT);
      if (guard.Alive()) c.MakeItemVisible(c.FocusedItem());
      AKey = 0;
      break;
    }
    case VK_UP:
    case VK_DOWN:
      VisualRowMove(AKey == VK_DOWN);
      AKey = 0;
      break;
    default:
      break;
  }
}

void TmzGridCardViewControllerVerticalImpl::VisualRowMove(bool ADown) {
  TmzGridCardViewController& c = *Controller();
  if (c.FocusedRowIndex() < 0) {
    ADown ? c.MoveToLastRecord() : c.MoveToFirstRecord();
    return;
  }
  c.MakeFocusedRecordVisible();
  TmzCustomDataController& data = *c.DataController();
  const bool gridMode = IsGridMode(c.GridView());
  const int step = std::max(1, ScrollStep());
  int last = c.CardView()->ViewData().RecordCount() - 1;
  int t = c.FocusedRowIndex() + (ADown ? step : -step);
  const bool outOfRange = t < 0 || t > last;
  // In grid mode the loaded records are a window on the dataset: only the dataset's ends stop.
  if (gridMode ? (ADown ? data.IsAtLast() : data.IsAtFirst()) : outOfRange) return;
  const TmzCustomGridRecord* record = outOfRange ? nullptr : c.CardView()->ViewData().GetRecordByIndex(t);
  const TmzGridCardViewInfo* shown =
      record && c.CardViewInfo() ? c.CardViewInfo()->CardsViewInfo().CardViewInfoOf(record) : nullptr;
  const bool visible = shown && shown->IsFullyVisible();
  if ((gridMode && outOfRange) || !visible) {
    // The scroll may move the window: the target keeps its place in the dataset.
    const int start = data.GridModeBufferStart();
    c.ScrollByDirection(ADown ? TmzGridCardViewController::sdDown : TmzGridCardViewController::sdUp);
    t -= data.GridModeBufferStart() - start;
    last = c.CardView()->ViewData().RecordCount() - 1;
  }
  t = std::clamp(t, 0, std::max(0, last));
  c.DoFocusRecordIndex(t);
}
