#pragma once
// The direction-specific parts of the card view's controller: which bar scrolls the records, how
// far a step goes, the arrow keys. The controller replaces its part whenever the view's
// LayoutDirection changes.
#include <cstdint>

#include "core/mzControl.h"
#include "grid/framework/mzGridController.h"

class TmzGridCardViewController;

class TmzGridCardViewControllerImpl : public TObject {
public:
  explicit TmzGridCardViewControllerImpl(TmzGridCardViewController* AController) : FController(AController) {}
  TmzGridCardViewController* Controller() const { return FController; }

  virtual bool RecordsRunHorizontally() const = 0;
  virtual TmzMouseWheelScrollingKind WheelScrollingKind() const = 0;
  // How many records one line of scrolling moves.
  virtual int ScrollStep() const = 0;
  // The records bar for this direction, the other bar hidden.
  virtual void InitScrollBars();
  // End and Home here; the arrows in the descendants. Consumed keys become 0.
  virtual void KeyDown(std::uint16_t& AKey, TShiftState AShift);

private:
  TmzGridCardViewController* FController;
};

class TmzGridCardViewControllerHorizontalImpl : public TmzGridCardViewControllerImpl {
public:
  using TmzGridCardViewControllerImpl::TmzGridCardViewControllerImpl;
  bool RecordsRunHorizontally() const override { return true; }
  TmzMouseWheelScrollingKind WheelScrollingKind() const override { return mwskHorizontal; }
  // The cards of column 0 (0 without columns).
  int ScrollStep() const override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;

protected:
  // Left or Right: the card at the same height in the neighbouring column, scrolling at the edges.
  virtual void ColumnMove(bool ARight);
};

class TmzGridCardViewControllerVerticalImpl : public TmzGridCardViewControllerImpl {
public:
  using TmzGridCardViewControllerImpl::TmzGridCardViewControllerImpl;
  bool RecordsRunHorizontally() const override { return false; }
  TmzMouseWheelScrollingKind WheelScrollingKind() const override { return mwskVertical; }
  // The cards of one visual row (the column count).
  int ScrollStep() const override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;

protected:
  // Up or Down: the card ScrollStep records before (after), scrolling one visual row first when
  // it is not shown.
  virtual void VisualRowMove(bool ADown);
};
