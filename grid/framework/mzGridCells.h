#pragma once
// Cells: every rectangle a view draws (detail tabs, card rows, captions, buttons) is a cell view
// info. The view info places its cells (Calculate / Place), the painter paints each one through the
// painter the cell makes (CreatePainter), the hit test finds the cell under a point (HitTest) and
// the controller passes it the mouse.
//
// Cell state machine (left button, cells with HasHotTrack only): pressing makes a cell pressed (a
// toggle cell flips between hot and pressed instead); moving keeps it hot or pressed over it and
// normal (hot while it holds the mouse capture) away from it; releasing a non-toggle cell makes it
// normal and clicks it only if it was still pressed, i.e. the pointer was over it. A hot cell asks
// to hear when the pointer leaves its bounds, so it returns to normal even when no move reaches it.
#include <memory>
#include <string>

#include "core/mzCanvas.h"
#include "core/mzControl.h"
#include "core/mzMouseTracking.h"
#include "grid/framework/mzGridHitTests.h"
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "platform/base/Alignment.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/Keys.h"
#include "styles/mzStyle.h"

enum TmzGridCellState { gcsNormal, gcsHot, gcsPressed };

// The look-and-feel button state of a cell state.
TmzButtonState GridCellButtonState(TmzGridCellState AState);

class TmzCustomGridCellPainter;

class TmzCustomGridCellViewInfo : public TObject, public ImzMouseTrackingCaller, public ImzMouseCaptureObject {
public:
  TmzCustomGridCellViewInfo();
  // Stops the mouse-leave tracking, gives back the mouse capture and unbinds its hit test.
  ~TmzCustomGridCellViewInfo() override;

  // --- Geometry ---
  const TRect& Bounds() const { return FBounds; }
  // Bounds without the border widths of the sides in Borders (cached by Calculate).
  const TRect& ContentBounds() const { return FContentBounds; }
  // Where the text goes (cached by Calculate from GetTextAreaBounds).
  const TRect& TextAreaBounds() const { return FTextAreaBounds; }
  // The part of the cell that is on screen; Bounds by default.
  virtual TRect VisibleBounds() const { return FBounds; }
  TmzBorders Borders() const { return FBorders; }
  void SetBorders(TmzBorders AValue) { FBorders = AValue; }
  bool Calculated() const { return FCalculated; }

  // Takes ABounds and caches the content and text rectangles.
  virtual void Calculate(const TRect& ABounds);
  void Place(int ALeft, int ATop, int AWidth, int AHeight) {
    Calculate({ALeft, ATop, ALeft + AWidth, ATop + AHeight});
  }
  // Moves the bounds and the cached rectangles.
  virtual void Offset(int ADX, int ADY);
  // The size the cell wants; the current bounds' by default.
  virtual int CalculateHeight() { return FBounds.Height(); }
  virtual int CalculateWidth() { return FBounds.Width(); }

  // --- Borders ---
  // The band of BorderWidth(ASide) pixels along ASide inside Bounds.
  virtual TRect BorderBounds(TmzBorder ASide) const;
  virtual TColor BorderColor(TmzBorder) const { return clWindowFrame; }
  virtual int BorderWidth(TmzBorder) const { return 1; }

  // --- Text and background ---
  TAlignment AlignmentHorz() const { return FAlignmentHorz; }
  void SetAlignmentHorz(TAlignment AValue) { FAlignmentHorz = AValue; }
  TmzAlignmentVert AlignmentVert() const { return FAlignmentVert; }
  void SetAlignmentVert(TmzAlignmentVert AValue) { FAlignmentVert = AValue; }
  virtual std::string Text() const { return {}; }
  // The alignment as flags, single line.
  virtual TmzTextFlags TextFlags() const;
  virtual bool HasBackground() const { return true; }
  // The rectangle the background fills; the content bounds by default.
  virtual TRect BackgroundBounds() const { return FContentBounds; }
  // Colour or bitmap, font and text colour the cell is painted with.
  TmzPaintParams& Params() { return FParams; }
  const TmzPaintParams& Params() const { return FParams; }
  // Keep the parameters across custom drawing that may change them.
  virtual void SaveParams() { FSavedParams = FParams; }
  virtual void RestoreParams() { FParams = FSavedParams; }

  // --- Painting ---
  virtual bool Visible() const { return true; }
  // The painter of the cell for ACanvas; null: the cell is not painted.
  virtual std::unique_ptr<TmzCustomGridCellPainter> CreatePainter(TmzCanvas& ACanvas);
  // Paints through CreatePainter on ACanvas, or on the control's canvas when ACanvas is null.
  // Nothing happens for an invisible cell or one without a painter.
  virtual void PaintCell(TmzCanvas* ACanvas = nullptr);
  // Hooks of the painting: true when the hook drew the whole cell / its background itself.
  virtual bool CustomDraw(TmzCanvas&) { return false; }
  virtual bool CustomDrawBackground(TmzCanvas&) { return false; }
  // Whether the painted bounds are taken out of the canvas clip afterwards.
  virtual bool ExcludeFromClipAfterPaint() const { return false; }
  // Repaints the cell's bounds on its control.
  virtual void Invalidate();
  // Whether a state change repaints the cell.
  virtual bool InvalidateOnStateChange() const { return true; }

  // --- Hit test ---
  // Null: the cell answers no hit test.
  virtual TmzGridHitTestClass HitTestClass() const { return nullptr; }
  // The hit test currently naming this cell (not owned), or null.
  TmzCustomGridHitTest* CurrentHitTest() const { return FHitTest; }
  virtual bool HasPoint(const TPoint& APoint) const { return VisibleBounds().Contains(APoint); }
  // The registry's instance of HitTestClass at APoint bound to this cell; null when the cell is
  // invisible, the point is outside its visible bounds or it has no hit-test class.
  virtual TmzCustomGridHitTest* HitTest(const TPoint& APoint);
  // Whether AHitTest names this cell and is of its hit-test class.
  virtual bool IsHitTestOfCell(const TmzCustomGridHitTest* AHitTest) const;
  // Binds a fresh hit test to this cell.
  virtual void InitHitTest(TmzCustomGridHitTest* AHitTest) { AHitTest->SetViewInfo(this); }

  // --- State and mouse ---
  TmzGridCellState State() const { return FState; }
  void SetState(TmzGridCellState AValue);
  virtual bool HasHotTrack() const { return false; }
  virtual bool IsToggle() const { return false; }
  virtual bool CapturesMouse() const { return false; }
  // Whether the control's mouse capture object is this cell.
  bool IsCapturing() const;
  virtual void SetMouseCapture(bool AValue);
  virtual void Click() {}
  // Each answers whether the cell took the event.
  virtual bool MouseDown(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift);
  virtual bool MouseMove(TmzCustomGridHitTest* AHitTest, TShiftState AShift);
  virtual bool MouseUp(TmzCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift);

  // The control the cell is shown on (not owned); null for a cell outside any control.
  virtual TmzControl* Control() const { return nullptr; }

  // The pointer left the bounds of a hot cell.
  void MouseLeave() override;
  // The control took the capture away.
  void DoCancelMode() override;

protected:
  // Where the text goes: the content bounds shrunk by 2 on each side.
  virtual TRect GetTextAreaBounds() const;
  virtual void BeforeStateChange() {}
  virtual void StateChanged(TmzGridCellState /*APrevState*/) {}
  // A popup the pressed cell drops down; none by default.
  virtual bool HasPopup() const { return false; }
  virtual bool IsPopupShown() const { return false; }
  virtual void DropDownPopup() {}

private:
  friend class TmzCustomGridHitTest;
  void StartMouseTracking();

  TRect FBounds;
  TRect FContentBounds;
  TRect FTextAreaBounds;
  TmzBorders FBorders;
  TAlignment FAlignmentHorz = taLeftJustify;
  TmzAlignmentVert FAlignmentVert = vaCenter;
  TmzPaintParams FParams;
  TmzPaintParams FSavedParams;
  TmzGridCellState FState = gcsNormal;
  TmzCustomGridHitTest* FHitTest = nullptr;
  bool FCalculated = false;
  // The control that holds the capture for this cell, watched so the cell can give it back.
  TWeakRef<TmzControl> FCaptureControl;
};

// A cell that belongs to a view; its control is the view's site.
class TmzCustomGridViewCellViewInfo : public TmzCustomGridCellViewInfo {
public:
  // AGridView is not owned; it owns (through its view info) the cell.
  explicit TmzCustomGridViewCellViewInfo(TmzCustomGridView* AGridView) : FGridView(AGridView) {}
  TmzCustomGridView* GridView() const { return FGridView; }
  TmzControl* Control() const override;
  void InitHitTest(TmzCustomGridHitTest* AHitTest) override;

private:
  TmzCustomGridView* FGridView;
};

// Paints one cell on one canvas: clip test, background (colour or bitmap), text, borders.
class TmzCustomGridCellPainter : public TObject {
public:
  // Neither is owned; both outlive the painter, which lives for one PaintCell.
  TmzCustomGridCellPainter(TmzCanvas& ACanvas, TmzCustomGridCellViewInfo& AViewInfo)
      : FCanvas(ACanvas), FViewInfo(AViewInfo) {}

  void Paint();

protected:
  TmzCanvas& Canvas() const { return FCanvas; }
  TmzCustomGridCellViewInfo& ViewInfo() const { return FViewInfo; }

  virtual void BeforePaint() {}
  virtual void AfterPaint() {}
  // Background and text; skipped when the cell's custom draw drew it.
  virtual void DrawContent();
  virtual void DrawBackground();
  virtual void DrawText();
  virtual void DrawBorders();

private:
  TmzCanvas& FCanvas;
  TmzCustomGridCellViewInfo& FViewInfo;
};
