/*
 * Answers for one row of a card view: its caption text and styles, its kind, and whether a given
 * card shows it or lets it take the focus. Questions that depend on the kind go to the kind class,
 * and the view supplies the options and the default caption styles. Outside a card view CardView
 * is null, and the methods here that use it fall back to plain item behaviour.
 */
#include "grid/card/mzGridCardViewRow.h"

#include "grid/card/mzGridCard.h"
#include "grid/card/mzGridCardRowKind.h"
#include "grid/card/mzGridCardView.h"
#include "grid/table/mzGridTableController.h"
#include "lookandfeel/mzLookAndFeelPainters.h"

namespace {

// The cast also gives null for a table view of another type, so callers test the result.
TmzGridCardView* CardViewOf(TmzCustomGridTableView* AView) { return dynamic_cast<TmzGridCardView*>(AView); }

}  // namespace

void TmzGridCardViewRowOptions::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzGridCardViewRowOptions*>(&ASource))
    SetShowCaption(source->ShowCaption());
  TmzCustomGridTableItemOptions::Assign(ASource);
}

TmzGridCardViewRow* TmzGridCardViewRowStyles::Row() const { return static_cast<TmzGridCardViewRow*>(Item()); }

void TmzGridCardViewRowStyles::GetCaptionParams(TmzCustomGridRecord* ARecord, TmzPaintParams& AParams) const {
  // The style stays null without a handler, or when the handler sets none; GetParams then goes on
  // to the slot style and the defaults.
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
    // Caption indexes bypass the item base class: the general defaults fill AParams first, then
    // the view's caption parameters are applied to them. Other indexes, and rows outside a card
    // view, take the base class path below.
    TmzStyles::GetDefaultParams(AIndex, AData, AParams);
    if (AIndex == isCaption)
      view->Styles().GetRowCaptionParams(GridRecordOfStyleData(AData), Item(), AParams);
    else
      view->Styles().GetCaptionRowParams(GridRecordOfStyleData(AData), Item(), AParams);
    return;
  }
  TmzCustomGridTableItemStyles::GetDefaultParams(AIndex, AData, AParams);
}

TmzGridCardView* TmzGridCardViewRow::CardView() const { return CardViewOf(GridView()); }

std::unique_ptr<TmzCustomGridTableItemOptions> TmzGridCardViewRow::CreateOptions() {
  return MakeObject<TmzGridCardViewRowOptions>(this);
}

std::unique_ptr<TmzCustomGridTableItemStyles> TmzGridCardViewRow::CreateStyles() {
  return MakeObject<TmzGridCardViewRowStyles>(this);
}

TmzGridCardRowKindClass TmzGridCardViewRow::KindClass() const { return GridCardRowKindClass(FKind); }

void TmzGridCardViewRow::SetKind(TmzGridCardViewRowKind AValue) {
  if (FKind == AValue) return;
  FKind = AValue;
  if (!Visible()) {
    Changed(chProperty);
    return;
  }
  // FKind already holds the new kind, so CanFocus answers for it: a data row turned into a caption
  // row fails here. The call does not depend on this row being the focused one.
  if (GridView() && !CanFocus(GridView()->Controller().FocusedRecord()))
    GridView()->Controller().ItemFocusingLost(this);
  Changed(chSize);
}

void TmzGridCardViewRow::SetCaptionAlignmentHorz(TAlignment AValue) {
  // Setting the current value does not count as an assignment: taLeftJustify on a new row leaves
  // the stored flag false. After a real change the flag stays true, even when the old value is set
  // again.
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
  // Caption "Name" with the default separator gives "Name:"; an empty caption still gets the
  // separator.
  if (TmzGridCardView* view = CardView(); view && view->OptionsView().CaptionSeparator() != '\0')
    text += view->OptionsView().CaptionSeparator();
  return text;
}

void TmzGridCardViewRow::AdjustRowHeight(int& AHeight) const {
  // Past this test the row belongs to a card view, so GridView can be used without a null check.
  if (!IsExpandableRow()) return;
  const int size = GridView()->LookAndFeelPainter()->GetGroupExpandButtonSize();
  if (AHeight < size) AHeight = size;
}

bool TmzGridCardViewRow::IsExpandableRow() const {
  TmzGridCardView* view = CardView();
  // The comparison with FirstCaptionRow lets at most one row of the view qualify, however many
  // caption rows there are.
  return view && view->OptionsCustomize().CardExpanding() && KindClass()->IsTitle() &&
         view->FirstCaptionRow() == this;
}

bool TmzGridCardViewRow::IsVisibleInCard(TmzGridCard* ACard) const {
  if (!Visible()) return false;
  return KindClass()->IsVisibleInCard(*this, ACard);
}

bool TmzGridCardViewRow::CanFocus(TmzCustomGridRecord* ARecord) const {
  if (!TmzCustomGridTableItem::CanFocus(ARecord) || !KindClass()->CanFocus()) return false;
  auto* card = dynamic_cast<TmzGridCard*>(ARecord);
  // Without a card to ask, as with a null record, the base class and the kind alone decide.
  return !card || IsVisibleInCard(card);
}

int TmzGridCardViewRow::DefaultWidth() const { return DataBinding() ? DataBinding()->DefaultWidth(false) : 0; }
