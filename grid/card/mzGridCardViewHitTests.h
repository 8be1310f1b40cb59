#pragma once
// The card view's hit tests: a row's filter button, value cell and caption, the row scroll buttons and
// the separators' sizing zones. Like every hit test, one instance per class lives in the registry.
#include "grid/framework/mzGridHitTests.h"

MZ_GRID_HIT_TEST(TmzGridCardRowFilterButtonHitTest, TmzGridRecordHitTest, 151);
// A card row's value cell answers as a record cell.
class TmzGridCardRowCellHitTest : public TmzGridRecordCellHitTest {};
MZ_GRID_HIT_TEST(TmzGridCardScrollButtonUpHitTest, TmzGridRecordHitTest, 153);
MZ_GRID_HIT_TEST(TmzGridCardScrollButtonDownHitTest, TmzGridRecordHitTest, 154);

class TmzCustomGridTableItem;

// A card row's caption. RowContainerKind tells where the caption stands: in a card (rckCard, with
// the caption cell as ViewInfo) or as an entry of the rows customization list (rckCustomizationList,
// without a cell). Item is the caption's row, not owned.
class TmzGridCardRowCaptionHitTest : public TmzGridRecordHitTest {
public:
  enum TRowContainerKind { rckCustomizationList = 1, rckCard = 2 };
  int HitTestCode() const override { return 152; }
  TRowContainerKind RowContainerKind() const { return FRowContainerKind; }
  void SetRowContainerKind(TRowContainerKind AValue) { FRowContainerKind = AValue; }
  TmzCustomGridTableItem* Item() const { return FItem; }
  void SetItem(TmzCustomGridTableItem* AValue) { FItem = AValue; }
  void Init(const TPoint& APos) override {
    TmzGridRecordHitTest::Init(APos);
    FRowContainerKind = rckCard;
    FItem = nullptr;
  }

private:
  TRowContainerKind FRowContainerKind = rckCard;
  TmzCustomGridTableItem* FItem = nullptr;
};

class TmzGridCardViewSeparatorsViewInfo;

// A sizing zone of a card view's separators: carries the separators (not owned) and the zone's
// index; shows the horizontal sizing cursor.
class TmzGridCardViewSeparatorHitTest : public TmzCustomGridViewHitTest {
public:
  int HitTestCode() const override { return 155; }
  TCursor CursorAt() const override { return crSizeWE; }
  TmzGridCardViewSeparatorsViewInfo* Separators() const { return FSeparators; }
  int Index() const { return FIndex; }
  void SetZone(TmzGridCardViewSeparatorsViewInfo* ASeparators, int AIndex) {
    FSeparators = ASeparators;
    FIndex = AIndex;
  }
  void Init(const TPoint& APos) override {
    TmzCustomGridViewHitTest::Init(APos);
    SetZone(nullptr, -1);
  }

private:
  TmzGridCardViewSeparatorsViewInfo* FSeparators = nullptr;
  int FIndex = -1;
};
