#pragma once
// Card layout at view level: the cards area and the separators for the view's direction.
#include <memory>

#include "grid/card/mzGridCardView.h"
#include "grid/card/mzGridCardViewSeparatorsViewInfo.h"
#include "grid/card/mzGridCardsViewInfo.h"
#include "grid/table/mzGridTableViewInfo.h"

class TmzGridCardViewViewInfo : public TmzCustomGridTableViewInfo {
public:
  explicit TmzGridCardViewViewInfo(TmzGridCardView* AGridView);
  ~TmzGridCardViewViewInfo() override;
  // Creates the cards area and the separators for the view's direction.
  void AfterConstruction() override;

  TmzGridCardView* CardView() const { return static_cast<TmzGridCardView*>(GridView()); }
  // Owned; replaced when LayoutDirection changes.
  TmzGridCardsViewInfo& CardsViewInfo() const { return *FCards; }
  TmzGridCardViewSeparatorsViewInfo& Separators() const { return *FSeparators; }
  // The StandardCardHeight of the previous pass.
  int RememberedStandardCardHeight() const { return FStandardCardHeight; }

  // ClientBounds narrowed to the focused card's RowsAreaBounds (ClientBounds without one).
  TRect EditingAreaBounds() const;
  // Cards that fit on one screen; 0 before the first pass.
  int ScreenRecordCount() const;

protected:
  void Calculate() override;
  // The docked parts, the separators (while card sizing is enabled), then the cards.
  TmzCustomGridHitTest* GetViewHitTest(const TPoint& P) override;
  virtual std::unique_ptr<TmzGridCardsViewInfo> CreateCardsViewInfo();
  virtual std::unique_ptr<TmzGridCardViewSeparatorsViewInfo> CreateSeparators();

private:
  void CreateParts();

  TmzGridCardViewLayoutDirection FDirection = ldHorizontal;
  std::unique_ptr<TmzGridCardsViewInfo> FCards;
  std::unique_ptr<TmzGridCardViewSeparatorsViewInfo> FSeparators;
  int FStandardCardHeight = -1;
};
