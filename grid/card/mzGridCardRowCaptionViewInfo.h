#pragma once
// The caption cell of a card row with the filter button it holds, and their painters.
#include <memory>
#include <string>

#include "grid/card/mzGridCardRowCellViewInfo.h"
#include "grid/card/mzGridCardViewHitTests.h"

class TmzGridCardRowCaptionViewInfo;

// The filter button in a row caption.
class TmzGridCardRowFilterButtonViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  explicit TmzGridCardRowFilterButtonViewInfo(TmzGridCardRowCaptionViewInfo* ACaption);
  TmzGridCardRowCaptionViewInfo* Caption() const { return FCaption; }
  bool Visible() const override { return !Bounds().IsEmpty(); }
  bool HasBackground() const override { return false; }
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridCardRowFilterButtonHitTest>(); }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  bool HasHotTrack() const override { return true; }
  // A left press drops the row's filter dropdown down under the button (through the grid's filter
  // UI); a press while it is open closes it.
  bool MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override;

private:
  TmzGridCardRowCaptionViewInfo* FCaption;
};

// The caption cell: the row caption with its separator, a plain text cell (never an editor).
class TmzGridCardRowCaptionViewInfo : public TmzGridCardRowCellViewInfo {
public:
  explicit TmzGridCardRowCaptionViewInfo(TmzGridCardRowViewInfo* ARow);
  ~TmzGridCardRowCaptionViewInfo() override;

  TmzGridCardRowFilterButtonViewInfo* FilterButton() const { return FFilterButton.get(); }
  // Whether the row can be filtered by the user (the filter button is shown).
  bool HasFilterButton() const;
  int FilterButtonWidth() const;
  // Caption text width + 4, plus the expand area (left alignment) and the filter button.
  virtual int NaturalWidth();
  // The caption's text height plus 2 above and 2 below.
  static constexpr int VerticalPadding = 4;
  // A single-line caption in ACanvas's font: "Qq" (ascent to descent) with the padding. Cards,
  // the rows customization list and the row drag image all take their caption height from here.
  static int SingleLineHeight(TmzCanvas& ACanvas);
  // SingleLineHeight in the cell's font (or the wrapped caption with RowCaptionAutoHeight, with the
  // padding).
  int CalculateHeight() override;

  void Calculate(const TRect& ABounds) override;
  void Offset(int ADX, int ADY) override;
  std::string Text() const override { return FText; }
  TmzTextFlags TextFlags() const override;
  bool HasBackground() const override { return true; }
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridCardRowCaptionHitTest>(); }
  // The filter button first.
  TmzCustomGridHitTest* HitTest(const TPoint& APoint) override;
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  // A caption hit test names the row, in a card.
  void InitHitTest(TmzCustomGridHitTest* AHitTest) override;
  // A caption has no editor: no hot tracking; a press focuses and selects the card, and never
  // focuses the row or opens an editor.
  bool HasHotTrack() const override { return false; }
  bool MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override;
  bool MouseUp(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override {
    return TmzGridTableCellViewInfo::MouseUp(AHitTest, AButton, AShift);
  }
  bool MouseMove(TmzCustomGridHitTest* AHitTest, TShiftState AShift) override {
    return TmzGridTableCellViewInfo::MouseMove(AHitTest, AShift);
  }

protected:
  // The base text area less the filter button (+2) at the right.
  TRect GetTextAreaBounds() const override;
  virtual std::unique_ptr<TmzGridCardRowFilterButtonViewInfo> CreateFilterButton();

private:
  void PrepareParams();

  std::unique_ptr<TmzGridCardRowFilterButtonViewInfo> FFilterButton;
  std::string FText;
};

// A caption cell: background (bitmap or colour) and text by the cell's flags, then the filter button.
class TmzGridCardRowCaptionPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardRowCaptionPainter(TmzCanvas& ACanvas, TmzGridCardRowCaptionViewInfo& AViewInfo);

protected:
  void DrawBorders() override {}
  // The filter button, also after a custom draw of the caption.
  void AfterPaint() override;
};

class TmzGridCardRowFilterButtonPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardRowFilterButtonPainter(TmzCanvas& ACanvas, TmzGridCardRowFilterButtonViewInfo& AViewInfo);

protected:
  // The drop-down button, its arrow marked while the row holds a filter condition.
  void DrawContent() override;
  void DrawBorders() override {}
};
