#pragma once
// The site: the window one view draws in. Its parent is the grid (while its view is shown); all its
// input goes to the view's controller and its painting to the view's painter. The pointer shows the
// cursor of the hit test under it, or the site's own (Cursor) where the hit test has none.
#include "core/mzControl.h"

class TmzCustomGridView;
class TmzCustomGridViewInfo;

class TmzGridSite : public TmzControl {
public:
  // AViewInfo is the owner of the site (not a component owner).
  TmzGridSite(TComponent* AOwner, TmzCustomGridViewInfo* AViewInfo);
  ~TmzGridSite() override;

  TmzCustomGridViewInfo* ViewInfo() const { return FViewInfo; }
  TmzCustomGridView* GridView() const;
  // Whether the site sits out of sight at TmzCustomGridViewInfo::ParkedLeft.
  bool IsParked() const;
  // Asks the focused view's controller to let go first (it may refuse by raising); then takes the
  // input focus if the site still exists.
  void SetFocus();
  // Begins the in-site drag of the drag object class set last (SetDragAndDropObjectClass) at once,
  // for a drag that another control starts (an entry of a customization form dragged into the view).
  void BeginDragAndDropObject() { BeginDragAndDrop(); }
  // Moves the running in-site drag to APoint (site coordinates), for a drag whose mouse input
  // another control receives (the list that started it keeps the pressed button's input).
  void MoveDragAndDropObject(TPoint APoint);

protected:
  void Paint() override;
  void FocusChanged() override;
  void CancelMode() override;
  bool StartDragAndDrop(TPoint P) override;
  // The view's controller makes the object of the drag it started.
  std::unique_ptr<TmzDragAndDropObject> CreateDragAndDropObject() override;
  void DoContextPopup(TPoint AMousePos, bool& AHandled) override;
  bool IsTabStopByDefault() const override { return false; }
  // The CursorAt of the hit test at AX, AY; the site's own cursor where that is crDefault.
  TCursor GetCursorAt(int AX, int AY) override;
  // The scroll bars and the wheel belong to the view's controller.
  void InitScrollBarsParameters() override;
  void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition) override;
  TmzMouseWheelScrollingKind GetMouseWheelScrollingKind() const override;

  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void KeyPress(char16_t& AKey) override;
  void KeyUp(std::uint16_t& AKey, TShiftState AShift) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void DoEnter() override;
  void DoExit() override;
  // OnDragOver decides the acceptance; the view's controller follows the drag (scrolling, target).
  void DragOver(TDragObject* ASource, int AX, int AY, TDragState AState, bool& AAccept) override;

private:
  TmzCustomGridViewInfo* FViewInfo;
};
