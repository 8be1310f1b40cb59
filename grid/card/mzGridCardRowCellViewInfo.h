#pragma once
// The cells of a card row: the base of both, the value cell, and the value cell's painter.
#include <memory>
#include <string>

#include "grid/card/mzGridCardViewRow.h"
#include "grid/table/mzGridRecords.h"

class TmzGridCardViewInfo;
class TmzGridCardRowViewInfo;

// A cell of a card row. Its visible part is clipped to the card's RowsAreaBounds; it draws no
// focus rectangle of its own.
class TmzGridCardRowCellViewInfo : public TmzGridTableDataCellViewInfo {
public:
  explicit TmzGridCardRowCellViewInfo(TmzGridCardRowViewInfo* ARow);
  TmzGridCardRowViewInfo* RowInfo() const { return FRow; }
  TmzGridCardViewInfo* Card() const;
  TmzGridCardViewRow* Row() const;

  TRect VisibleBounds() const override;
  bool Visible() const override;
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  // Never over the card's frame or scroll buttons: narrowed to RowsAreaBounds.
  TRect EditBounds() const override;

private:
  TmzGridCardRowViewInfo* FRow;
};

// The value cell: the row's value for the card through the row's editor.
class TmzGridCardRowDataViewInfo : public TmzGridCardRowCellViewInfo {
public:
  using TmzGridCardRowCellViewInfo::TmzGridCardRowCellViewInfo;
  // An empty value of a row without a shown caption reads "<" + Caption + ">".
  void Calculate(const TRect& ABounds) override;
  // The text the editor draws.
  std::string Text() const override;
};

// A value cell: as any data cell, but the row, not the cell, carries the focus rectangle.
class TmzGridCardRowDataCellPainter : public TmzGridTableDataCellPainter {
public:
  TmzGridCardRowDataCellPainter(TmzCanvas& ACanvas, TmzGridCardRowCellViewInfo& AViewInfo);

protected:
  void DrawContent() override;
  void DrawFocusRect() override {}
};
