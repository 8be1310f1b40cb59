#pragma once
// The card view over a dataset: its data controller reads a dataset through a data source, and each
// row names the dataset field it shows (DataBinding().FieldName()).
#include "grid/card/mzGridCardView.h"
#include "grid/table/mzGridDBDataDefinitions.h"

class TmzGridDBCardViewRow : public TmzGridCardViewRow {
public:
  using TmzGridCardViewRow::TmzGridCardViewRow;
  // Null until the row joins a view.
  TmzGridItemDBDataBinding* DataBinding() const {
    return static_cast<TmzGridItemDBDataBinding*>(TmzGridCardViewRow::DataBinding());
  }
};

class TmzGridDBCardView : public TmzGridCardView {
public:
  using TmzGridCardView::TmzGridCardView;
  // Owned by the view; null only while it is built or destroyed.
  TmzGridDBDataController* DataController() const {
    return static_cast<TmzGridDBDataController*>(TmzGridCardView::DataController());
  }
  TmzGridDBCardViewRow* CreateRow() { return static_cast<TmzGridDBCardViewRow*>(CreateItem()); }

protected:
  std::unique_ptr<TmzCustomDataController> CreateDataController() override;
  TmzCustomGridTableItem* CreateItemInstance(TComponent* AOwner) override;
};

// Registers "Cards" and "DB Cards" with the grid's view kinds. Runs at start-up; repeating it
// changes nothing.
void RegisterCardViewKinds();
