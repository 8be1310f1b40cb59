#pragma once
// The buttons of the filter box: close (clears the filter) and activate (switches it on and off) on
// the left, "Customize..." (the filter builder) and the recent-filters drop-down on the right; each
// with its painter. The buttons are made once with the box and shown or hidden at each layout.
#include <memory>
#include <vector>

#include "grid/framework/mzGridCells.h"

class TmzGridFilterButtonsViewInfo;
class TmzGridFilterViewInfo;

class TmzCustomGridFilterButtonViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  // AButtons owns the button and outlives it.
  explicit TmzCustomGridFilterButtonViewInfo(TmzGridFilterButtonsViewInfo* AButtons);

  TmzGridFilterButtonsViewInfo& ButtonsViewInfo() const { return *FButtons; }
  TmzGridFilterViewInfo& FilterViewInfo() const;
  TmzLookAndFeelPainterClass LookAndFeelPainter() const;
  TmzButtonState ButtonState() const;

  // Right-side buttons are placed from the box's right edge leftwards.
  virtual bool IsRightSide() const { return false; }
  // Whether the button is shown in the box as it is now.
  virtual bool IsShown() const = 0;
  // The size it takes; a height of 0 follows the box (its height less the margins).
  virtual TSize GetSize() const = 0;

  bool Visible() const override { return !Bounds().IsEmpty(); }
  bool HasBackground() const override { return false; }
  bool HasHotTrack() const override { return true; }
  bool CapturesMouse() const override { return true; }

private:
  TmzGridFilterButtonsViewInfo* FButtons;
};

class TmzGridFilterCloseButtonViewInfo : public TmzCustomGridFilterButtonViewInfo {
public:
  using TmzCustomGridFilterButtonViewInfo::TmzCustomGridFilterButtonViewInfo;
  bool IsShown() const override;
  TSize GetSize() const override;
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridFilterCloseButtonHitTest>(); }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  // Clears the filter criteria.
  void Click() override;
};

class TmzGridFilterActivateButtonViewInfo : public TmzCustomGridFilterButtonViewInfo {
public:
  using TmzCustomGridFilterButtonViewInfo::TmzCustomGridFilterButtonViewInfo;
  bool IsShown() const override;
  TSize GetSize() const override;
  // The criteria's Active.
  bool Checked() const;
  TmzGridHitTestClass HitTestClass() const override {
    return HitTestClassOf<TmzGridFilterActivateButtonHitTest>();
  }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  // Switches the filter on or off without changing it.
  void Click() override;
};

class TmzGridFilterCustomizeButtonViewInfo : public TmzCustomGridFilterButtonViewInfo {
public:
  using TmzCustomGridFilterButtonViewInfo::TmzCustomGridFilterButtonViewInfo;
  bool IsRightSide() const override { return true; }
  bool IsShown() const override;
  // The caption's size in the box's font, plus the painter's button border and twice its text
  // offset on every side.
  TSize GetSize() const override;
  std::string Text() const override;
  TmzGridHitTestClass HitTestClass() const override {
    return HitTestClassOf<TmzGridFilterCustomizeButtonHitTest>();
  }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;
  // The filter builder, through the view's filtering.
  void Click() override;
};

class TmzGridFilterDropDownButtonViewInfo : public TmzCustomGridFilterButtonViewInfo {
public:
  using TmzCustomGridFilterButtonViewInfo::TmzCustomGridFilterButtonViewInfo;
  bool IsRightSide() const override { return true; }
  // While the view has recent filters to offer.
  bool IsShown() const override;
  TSize GetSize() const override;
  TmzGridHitTestClass HitTestClass() const override {
    return HitTestClassOf<TmzGridFilterDropDownButtonHitTest>();
  }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;

protected:
  // Being pressed opens the recent filters, aligned with the box's text.
  bool HasPopup() const override { return true; }
  void DropDownPopup() override;
  // A press on the box's text pressed this button, which then took the mouse: its release
  // releases the box too.
  void StateChanged(TmzGridCellState APrevState) override;
};

class TmzGridFilterButtonsViewInfo : public TObject {
public:
  // AFilterViewInfo owns the buttons view info and outlives it.
  explicit TmzGridFilterButtonsViewInfo(TmzGridFilterViewInfo* AFilterViewInfo);
  ~TmzGridFilterButtonsViewInfo() override;
  // Creates the buttons (CreateButtons).
  void AfterConstruction() override;

  TmzGridFilterViewInfo& FilterViewInfo() const { return *FFilterViewInfo; }
  int Count() const { return int(FButtons.size()); }
  TmzCustomGridFilterButtonViewInfo* Items(int AIndex) const { return FButtons.at(size_t(AIndex)).get(); }
  TmzGridFilterDropDownButtonViewInfo* DropDownButton() const { return FDropDownButton; }

  // The room the shown buttons of one side take: each one's width + 4, plus 4; 0 when none.
  int SideWidth(bool ARightSide) const;
  // The tallest shown button + 8; 0 when none is shown.
  int Height() const;

  // Places the shown buttons in the box's bounds: the left ones from the left edge + 4 rightwards,
  // the right ones from the right edge - 4 leftwards, 4 apart, each centred vertically.
  virtual void Calculate(const TRect& ABounds);
  // The first button in list order that holds P.
  virtual TmzCustomGridHitTest* HitTest(const TPoint& P);

protected:
  // Close, activate, customize, drop-down, in this order.
  virtual void CreateButtons();
  virtual void DestroyButtons();

private:
  TmzGridFilterViewInfo* FFilterViewInfo;
  std::vector<std::unique_ptr<TmzCustomGridFilterButtonViewInfo>> FButtons;
  TmzGridFilterDropDownButtonViewInfo* FDropDownButton = nullptr;  // into FButtons
};

// --- Painters ------------------------------------------------------------------------------------

class TmzCustomGridFilterButtonPainter : public TmzCustomGridCellPainter {
public:
  TmzCustomGridFilterButtonPainter(TmzCanvas& ACanvas, TmzCustomGridFilterButtonViewInfo& AViewInfo)
      : TmzCustomGridCellPainter(ACanvas, AViewInfo) {}

protected:
  TmzCustomGridFilterButtonViewInfo& Button() const {
    return static_cast<TmzCustomGridFilterButtonViewInfo&>(ViewInfo());
  }
  void DrawBorders() override {}
};

class TmzGridFilterCloseButtonPainter : public TmzCustomGridFilterButtonPainter {
public:
  using TmzCustomGridFilterButtonPainter::TmzCustomGridFilterButtonPainter;

protected:
  void DrawContent() override;
};

class TmzGridFilterActivateButtonPainter : public TmzCustomGridFilterButtonPainter {
public:
  using TmzCustomGridFilterButtonPainter::TmzCustomGridFilterButtonPainter;

protected:
  void DrawContent() override;
};

class TmzGridFilterCustomizeButtonPainter : public TmzCustomGridFilterButtonPainter {
public:
  using TmzCustomGridFilterButtonPainter::TmzCustomGridFilterButtonPainter;

protected:
  // In the box's font and text colour, a bordered button with the caption centred.
  void DrawContent() override;
};

class TmzGridFilterDropDownButtonPainter : public TmzCustomGridFilterButtonPainter {
public:
  using TmzCustomGridFilterButtonPainter::TmzCustomGridFilterButtonPainter;

protected:
  void DrawContent() override;
};
