/*
 * Plugs the card view's own parts into the table view base, whose virtual Create functions ask for
 * the controller, view data, view info, painter, caches, options and styles one by one. The filter
 * objects and the accessibility object are held here and follow the base's create and destroy
 * steps in mirrored order. Changes of the view's own settings go out through Changed, while a
 * change of a single record is handled by laying out just that record's card.
 */
#include "grid/card/mzGridCardView.h"

#include "grid/card/mzGridCardRowKind.h"
#include "grid/card/mzGridCardViewAccessibility.h"
#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewInfoCache.h"
#include "grid/card/mzGridCardViewPainter.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/framework/mzGridSite.h"

// FAccessibility is a member, so it is gone before the base's destructor runs; the site's pointer
// to it has to be cleared in this body.
TmzGridCardView::~TmzGridCardView() {
  // The base's destructor frees the site: it must not answer through this view any more.
  if (Site()) SetAccessibleProvider(Site(), nullptr);
}

// The provider is attached after the base has created its handlers, and DestroyHandlers undoes the
// steps in reverse.
void TmzGridCardView::CreateHandlers() {
  TmzCustomGridTableView::CreateHandlers();
  FAccessibility = std::make_unique<TmzGridCardViewAccessibility>(*this);
  SetAccessibleProvider(Site(), FAccessibility.get());
}

void TmzGridCardView::DestroyHandlers() {
  // Detach first: after the reset the site would hold a pointer to a freed object.
  if (Site()) SetAccessibleProvider(Site(), nullptr);
  FAccessibility.reset();
  TmzCustomGridTableView::DestroyHandlers();
}

void TmzGridCardView::CreateOptions() {
  TmzCustomGridTableView::CreateOptions();
  // The filter box must exist before CreateFiltering, which hands its pointer to the filtering
  // object.
  FFilterBox = MakeObject<TmzGridFilterBox>(this);
  FFiltering = CreateFiltering();
}

void TmzGridCardView::DestroyOptions() {
  // The filtering object holds a plain pointer to the filter box, so it goes first.
  FFiltering.reset();
  FFilterBox.reset();
  TmzCustomGridTableView::DestroyOptions();
}

std::unique_ptr<TmzCustomGridController> TmzGridCardView::CreateController() {
  return MakeObject<TmzGridCardViewController>(this);
}

void TmzGridCardView::LayoutDirectionChanged() {
  // The cast gives null for a controller that is absent or of another type, and the change then
  // needs no further step.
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
  // The filter box is passed as a plain pointer; this view keeps the ownership.
  return MakeObject<TmzGridCardViewFiltering>(this, FFilterBox.get());
}

TmzCustomGridTableItem* TmzGridCardView::CreateItemInstance(TComponent* AOwner) {
  return TComponent::Create<TmzGridCardViewRow>(AOwner);
}

// Scans in visible order, so moving or hiding rows can change the answer. The accessible name of a
// card and the place of its expand button both depend on it.
TmzGridCardViewRow* TmzGridCardView::FirstCaptionRow() const {
  for (int i = 0; i < VisibleRowCount(); ++i)
    if (VisibleRows(i)->KindClass()->IsTitle()) return VisibleRows(i);
  return nullptr;
}

void TmzGridCardView::SetLayoutDirection(TmzGridCardViewLayoutDirection AValue) {
  if (FLayoutDirection == AValue) return;
  FLayoutDirection = AValue;
  // The new direction is already stored and the size change not yet posted, so the controller
  // switches before the cards are laid out again.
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
  // A record without a card view info, or none at all, has nothing on screen to refresh.
  auto* card = ARecord ? dynamic_cast<TmzGridCardViewInfo*>(ARecord->ViewInfo()) : nullptr;
  if (!card) return;
  // Relayout keeps the card's present bounds, so a new value is taken up here but a new card
  // height is not.
  card->Relayout();
  InvalidateRect(card->Bounds());
}
