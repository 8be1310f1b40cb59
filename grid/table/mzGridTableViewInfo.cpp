#include "grid/table/mzGridTableViewInfo.h"

#include <algorithm>

#include "grid/framework/mzGridPainter.h"
#include "grid/table/mzGridCustomTableView.h"
#include "grid/table/mzGridFilterViewInfo.h"

TmzCustomGridTableViewInfo::TmzCustomGridTableViewInfo(TmzCustomGridTableView* AGridView)
    : TmzCustomGridViewInfo(AGridView) {}

TmzCustomGridTableViewInfo::~TmzCustomGridTableViewInfo() = default;

void TmzCustomGridTableViewInfo::AfterConstruction() {
  TmzCustomGridViewInfo::AfterConstruction();
  FFilterViewInfo = CreateFilterViewInfo();
}

std::unique_ptr<TmzGridFilterViewInfo> TmzCustomGridTableViewInfo::CreateFilterViewInfo() {
  return MakeObject<TmzGridFilterViewInfo>(this);
}

TmzCustomGridTableView* TmzCustomGridTableViewInfo::TableView() const {
  return static_cast<TmzCustomGridTableView*>(GridView());
}

void TmzCustomGridTableViewInfo::AddPart(TmzCustomGridPartViewInfo* APart) {
  if (std::find(FParts.begin(), FParts.end(), APart) == FParts.end()) FParts.push_back(APart);
}

void TmzCustomGridTableViewInfo::RemovePart(TmzCustomGridPartViewInfo* APart) {
  FParts.erase(std::remove(FParts.begin(), FParts.end(), APart), FParts.end());
}

TRect TmzCustomGridTableViewInfo::GetPartBounds(const TmzCustomGridPartViewInfo* APart) const {
  TRect r = FPartsArea;
  if (APart->IsFullWidth()) {
    r.Left = FSiteClientBounds.Left;
    r.Right = FSiteClientBounds.Right;
  }
  const int height = std::min(APart->Height(), std::max(0, FPartsArea.Height()));
  if (APart->Alignment() == gpaTop)
    r.Bottom = r.Top + height;
  else
    r.Top = r.Bottom - height;
  return r;
}

void TmzCustomGridTableViewInfo::Calculate() {
  FSiteClientBounds = ClientBounds();
  FPartsArea = FSiteClientBounds;
  for (TmzCustomGridPartViewInfo* part : FParts) {
    if (!part->IsPart()) continue;
    part->CalculateLayout();
    if (!part->Visible()) continue;
    if (part->Alignment() == gpaTop)
      FPartsArea.Top = std::min(FPartsArea.Bottom, part->Bounds().Bottom);
    else
      FPartsArea.Bottom = std::max(FPartsArea.Top, part->Bounds().Top);
  }
  SetClientBounds(FPartsArea);
}

TmzCustomGridHitTest* TmzCustomGridTableViewInfo::GetViewHitTest(const TPoint& P) {
  for (TmzCustomGridPartViewInfo* part : FParts)
    if (part->IsPart())
      if (TmzCustomGridHitTest* hitTest = part->HitTest(P)) return hitTest;
  return nullptr;
}

void TmzCustomGridTableViewInfo::PaintParts(TmzCustomGridPainter& APainter) {
  TmzCanvas* canvas = APainter.Canvas();
  if (!canvas) return;
  for (TmzCustomGridPartViewInfo* part : FParts) {
    if (!part->IsPart() || !part->Visible()) continue;
    part->PaintCell(canvas);
    APainter.ExcludeFromBackground(part->Bounds());
  }
}
