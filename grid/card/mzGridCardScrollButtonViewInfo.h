#pragma once
// The row scroll buttons of a card too short for its rows, and their painter.
#include <memory>

#include "grid/card/mzGridCardViewHitTests.h"
#include "grid/framework/mzGridCells.h"

class TTimer;
class TmzGridCardViewInfo;

// A row scroll button: pressing scrolls one row and repeats every 300 ms while held.
class TmzCustomGridCardScrollButtonViewInfo : public TmzCustomGridViewCellViewInfo {
public:
  static constexpr int RepeatInterval = 300;

  explicit TmzCustomGridCardScrollButtonViewInfo(TmzGridCardViewInfo* ACard);
  ~TmzCustomGridCardScrollButtonViewInfo() override;

  TmzGridCardViewInfo* Card() const { return FCard; }
  virtual bool IsDown() const = 0;
  // Moves the card's TopRowIndex one row.
  virtual void ScrollOnce();
  // Whether the repeat timer runs (only while pressed).
  bool IsRepeating() const { return FTimer != nullptr; }

  bool Visible() const override { return !Bounds().IsEmpty(); }
  bool HasHotTrack() const override { return true; }
  bool CapturesMouse() const override { return true; }
  bool HasBackground() const override { return false; }
  std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas) override;

protected:
  void StateChanged(TmzGridCellState APrevState) override;

private:
  void TimerTick();

  TmzGridCardViewInfo* FCard;
  std::unique_ptr<TTimer> FTimer;
};

class TmzGridCardScrollButtonUpViewInfo : public TmzCustomGridCardScrollButtonViewInfo {
public:
  using TmzCustomGridCardScrollButtonViewInfo::TmzCustomGridCardScrollButtonViewInfo;
  bool IsDown() const override { return false; }
  TmzGridHitTestClass HitTestClass() const override { return HitTestClassOf<TmzGridCardScrollButtonUpHitTest>(); }
};

class TmzGridCardScrollButtonDownViewInfo : public TmzCustomGridCardScrollButtonViewInfo {
public:
  using TmzCustomGridCardScrollButtonViewInfo::TmzCustomGridCardScrollButtonViewInfo;
  bool IsDown() const override { return true; }
  TmzGridHitTestClass HitTestClass() const override {
    return HitTestClassOf<TmzGridCardScrollButtonDownHitTest>();
  }
};

class TmzGridCardScrollButtonPainter : public TmzCustomGridCellPainter {
public:
  TmzGridCardScrollButtonPainter(TmzCanvas& ACanvas, TmzCustomGridCardScrollButtonViewInfo& AViewInfo);

protected:
  // A vertical scroll bar's line-up or line-down button.
  void DrawContent() override;
  void DrawBorders() override {}
  // Takes the button out of the clip so nothing painted later covers it.
  void AfterPaint() override;
};
