#pragma once
// A record view as a source of the filter builder: the view's items and its data controller's
// filter. A component owned by the view, made when the builder first opens for it.
#include "filter/mzFilterControlSource.h"
#include "platform/base/Component.h"

class TmzCustomGridTableView;
class TmzCustomGridTableItem;

class TmzGridViewFilterSource : public TComponent, public ImzFilterControl {
public:
  // AView is not owned; it owns the source.
  TmzGridViewFilterSource(TComponent* AOwner, TmzCustomGridTableView* AView);
  TmzCustomGridTableView* GridView() const { return FGridView; }

  // The view's source, made on first use.
  static TmzGridViewFilterSource& Of(TmzCustomGridTableView& AView);

  int SourceItemCount() const override;
  std::string SourceItemCaption(int AIndex) const override;
  TmzFilterCriteria* SourceCriteria() const override;
  TObject* SourceItemSubject(int AIndex) const override;
  std::string SourceItemFieldName(int AIndex) const override;
  TmzCustomEditProperties* SourceItemProperties(int AIndex) const override;
  TmzValueTypeClass SourceItemValueType(int AIndex) const override;

private:
  TmzCustomGridTableItem* Item(int AIndex) const;
  TmzCustomGridTableView* FGridView;
};
