#pragma once
// The view controller: the input side of a view. The site hands it keys, mouse and focus; mouse
// presses and moves go on to the cell under the pointer (or the cell holding the mouse capture).
// The record views' controllers (focus, navigation, editing) build on it.
#include <cstdint>
#include <memory>

#include "core/mzDragAndDrop.h"
#include "grid/framework/mzGridCustomView.h"

class TmzCustomGridHitTest;
class TmzCustomGridCellViewInfo;
class TmzCustomGridCustomizationForm;

class TmzCustomGridController : public TmzGridViewHandler {
public:
  explicit TmzCustomGridController(TmzCustomGridView* AGridView);
  ~TmzCustomGridController() override;

  // Customization: the customization form is shown while it is on. A view without a form (the
  // class hook answers none) stays off. Closing the form switches it off.
  bool Customization() const { return FCustomizationForm != nullptr; }
  void SetCustomization(bool AValue);
  // Owned; null while customization is off.
  TmzCustomGridCustomizationForm* CustomizationForm() const { return FCustomizationForm.get(); }

  virtual void KeyDown(std::uint16_t& /*AKey*/, TShiftState /*AShift*/) {}
  virtual void KeyPress(char16_t& /*AKey*/) {}
  virtual void KeyUp(std::uint16_t& /*AKey*/, TShiftState /*AShift*/) {}
  // Notes a double click, takes the hit test and passes the press to the hit cell.
  virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY);
  // To the capturing cell, else the hit cell; nothing while a drag runs in the site.
  virtual void MouseMove(TShiftState AShift, int AX, int AY);
  virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY);
  virtual void DoEnter() {}
  virtual void DoExit() {}
  virtual void DoCancelMode();
  // The grid gained or lost the input focus.
  virtual void ControlFocusChanged() {}
  // The view became the focused one: the site takes the focus.
  virtual void TakeFocus();
  // The view stops being the focused one.
  virtual void LoseFocus();
  // Asked before another site takes the focus; raise to refuse (an edit that cannot be posted).
  virtual void BeforeFocusLoss() {}
  // Re-checks state after a change of the view (Changed).
  virtual void CheckCoordinates() {}
  // After the view info's layout (editor placing, scrolling).
  virtual void AfterLayout() {}
  virtual void BeforePaint() {}
  virtual void AfterPaint() {}
  // Starts an in-site drag at P (remembering what to drag); true when started. No view of the
  // framework drags.
  virtual bool StartDragAndDrop(const TPoint& /*P*/) { return false; }
  // The drag object of the drag StartDragAndDrop started, for ASite (owned by the caller); null:
  // the site's own.
  virtual std::unique_ptr<TmzDragAndDropObject> CreateDragAndDropObject(TmzControl* /*ASite*/) { return nullptr; }
  // Something dragged (a toolkit drag) moves over the site, in site coordinates.
  virtual void DragOver(TDragObject* /*ASource*/, int /*AX*/, int /*AY*/, TDragState /*AState*/,
                        bool& /*AAccept*/) {}
  // The site's scroll bars: their data (SetScrollBarData of the site; nothing here), a scroll of
  // one of them (APosition comes back as the position to show), and the wheel's direction
  // (ASiteKind: the site's own answer).
  virtual void InitScrollBars() {}
  virtual void Scroll(TScrollBarKind /*AKind*/, TScrollCode /*ACode*/, int& /*APosition*/) {}
  virtual TmzMouseWheelScrollingKind MouseWheelScrollingKind(TmzMouseWheelScrollingKind ASiteKind) const {
    return ASiteKind;
  }
  // Whether the controller takes a drag for AHitTest.
  virtual bool CanHandleHitTest(TmzCustomGridHitTest* /*AHitTest*/) const { return true; }

  // The press was the second of a double click (ssDouble with the last MouseDown).
  bool IsDoubleClick() const { return FDoubleClick; }

protected:
  // The cell holding the site's mouse capture, or null.
  TmzCustomGridCellViewInfo* CaptureCell() const;
  // Class hook: the customization form of the view (none here), made when customization is
  // switched on.
  virtual std::unique_ptr<TmzCustomGridCustomizationForm> CreateCustomizationForm();

private:
  bool FDoubleClick = false;
  std::unique_ptr<TmzCustomGridCustomizationForm> FCustomizationForm;
};
