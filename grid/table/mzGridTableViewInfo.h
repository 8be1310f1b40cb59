#pragma once
// The view info of record views: the parts docked at the view's edges (the filter box), laid out
// first; ClientBounds then holds what remains for the records.
//
// Flow: Calculate takes the site's client rectangle, lets each registered part take its strip at
// the top or the bottom in registration order, and narrows ClientBounds to the rest; a descendant
// lays its records out in ClientBounds after calling it. Hit tests ask the parts before the records.
#include <memory>
#include <vector>

#include "grid/framework/mzGridViewInfo.h"

class TmzCustomGridPainter;
class TmzCustomGridPartViewInfo;
class TmzCustomGridTableView;
class TmzGridFilterViewInfo;

class TmzCustomGridTableViewInfo : public TmzCustomGridViewInfo {
public:
  explicit TmzCustomGridTableViewInfo(TmzCustomGridTableView* AGridView);
  ~TmzCustomGridTableViewInfo() override;
  // Creates the filter box (CreateFilterViewInfo).
  void AfterConstruction() override;

  TmzCustomGridTableView* TableView() const;
  // Owned.
  TmzGridFilterViewInfo& FilterViewInfo() const { return *FFilterViewInfo; }

  // The registered parts, in registration order (not owned: each part is owned by whoever made it).
  int PartCount() const { return int(FParts.size()); }
  TmzCustomGridPartViewInfo* Parts(int AIndex) const { return FParts.at(size_t(AIndex)); }
  void AddPart(TmzCustomGridPartViewInfo* APart);
  void RemovePart(TmzCustomGridPartViewInfo* APart);
  // The strip of APart's height at its edge of the area the parts before it left.
  TRect GetPartBounds(const TmzCustomGridPartViewInfo* APart) const;

  // Paints the visible parts and takes them out of the painter's background.
  void PaintParts(TmzCustomGridPainter& APainter);

protected:
  // Lays the parts out and narrows ClientBounds to the records area.
  void Calculate() override;
  // The parts' hit tests, in registration order.
  TmzCustomGridHitTest* GetViewHitTest(const TPoint& P) override;
  virtual std::unique_ptr<TmzGridFilterViewInfo> CreateFilterViewInfo();

private:
  std::vector<TmzCustomGridPartViewInfo*> FParts;
  std::unique_ptr<TmzGridFilterViewInfo> FFilterViewInfo;
  // During Calculate: the site's client rectangle and what the parts laid out so far left of it.
  TRect FSiteClientBounds;
  TRect FPartsArea;
};
