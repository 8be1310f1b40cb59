/*
 * Feeds the rows customization form with the card view's switched-off rows and turns a drag on an
 * entry into a row move. The form creates the list box and hands it the view; the list box draws
 * captions and, when a drag starts, describes the entry in a shared hit test and passes that to
 * the view's controller. The move itself is the controller's work.
 */
#include "grid/card/mzGridCardViewCustomizationForm.h"

#include "grid/card/mzGridCardRowCaptionViewInfo.h"
#include "grid/card/mzGridCardViewController.h"
#include "grid/card/mzGridCardViewHitTests.h"
#include "platform/base/ResourceText.h"

namespace {
const TResourceString mzsRowsPageCaption{"mzsRowsPageCaption", "Rows"};
const TResourceString mzsRowsCustomizationCaption{"mzsRowsCustomizationCaption",
                                                  TmzGridCardView::CustomizationFormCaption};
}  // namespace

// --- List box ------------------------------------------------------------------------------------

TmzGridCardRowsListBox::TmzGridCardRowsListBox(TComponent* AOwner, TmzGridCardView* AView)
    : TmzCustomGridItemsListBox(AOwner), FView(AView) {}

int TmzGridCardRowsListBox::ItemHeight() {
  // The canvas gets the list's font before the height is asked for, because the height is worked
  // out on that canvas.
  TmzCanvas& canvas = ActiveCanvas();
  canvas.Font().Assign(Font());
  return TmzGridCardRowCaptionViewInfo::SingleLineHeight(canvas);
}

TmzTextFlags TmzGridCardRowsListBox::ItemTextFlags() const {
  TmzTextFlags flags = tfAlignLeft | tfAlignVCenter | tfSingleLine;
  if (FView->OptionsView().RowCaptionEndEllipsis()) flags |= tfShowEndEllipsis;
  return flags;
}

void TmzGridCardRowsListBox::DrawItem(TmzCanvas& ACanvas, int AIndex, const TRect& ARect) {
  ACanvas.SetBrushColor(Color());
  ACanvas.FillRect(ARect);
  ACanvas.Font().Assign(Font());
  TRect text = ARect;
  text.Left += 2;
  const TBrushStyle brushStyle = ACanvas.Brush().Style();
  // A clear brush keeps the text from painting its own background over the fill; the old style is
  // put back for whoever draws next on this canvas.
  ACanvas.Brush().SetStyle(bsClear);
  ACanvas.DrawText(Items(AIndex)->Caption(), text, ItemTextFlags());
  ACanvas.Brush().SetStyle(brushStyle);
}

TmzGridSite* TmzGridCardRowsListBox::StartItemDrag(int AIndex) {
  // The hit test is the registry's single instance, and its Init sets rckCard and a null item.
  // View, item and kind are therefore filled in after the lookup and before the controller reads
  // them.
  auto* hitTest = HitTestRegistry().Get<TmzGridCardRowCaptionHitTest>(ItemRect(AIndex).TopLeft());
  hitTest->SetGridView(FView);
  hitTest->SetItem(Items(AIndex));
  hitTest->SetRowContainerKind(TmzGridCardRowCaptionHitTest::rckCustomizationList);
  auto& controller = static_cast<TmzGridCardViewController&>(FView->Controller());
  // A null site means the controller refused to move this row, so no drag starts.
  return controller.BeginRowMoving(hitTest) ? controller.Site() : nullptr;
}

// --- Form ----------------------------------------------------------------------------------------

TmzGridCardViewCustomizationForm::TmzGridCardViewCustomizationForm(TComponent* AOwner, TmzGridCardView* AView)
    : TmzCustomGridCustomizationForm(AOwner, AView) {}

TmzGridCardView* TmzGridCardViewCustomizationForm::CardView() const {
  return static_cast<TmzGridCardView*>(GridView());
}

TmzCustomGridItemsListBox* TmzGridCardViewCustomizationForm::CreateListBox() {
  return TComponent::Create<TmzGridCardRowsListBox>(this, CardView());
}

std::string TmzGridCardViewCustomizationForm::FormCaption() const {
  return GetResourceText(mzsRowsCustomizationCaption);
}

std::string TmzGridCardViewCustomizationForm::PageCaptionText() const {
  return GetResourceText(mzsRowsPageCaption);
}

// Lists rows in view order that are neither Visible nor Hidden. Of a visible row, an invisible one
// and an invisible one that is also Hidden, just the second is offered.
std::vector<TmzCustomGridTableItem*> TmzGridCardViewCustomizationForm::HiddenItems() const {
  std::vector<TmzCustomGridTableItem*> items;
  TmzGridCardView* view = CardView();
  for (int i = 0; i < view->RowCount(); ++i)
    if (!view->Rows(i)->Visible() && !view->Rows(i)->Hidden()) items.push_back(view->Rows(i));
  return items;
}
