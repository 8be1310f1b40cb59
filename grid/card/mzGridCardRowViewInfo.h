#pragma once
// One row of one card and its painter: the caption and value cells come from the class hooks of
// the row kind's view info, the focus rectangle around the row when its value is focused.
#include <memory>

#include "grid/card/mzGridCardRowCaptionViewInfo.h"
#include "grid/card/mzGridCardRowCellViewInfo.h"

class TmzGridCardViewInfo;

// One row of one card. It has no hit test of its own; its width is the card's.
class TmzGridCardRowViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  TmzGridCardRowViewInfo(TmzGridCardViewInfo* ACard, TmzGridCardViewRow* ARow);
  ~TmzGridCardRowViewInfo() override;
  // Creates the two cells through their class hooks.
  void AfterConstruction() override;

  TmzGridCardViewInfo* Card() const { return FCard; }
  TmzGridCardViewRow* Row() const { return FRow; }
  int VisibleIndex() const { return FVisibleIndex; }
  TmzGridCardRowCaptionViewInfo* CaptionCell() const { return FCaptionCell.get(); }
  TmzGridCardRowDataViewInfo* ValueCell() const { return FValueCell.get(); }

  // The natural height in this card (computed once): the larger of the value and (when shown) the
  // caption cell's heights, through AdjustRowHeight.
  int CalculateHeight() override;
  virtual int NaturalCaptionWidth();
  virtual bool IsPartVisible() const { return FPartVisible; }
  virtual bool IsFullyVisible() const { return FFullyVisible; }
  void SetVisibility(bool APartVisible, bool AFullyVisible) {
    FPartVisible = APartVisible;
    FFullyVisible = AFullyVisible;
  }
  // Whether the card does not show the row.
  virtual bool IsHidden() const;
  // The caption cell's parameters, by the row's kind.
  virtual void GetCaptionParams(TmzPaintParams& AParams) const;
  // The background bitmap of ACell, or null.
  virtual TBitmap* GetCellBitmap(const TmzGridCardRowCellViewInfo* ACell) const = 0;
  // What a row moving draws as its drag image: the caption cell.
  virtual TmzCustomGridCellViewInfo* DragImageElement() { return CaptionCell(); }

  // Places the cells: the caption RowCaptionWidth wide (0 when hidden), the value the rest.
  void Calculate(const TRect& ABounds) override;
  void Offset(int ADX, int ADY) override;
  bool Visible() const override { return FPartVisible; }
  bool HasBackground() const override { return false; }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;

protected:
  virtual std::unique_ptr<TmzGridCardRowCaptionViewInfo> CreateCaptionCell() = 0;
  virtual std::unique_ptr<TmzGridCardRowDataViewInfo> CreateValueCell() = 0;

private:
  TmzGridCardViewInfo* FCard;
  TmzGridCardViewRow* FRow;  // not owned
  int FVisibleIndex;
  std::unique_ptr<TmzGridCardRowCaptionViewInfo> FCaptionCell;
  std::unique_ptr<TmzGridCardRowDataViewInfo> FValueCell;
  int FHeight = 0;
  bool FPartVisible = false;
  bool FFullyVisible = false;
};

// A row: its caption cell, its value cell, and the focus rectangle around both.
class TmzGridCardRowPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardRowPainter(TmzCanvas& ACanvas, TmzGridCardRowViewInfo& AViewInfo);

protected:
  TmzGridCardRowViewInfo& Row() const;
  void DrawContent() override;
  void DrawBorders() override {}
  virtual void DrawFocusRect();
};
