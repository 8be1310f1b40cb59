#pragma once
// The card view model: a record view that shows every record as a card whose rows are its items.
// A row is a data row (caption left, value right) or a caption row (the value across the card as
// a title). This unit holds the view; its rows, cards, options and styles have units of their own
// (mzGridCardViewRow.h, mzGridCard.h, mzGridCardViewOptions.h, mzGridCardViewStyles.h), the layout
// starts in mzGridCardViewViewInfo.h, the painting in mzGridCardViewPainter.h.
//
// Flow: every option of a card view reports a size change (ChangeNeedsSizeChange), so the record
// size cache forgets the card heights and row scroll positions and the view info lays the cards
// out again. Row settings report through the row's Changed like any item.
//
// Example:
//   auto* view = grid->CreateView<TmzGridCardView>();
//   auto* row = view->CreateRow();            // a data row, shown in every expanded card
//   row->SetKind(rkCaption);                  // now the card's title
//   view->OptionsView().SetCardWidth(250);    // a size change: every card is laid out again
#include <memory>

#include "grid/card/mzGridCard.h"
#include "grid/card/mzGridCardViewAccessibility.h"
#include "grid/card/mzGridCardViewOptions.h"
#include "grid/card/mzGridCardViewRow.h"
#include "grid/card/mzGridCardViewStyles.h"
#include "grid/table/mzGridCustomTableView.h"

enum TmzGridCardViewLayoutDirection { ldHorizontal, ldVertical };

// Sender: the card view.
using TmzGridCardRowEvent = TEvent<TmzGridCardViewRow* /*ARow*/>;

class TmzGridCardView : public TmzCustomGridTableView {
public:
  using TmzCustomGridTableView::TmzCustomGridTableView;
  ~TmzGridCardView() override;

  TmzGridCardViewViewData& ViewData() const {
    return static_cast<TmzGridCardViewViewData&>(TmzCustomGridTableView::ViewData());
  }
  TmzGridCardViewOptionsBehavior& OptionsBehavior() const {
    return static_cast<TmzGridCardViewOptionsBehavior&>(TmzCustomGridTableView::OptionsBehavior());
  }
  TmzGridCardViewOptionsCustomize& OptionsCustomize() const {
    return static_cast<TmzGridCardViewOptionsCustomize&>(TmzCustomGridTableView::OptionsCustomize());
  }
  TmzGridCardViewOptionsData& OptionsData() const {
    return static_cast<TmzGridCardViewOptionsData&>(TmzCustomGridTableView::OptionsData());
  }
  TmzGridCardViewOptionsSelection& OptionsSelection() const {
    return static_cast<TmzGridCardViewOptionsSelection&>(TmzCustomGridTableView::OptionsSelection());
  }
  TmzGridCardViewOptionsView& OptionsView() const {
    return static_cast<TmzGridCardViewOptionsView&>(TmzCustomGridTableView::OptionsView());
  }
  TmzGridCardViewStyles& Styles() const {
    return static_cast<TmzGridCardViewStyles&>(TmzCustomGridTableView::Styles());
  }
  TmzGridCardViewBackgroundBitmaps& BackgroundBitmaps() const {
    return static_cast<TmzGridCardViewBackgroundBitmaps&>(TmzCustomGridTableView::BackgroundBitmaps());
  }
  // Owned.
  TmzGridCardViewFiltering& Filtering() const { return *FFiltering; }
  TmzCustomGridTableFiltering* TableFiltering() const override { return FFiltering.get(); }
  // Owned.
  TmzGridFilterBox& FilterBox() const { return *FFilterBox; }

  // Rows are the view's items.
  int RowCount() const { return ItemCount(); }
  TmzGridCardViewRow* Rows(int AIndex) const { return static_cast<TmzGridCardViewRow*>(Items(AIndex)); }
  int VisibleRowCount() const { return VisibleItemCount(); }
  TmzGridCardViewRow* VisibleRows(int AIndex) const {
    return static_cast<TmzGridCardViewRow*>(VisibleItems(AIndex));
  }
  TmzGridCardViewRow* CreateRow() { return static_cast<TmzGridCardViewRow*>(CreateItem()); }
  // The first visible caption row; null when there is none.
  TmzGridCardViewRow* FirstCaptionRow() const;

  TmzGridCardViewLayoutDirection LayoutDirection() const { return FLayoutDirection; }
  void SetLayoutDirection(TmzGridCardViewLayoutDirection AValue);
  virtual bool IsCardSizingEnabled() const { return OptionsCustomize().CardSizing(); }
  virtual void DoRowPosChanged(TmzGridCardViewRow* ARow);

  TmzGridCardRowEvent OnRowPosChanged() const { return FOnRowPosChanged; }
  // Setting a different handler reports a property change.
  void SetOnRowPosChanged(TmzGridCardRowEvent AValue);

  // The layout depends on the values when cards take their height from them.
  bool SizeDependsOnData() const override;
  void RunRecordChange(TmzCustomGridRecord* ARecord, int ARecordIndex, TmzCustomGridTableItem* AItem) override;

  // The caption of the rows customization form.
  static constexpr const char* CustomizationFormCaption = "Rows customization";

protected:
  void CreateOptions() override;
  void DestroyOptions() override;
  std::unique_ptr<TmzCustomGridController> CreateController() override;
  std::unique_ptr<TmzCustomGridViewData> CreateViewData() override;
  std::unique_ptr<TmzCustomGridViewInfo> CreateViewInfo() override;
  std::unique_ptr<TmzCustomGridPainter> CreatePainter() override;
  std::unique_ptr<TmzCustomGridViewInfoCache> CreateRecordSizeCache() override;
  std::unique_ptr<TmzCustomGridBackgroundBitmaps> CreateBackgroundBitmaps() override;
  std::unique_ptr<TmzCustomGridOptionsBehavior> CreateOptionsBehavior() override;
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsData() override;
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsSelection() override;
  std::unique_ptr<TmzCustomGridOptions> CreateOptionsView() override;
  std::unique_ptr<TmzCustomGridStyles> CreateStyles() override;
  std::unique_ptr<TmzCustomGridTableOptionsCustomize> CreateOptionsCustomize() override;
  virtual std::unique_ptr<TmzGridCardViewFiltering> CreateFiltering();
  TmzCustomGridTableItem* CreateItemInstance(TComponent* AOwner) override;
  // Every options change of a card view changes the card sizes.
  bool ChangeNeedsSizeChange() const override { return true; }
  // LayoutDirection changed (before the size change is posted): the controller takes the
  // navigation of the new direction.
  virtual void LayoutDirectionChanged();
  // The site answers a screen reader through the view's accessibility object while both exist.
  void CreateHandlers() override;
  void DestroyHandlers() override;

private:
  std::unique_ptr<TmzGridFilterBox> FFilterBox;
  std::unique_ptr<TmzGridCardViewFiltering> FFiltering;
  std::unique_ptr<TmzGridCardViewAccessibility> FAccessibility;
  TmzGridCardViewLayoutDirection FLayoutDirection = ldHorizontal;
  TmzGridCardRowEvent FOnRowPosChanged;
};
