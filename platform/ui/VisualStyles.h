#pragma once
// The desktop's visual styles: themed drawing of control parts by class name, part and state, as the
// native look-and-feel painter asks for it. On this platform the toolkit's own style (Fusion) is the
// theme: styles are available once the platform is started and active unless switched off.
//
// A theme handle stands for one opened class ("Button", "Header", "ScrollBar", ...); handles belong to
// the service and stay valid for the whole process, so closing one is never needed. Parts and states
// keep the numbers the desktop's theme files give them (the constants below), so code written against
// the classic numbering reads the same here. Every drawing call takes a platform canvas and draws
// through its painter, honouring the canvas's origins and clip.
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/GraphicsTypes.h"
#include "platform/ui/Region.h"
#include "platform/ui/TextLayout.h"

class TCanvas;

struct TThemeData;
// An opened theme class; nullptr stands for "not opened".
using TThemeHandle = const TThemeData*;

// --- Parts and states ----------------------------------------------------------------------------

// "Button"
enum TThemeButtonPart { bpPushButton = 1, bpRadioButton = 2, bpCheckBox = 3, bpGroupBox = 4 };
enum TThemePushButtonState { pbsNormal = 1, pbsHot, pbsPressed, pbsDisabled, pbsDefaulted };
enum TThemeRadioButtonState {
  rbsUncheckedNormal = 1,
  rbsUncheckedHot,
  rbsUncheckedPressed,
  rbsUncheckedDisabled,
  rbsCheckedNormal,
  rbsCheckedHot,
  rbsCheckedPressed,
  rbsCheckedDisabled
};
enum TThemeCheckBoxState {
  cbsUncheckedNormal = 1,
  cbsUncheckedHot,
  cbsUncheckedPressed,
  cbsUncheckedDisabled,
  cbsCheckedNormal,
  cbsCheckedHot,
  cbsCheckedPressed,
  cbsCheckedDisabled,
  cbsMixedNormal,
  cbsMixedHot,
  cbsMixedPressed,
  cbsMixedDisabled
};
// "ComboBox"
enum TThemeComboBoxPart { cpDropDownButton = 1 };
enum TThemeComboBoxState { cbxsNormal = 1, cbxsHot, cbxsPressed, cbxsDisabled };
// "Edit"
enum TThemeEditPart { epEditText = 1 };
enum TThemeEditState { etsNormal = 1, etsHot, etsSelected, etsDisabled, etsFocused, etsReadOnly };
// "Header"
enum TThemeHeaderPart { hpHeaderItem = 1, hpHeaderSortArrow = 4 };
enum TThemeHeaderItemState { hisNormal = 1, hisHot, hisPressed };
enum TThemeHeaderSortArrowState { hsasSortedUp = 1, hsasSortedDown };
// "ListView": the control's frame.
enum TThemeListViewPart { lvpFrame = 5 };
// "ScrollBar"
enum TThemeScrollBarPart {
  sbtpArrowButton = 1,
  sbtpThumbHorz,
  sbtpThumbVert,
  sbtpLowerTrackHorz,
  sbtpUpperTrackHorz,
  sbtpLowerTrackVert,
  sbtpUpperTrackVert,
  sbtpGripperHorz,
  sbtpGripperVert,
  sbtpSizeBox
};
// Arrow buttons: four states per direction, up, down, left, right.
enum TThemeArrowButtonState {
  absUpNormal = 1,
  absUpHot,
  absUpPressed,
  absUpDisabled,
  absDownNormal,
  absDownHot,
  absDownPressed,
  absDownDisabled,
  absLeftNormal,
  absLeftHot,
  absLeftPressed,
  absLeftDisabled,
  absRightNormal,
  absRightHot,
  absRightPressed,
  absRightDisabled
};
// Thumbs and tracks.
enum TThemeScrollBarState { scrbsNormal = 1, scrbsHot, scrbsPressed, scrbsDisabled };
// "Tab": the desktop's theme has top tabs only and turns them for other sides; tabpTabItemLeft is this
// platform's own part for a tab of a row on the left, with the tab item's states.
enum TThemeTabPart { tabpTabItem = 1, tabpPane = 9, tabpTabItemLeft = 101 };
enum TThemeTabItemState { tisNormal = 1, tisHot, tisSelected, tisDisabled, tisFocused };
// "ToolBar"
enum TThemeToolBarPart { tbpButton = 1 };
enum TThemeToolBarState { tbsNormal = 1, tbsHot, tbsPressed, tbsDisabled, tbsChecked, tbsHotChecked };
// "TreeView": the expand glyph.
enum TThemeTreeViewPart { tvpGlyph = 2 };
enum TThemeGlyphState { glpsClosed = 1, glpsOpened };

// Colours a part may report.
enum TThemeColorProperty { tcpFillColor, tcpTextColor, tcpBorderColor, tcpEdgeLightColor, tcpEdgeShadowColor };

// --- Availability --------------------------------------------------------------------------------

// The visual-style service exists: the platform is started and has a style.
bool VisualStylesAvailable();
// A visual style is in use: available and not switched off.
bool IsThemeActive();
// Switches visual styles off or on for the whole process (as a user would in the desktop settings);
// a change tells the theme-changed listeners.
void SetThemeActive(bool AValue);

// Opens the first class of a ";"-separated list that the theme knows (case-insensitive); nullptr when
// no theme is active or none is known.
TThemeHandle OpenThemeData(std::string_view AClassList);
// The class name the handle stands for ("" for nullptr).
std::string ThemeClassName(TThemeHandle ATheme);

// The current theme's file name and colour scheme name ("" when no theme is active).
std::string GetCurrentThemeFileName();
std::string GetCurrentThemeColorName();

// --- Drawing and metrics -------------------------------------------------------------------------
// All return false (and draw nothing) for a null handle, an inactive theme, or a part the class does
// not have.

// The part's background (its whole look) in ARect, clipped to AClipRect when given.
bool DrawThemeBackground(TThemeHandle ATheme, TCanvas& ACanvas, int APart, int AState, const TRect& ARect,
                         const TRect* AClipRect = nullptr);
// Text in the part's text colour for AState, laid out by AFormat in ARect.
bool DrawThemeText(TThemeHandle ATheme, TCanvas& ACanvas, int APart, int AState, std::string_view AText,
                   TTextFormat AFormat, const TRect& ARect);
// A raised or sunken one-pixel edge in the theme's edge colours.
bool DrawThemeEdge(TThemeHandle ATheme, TCanvas& ACanvas, int APart, int AState, const TRect& ARect, bool ASunken);
// Where the part's content goes inside ABounds; ABounds itself when the part is unknown.
TRect GetThemeBackgroundContentRect(TThemeHandle ATheme, int APart, int AState, const TRect& ABounds);
// The part's natural size; (0, 0) when unknown.
TSize GetThemePartSize(TThemeHandle ATheme, int APart, int AState);
bool GetThemeColor(TThemeHandle ATheme, int APart, int AState, TThemeColorProperty AProperty, TColor& AColor);
// Whether the part leaves some pixels of ARect undrawn (round corners, glyphs on no background).
bool IsThemeBackgroundPartiallyTransparent(TThemeHandle ATheme, int APart, int AState);
// The pixels the part covers in ARect (all of ARect for opaque parts; empty for a null handle).
TRegion GetThemeBackgroundRegion(TThemeHandle ATheme, int APart, int AState, const TRect& ARect);

// --- Theme changes -------------------------------------------------------------------------------

// Listeners run in the order they were added when the theme changes (switched on or off here, or the
// toolkit reports a new style or palette). Returns an id for RemoveThemeChangedListener.
int AddThemeChangedListener(std::function<void()> AListener);
// Unknown ids are ignored; a listener may remove itself while being told.
void RemoveThemeChangedListener(int AId);
void NotifyThemeChanged();
