#pragma once
// The card view's rows customization form: one page, "Rows", whose list holds the view's hidden
// rows. Dragging an entry into a card shows the row at the insertion place; dropping a card's row
// on the form hides it (the card view controller's row moving does both).
#include <string>
#include <vector>

#include "grid/framework/mzGridCustomizationForm.h"

class TmzGridCardView;

// The hidden rows, each entry as high as a single-line row caption in the list's font and drawn as
// its caption text, left-aligned and vertically centred, 2 pixels in.
class TmzGridCardRowsListBox : public TmzCustomGridItemsListBox {
public:
  // AView is not owned and outlives the list.
  TmzGridCardRowsListBox(TComponent* AOwner, TmzGridCardView* AView);
  int ItemHeight() override;
  // The caption text's flags: single line, left, centred vertically, with the end ellipsis while the
  // view's RowCaptionEndEllipsis is on.
  TmzTextFlags ItemTextFlags() const;

protected:
  void DrawItem(TmzCanvas& ACanvas, int AIndex, const TRect& ARect) override;
  // Starts moving the entry's row from the list (RowContainerKind rckCustomizationList).
  TmzGridSite* StartItemDrag(int AIndex) override;

private:
  TmzGridCardView* FView;
};

class TmzGridCardViewCustomizationForm : public TmzCustomGridCustomizationForm {
public:
  TmzGridCardViewCustomizationForm(TComponent* AOwner, TmzGridCardView* AView);
  TmzGridCardView* CardView() const;

protected:
  TmzCustomGridItemsListBox* CreateListBox() override;
  std::string FormCaption() const override;
  std::string PageCaptionText() const override;
  std::vector<TmzCustomGridTableItem*> HiddenItems() const override;
};
