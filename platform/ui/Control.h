#pragma once
// Controls: the windowed building blocks of forms. Each control has one platform window behind it
// (hidden in TControlHandle); the control keeps its own copy of every property and pushes changes to
// that window, so properties read back exactly what was set, shown or not.
//
// Geometry: a control's bounds are in its parent's client coordinates (a form's in screen
// coordinates). Changing bounds, visibility or alignment of a child makes the parent run
// AlignControls: alTop, alBottom, alLeft, alRight children take their strips of the client area (less
// BorderWidth) in that order, alClient children fill what is left, and alNone children follow their
// anchors. Input from the window reaches the virtual handlers (MouseDown, KeyPress, ...); an exception
// escaping a handler goes to the application's default error display and the loop goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Alignment.h"
#include "platform/base/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsTypes.h"
#include "platform/ui/Keys.h"

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TTextLayout { tlTop, tlCenter, tlBottom };
// Window borders; controls use the first two (TBorderStyle).
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

using TMouseEvent = TEvent<TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TShiftState, int, int>;
using TKeyEvent = TEvent<std::uint16_t&, TShiftState>;
using TKeyPressEvent = TEvent<char16_t&>;
using TMouseWheelEvent = TEvent<TShiftState, int, TPoint, bool&>;
// The keys a focused control takes for itself. Those it does not want go to its form first: Tab and
// the arrows move the focus, Return and Escape are the form's (dialog) keys, characters may be
// accelerators. What the form does not handle still reaches the control.
enum TDialogCode { dcWantTab, dcWantArrows, dcWantChars, dcWantAllKeys };
using TDialogCodes = TSet<TDialogCode>;

class TControl;
class TWinControl;
class TCustomForm;
class TControlHandle;

// "Short|Long": the short part is the tooltip, the long part goes to the status bar. Without "|" both
// are the whole text.
std::string GetShortHint(const std::string& AHint);
std::string GetLongHint(const std::string& AHint);
// The hint of the control, or of its nearest parent that has one.
std::string GetHint(const TControl* AControl);

class TControl : public TComponent {
public:
  // A plain window that draws nothing of its own.
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  // Moves the control into AParent's client area (null: out of any). Controls with ParentFont or
  // ParentColor take the new parent's values.
  virtual void SetParent(TWinControl* AParent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int AValue) { SetBounds(AValue, FTop, FWidth, FHeight); }
  void SetTop(int AValue) { SetBounds(FLeft, AValue, FWidth, FHeight); }
  void SetWidth(int AValue) { SetBounds(FLeft, FTop, AValue, FHeight); }
  void SetHeight(int AValue) { SetBounds(FLeft, FTop, FWidth, AValue); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& ARect) { SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height()); }
  // The client area in client coordinates, (0, 0, ClientWidth, ClientHeight).
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int AValue);
  void SetClientHeight(int AValue);
  TPoint ClientToScreen(TPoint APoint) const;
  TPoint ScreenToClient(TPoint APoint) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign AValue);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors AValue);

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool AValue);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible with every parent up to a shown top-level window.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool AValue);

  TColor Color() const { return FColor; }
  void SetColor(TColor AValue);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool AValue);
  // Changing the font clears ParentFont.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AValue) { FFont.Assign(AValue); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool AValue);

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& AValue) { FHint = AValue; }
  // Whether the short hint pops up as a tooltip; with ParentShowHint the parent decides.
  bool ShowHint() const;
  void SetShowHint(bool AValue);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool AValue) { FParentShowHint = AValue; }

  void Invalidate();
  void Repaint();
  // Brings the control's window in front of its siblings.
  void BringToFront();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;

  // Raises OnClick; what a click of the user does.
  virtual void Click();
  // A character offered as an accelerator (Alt+letter, or a character the focused control did not
  // want); true when the control claimed it. None by default.
  virtual bool DialogChar(char16_t AKey);

  // The platform window (for platform code).
  TControlHandle& Handle() const { return *FHandle; }

protected:
  // For descendants that bring their own kind of window.
  TControl(TComponent* AOwner, std::unique_ptr<TControlHandle> AHandle);

  // Input from the platform window. The bases raise the matching events.
  virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY);
  virtual void MouseMove(TShiftState AShift, int AX, int AY);
  virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY);
  virtual void DblClick();
  virtual void MouseEnter();
  virtual void MouseLeave();
  // Bounds changed (by code, alignment or the user resizing a window).
  virtual void Resize();

  void Loaded() override;
  // Colour or font (own or inherited) changed: push to the window. Overrides call the base.
  virtual void ColorChanged();
  virtual void FontChanged();
  // Called after the bounds were applied to the window.
  virtual void BoundsChanged() {}
  // Called when the window became shown or hidden.
  virtual void VisibleChanged() {}
  // Applies bounds without asking the parent to realign (the parent's own alignment uses it).
  void UpdateBounds(int ALeft, int ATop, int AWidth, int AHeight, bool AExplicit);
  // The platform window moved or resized it (a top-level window under the user's hand).
  void WindowGeometryChanged(int ALeft, int ATop, int AWidth, int AHeight);

  // Marks the control as going away and stops input from reaching it; destructors call it first.
  void BeginDestroy();

private:
  friend class TWinControl;
  friend class TControlEventFilter;
  void ParentColorChanged();
  void ParentFontChanged();
  void OwnFontChanged();
  void RequestParentRealign();

  std::unique_ptr<TControlHandle> FHandle;
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  // Bounds and parent client size when bounds were last set by code, for anchors.
  TRect FExplicitBounds;
  TSize FExplicitParentSize;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  TFont FFont;
  bool FParentFont = true;
  bool FFontFromParent = false;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
};

// A control that holds other controls in its client area and lays them out.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // Child controls in the order they were parented.
  int ControlCount() const { return int(FControls.size()); }
  TControl* Controls(int AIndex) const;

  // Inner margin kept free of aligned children.
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int AValue);

  // Lays out the aligned and anchored children; runs by itself whenever something changes.
  void Realign();
  // Suspends layout until the matching EnableAlign (counted).
  void DisableAlign() { ++FAlignLock; }
  void EnableAlign();

  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool AValue);
  // Tab moves the focus in the order the controls were parented; this puts the control right after
  // APrevious (a control of the same form) instead.
  void SetTabOrderAfter(TWinControl* APrevious);
  bool CanFocus() const;
  bool Focused() const;
  void SetFocus();
  // Offers the character to the visible, enabled children in order; the first that claims it ends
  // the search.
  bool DialogChar(char16_t AKey) override;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

protected:
  TWinControl(TComponent* AOwner, std::unique_ptr<TControlHandle> AHandle);

  // Keyboard input from the platform window. Setting AKey to 0 discards the key.
  virtual void KeyDown(std::uint16_t& AKey, TShiftState AShift);
  virtual void KeyUp(std::uint16_t& AKey, TShiftState AShift);
  virtual void KeyPress(char16_t& AKey);
  virtual bool MouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos);
  // The user asked for a context menu from the keyboard (the menu key or Shift+F10); true when the
  // control showed one. Right clicks arrive as mouse input instead.
  virtual bool KeyboardContextPopup() { return false; }
  // The keys the control wants (AShift: the modifiers held with the key). All but Tab by default.
  virtual TDialogCodes WantedKeys(TShiftState AShift) const;
  virtual void DoEnter();
  virtual void DoExit();

  void Loaded() override;
  void ColorChanged() override;
  void FontChanged() override;
  void BoundsChanged() override;
  // Lays out the children inside ARect (the client rectangle less BorderWidth).
  virtual void AlignControls(TRect& ARect);

private:
  friend class TControl;
  friend class TControlEventFilter;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);

  std::vector<TControl*> FControls;  // not owned: the owner frees them
  int FBorderWidth = 0;
  int FAlignLock = 0;
  bool FAligning = false;
  bool FTabStop = false;
};

// The form a control sits on (itself for a form), or null.
TCustomForm* GetParentForm(const TControl* AControl);
// The control that holds the input focus of the application, or null (no control of ours, or none
// at all). While a control hears that it lost the focus this is already the one that took it.
TWinControl* FocusedControl();
