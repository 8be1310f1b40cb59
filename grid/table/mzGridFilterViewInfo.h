#pragma once
// The filter box: the strip a record view docks at its top or bottom to show its filter's text with
// the buttons that clear it, switch it on and off, open the filter builder and offer the recent
// filters; and its painter.
//
// Flow: with each layout of the view the box decides from FilterBox.Visible whether it shows, takes
// the larger of its text height + 6 and its buttons' height, and places the buttons. While the view
// has recent filters to offer, the text is hot-tracked (underlined while hot or pressed) and pressing
// it presses the drop-down button, which opens the recent filters.
#include <memory>
#include <string>

#include "grid/table/mzGridFilterButtonsViewInfo.h"
#include "grid/table/mzGridPartViewInfo.h"

class TmzCustomGridTableFiltering;
class TmzCustomGridTableView;
class TmzDataFilterCriteria;
class TmzGridFilterBox;

class TmzGridFilterViewInfo : public TmzCustomGridPartViewInfo {
public:
  // Shown instead of the filter's text while the filter is empty.
  static std::string EmptyFilterText();

  explicit TmzGridFilterViewInfo(TmzCustomGridTableViewInfo* AViewInfo);
  ~TmzGridFilterViewInfo() override;
  // Creates the buttons (CreateButtonsViewInfo).
  void AfterConstruction() override;

  TmzCustomGridTableView* TableView() const;
  // Owned.
  TmzGridFilterButtonsViewInfo& ButtonsViewInfo() const { return *FButtons; }
  // The view's filter (its data controller's criteria).
  TmzDataFilterCriteria& Criteria() const;
  // The view's filtering settings and filter box settings; null for a view without them, which
  // never shows the box.
  TmzCustomGridTableFiltering* Filtering() const;
  TmzGridFilterBox* FilterBox() const;
  TmzLookAndFeelPainterClass LookAndFeelPainter() const;

  // FilterBox.Visible: always, while the filter is not empty, or never.
  bool IsShownBySettings() const;
  // The view keeps recent filters and has some other than the current one to offer.
  bool HasRecentFilters() const;
  // The text is drawn underlined: recent filters are offered and the box is hot or pressed.
  bool IsTextHot() const;

  TmzGridPartAlignment Alignment() const override;
  int CalculateHeight() override;
  void CalculateVisible(const TRect& ABounds) override;
  void CalculateInvisible() override;

  std::string Text() const override { return FText; }
  TmzTextFlags TextFlags() const override;
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridFilterHitTest>(); }
  // The buttons first, then the box.
  TmzCustomGridHitTest* HitTest(const TPoint& APoint) override;
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  bool HasHotTrack() const override { return HasRecentFilters(); }
  // A state change repaints what is on screen of the box (its buttons included).
  void Invalidate() override;

protected:
  // The cell's text area less the buttons of each side, shrunk by 3 at the left and the right.
  TRect GetTextAreaBounds() const override;
  // Pressing the text presses the drop-down button; leaving the pressed state releases it.
  void StateChanged(TmzGridCellState APrevState) override;
  virtual std::unique_ptr<TmzGridFilterButtonsViewInfo> CreateButtonsViewInfo();

private:
  // The FilterBox style's parameters, the FilterBox bitmap and the text.
  void PrepareParams();
  int TextHeight() const;

  std::unique_ptr<TmzGridFilterButtonsViewInfo> FButtons;
  std::string FText;
};

// The box as a cell (its background, then the text, underlined while hot), then every shown button.
class TmzGridFilterPainter : public TmzCustomGridCellPainter {
public:
  TmzGridFilterPainter(TmzCanvas& ACanvas, TmzGridFilterViewInfo& AViewInfo)
      : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

protected:
  TmzGridFilterViewInfo& FilterViewInfo() const { return static_cast<TmzGridFilterViewInfo&>(ViewInfo()); }
  void DrawText() override;
  void DrawBorders() override {}
  void AfterPaint() override;
};
