// Visual styles over the toolkit's QStyle. A themed class is a static descriptor; drawing a part maps
// (class, part, state) to the style's primitive, control or complex control with a matching option,
// painted through the canvas's own QPainter so that the canvas's origins and clip apply. Parts the
// style draws at a fixed size (scroll bar buttons and thumbs) are mapped onto the requested rectangle.
#include "platform/ui/VisualStyles.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/private/GraphicsQt.h"
#include "platform/ui/private/ListenerList.h"
#include "platform/ui/private/QtBridge.h"

// DrawPart handles only some of these classes. For the rest OpenThemeData still returns a handle,
// but drawing reports false.
enum class TThemeClass {
  Button,
  Clock,
  ComboBox,
  Edit,
  ExplorerBar,
  Header,
  ListView,
  Menu,
  Page,
  Progress,
  Rebar,
  ScrollBar,
  Spin,
  StartPanel,
  Status,
  Tab,
  TaskBand,
  TaskBar,
  ToolBar,
  ToolTip,
  TrackBar,
  TrayNotify,
  TreeView,
  Window
};

// A theme handle is a pointer to one of these entries in GClasses. The table is static, so handles
// stay valid for the whole run and need no closing.
struct TThemeData {
  const char* Name;
  TThemeClass Class;
};

namespace {

// OpenThemeData searches this table by name, ignoring case. A class without an entry here cannot
// be opened.
const TThemeData GClasses[] = {
    {"Button", TThemeClass::Button},
    {"Clock", TThemeClass::Clock},
    {"ComboBox", TThemeClass::ComboBox},
    {"Edit", TThemeClass::Edit},
    {"ExplorerBar", TThemeClass::ExplorerBar},
    {"Header", TThemeClass::Header},
    {"ListView", TThemeClass::ListView},
    {"Menu", TThemeClass::Menu},
    {"Page", TThemeClass::Page},
    {"Progress", TThemeClass::Progress},
    {"Rebar", TThemeClass::Rebar},
    {"ScrollBar", TThemeClass::ScrollBar},
    {"Spin", TThemeClass::Spin},
    {"StartPanel", TThemeClass::StartPanel},
    {"Status", TThemeClass::Status},
    {"Tab", TThemeClass::Tab},
    {"TaskBand", TThemeClass::TaskBand},
    {"TaskBar", TThemeClass::TaskBar},
    {"ToolBar", TThemeClass::ToolBar},
    {"ToolTip", TThemeClass::ToolTip},
    {"TrackBar", TThemeClass::TrackBar},
    {"TrayNotify", TThemeClass::TrayNotify},
    {"TreeView", TThemeClass::TreeView},
    {"Window", TThemeClass::Window},
};

// The program's own switch, stored inverted so that theming starts out on. IsThemeActive combines
// it with what the toolkit offers.
bool GSwitchedOff = false;

// Built on first use, so a listener can be added even while other static objects are still being
// initialised.
TListenerList& Listeners() {
  static TListenerList listeners;
  return listeners;
}

// The sizes are compared first because std::equal reads as many characters from B as A has. The
// casts are needed since tolower is undefined for negative char values.
bool SameText(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Returns a view into the same characters, so the result lives no longer than the caller's text.
// Text of nothing but spaces becomes empty.
std::string_view Trimmed(std::string_view AText) {
  while (!AText.empty() && std::isspace(static_cast<unsigned char>(AText.front()))) AText.remove_prefix(1);
  while (!AText.empty() && std::isspace(static_cast<unsigned char>(AText.back()))) AText.remove_suffix(1);
  return AText;
}

// Null while theming is off or unavailable; callers test this through Usable before they use the
// pointer.
QStyle* Style() { return IsThemeActive() ? QApplication::style() : nullptr; }

// A handle may have been opened before theming was switched off, so each call checks the current
// state again and not just the handle.
bool Usable(TThemeHandle ATheme) { return ATheme && Style(); }

// Fills the fields every part needs. There is no widget to take them from, so palette and font
// metrics come from the application, and a state without State_Enabled selects the palette's
// disabled colours.
void InitOption(QStyleOption& AOption, const QRect& ARect, QStyle::State AState) {
  AOption.rect = ARect;
  AOption.state = AState;
  AOption.palette = QApplication::palette();
  if (!(AState & QStyle::State_Enabled)) AOption.palette.setCurrentColorGroup(QPalette::Disabled);
  AOption.direction = Qt::LeftToRight;
  AOption.fontMetrics = QFontMetrics(QApplication::font());
}

// State flags shared by the four-state parts: normal, hot, pressed, disabled.
QStyle::State FourState(int AState) {
  // Values outside 2 to 4 count as normal, so callers may pass states of parts that have fewer or
  // other states.
  switch (AState) {
    case 2:
      return QStyle::State_Enabled | QStyle::State_MouseOver;
    case 3:
      return QStyle::State_Enabled | QStyle::State_Sunken;
    case 4:
      return QStyle::State_None;
    default:
      return QStyle::State_Enabled;
  }
}

TColor FromQColor(const QColor& AColor) {
  return RGB(std::uint8_t(AColor.red()), std::uint8_t(AColor.green()), std::uint8_t(AColor.blue()));
}

// The scroll bar sub-control of a part and whether the bar is horizontal; false when the part is not
// one the style draws.
bool ScrollBarPart(int APart, int AState, QStyle::SubControl& AControl, bool& AHorizontal, int& AFourState) {
  // Thumbs and tracks pass their state through unchanged; only the arrow buttons replace it below.
  AFourState = AState;
  switch (APart) {
    case sbtpArrowButton: {
      // Keeps the direction computed below within 0 to 3.
      if (AState < absUpNormal || AState > absRightDisabled) return false;
      // Arrow states run in groups of four per direction, counted from 1. State 7 gives direction
      // 6 / 4 = 1 (down) and four-state 6 % 4 + 1 = 3 (pressed), so it is the vertical bar's
      // add-line button. State 9 gives direction 2 (left) in its normal state: the horizontal
      // bar's sub-line button.
      const int direction = (AState - 1) / 4;  // up, down, left, right
      AFourState = (AState - 1) % 4 + 1;
      AHorizontal = direction >= 2;
      AControl = direction % 2 == 0 ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine;
      return true;
    }
    case sbtpThumbHorz:
    case sbtpThumbVert:
      AHorizontal = APart == sbtpThumbHorz;
      AControl = QStyle::SC_ScrollBarSlider;
      return true;
    // The lower and upper tracks both map to the whole groove, so they look the same.
    case sbtpLowerTrackHorz:
    case sbtpUpperTrackHorz:
    case sbtpLowerTrackVert:
    case sbtpUpperTrackVert:
      AHorizontal = APart == sbtpLowerTrackHorz || APart == sbtpUpperTrackHorz;
      AControl = QStyle::SC_ScrollBarGroove;
      return true;
    default:
      return false;
  }
}

// Leaves its clip and transformation on APainter, so the caller must save and restore the painter
// or discard it afterwards.
void DrawScrollBarPart(QStyle* AStyle, QPainter& APainter, QStyle::SubControl AControl, bool AHorizontal,
                       int AFourState, const QRect& ARect) {
  QStyleOptionSlider option;
  InitOption(option, ARect, FourState(AFourState));
  option.orientation = AHorizontal ? Qt::Horizontal : Qt::Vertical;
  if (AHorizontal) option.state |= QStyle::State_Horizontal;
  option.subControls = AControl;
  // The style applies hover and pressed looks to the active sub-control, so the part is named
  // active only in those two states.
  if (AFourState == 2 || AFourState == 3) option.activeSubControls = AControl;
  option.minimum = option.maximum = option.sliderPosition = option.sliderValue = 0;
  option.pageStep = 1;
  // Buttons and the thumb have the style's own length: lay out a long bar of the requested
  // thickness and map the part's rectangle onto ARect. A track is the groove of a bar whose length
  // is chosen so that the groove is exactly as long as ARect (the groove draws the buttons' edges).
  const int thickness = AHorizontal ? ARect.height() : ARect.width();
  const int wanted = AHorizontal ? ARect.width() : ARect.height();
  // Also sets option.rect, which drawComplexControl uses below. The last call therefore decides
  // the bar that is drawn, and source must come from that same call.
  auto layout = [&](int ALength) {
    option.rect = AHorizontal ? QRect(0, 0, ALength, thickness) : QRect(0, 0, thickness, ALength);
    return AStyle->subControlRect(QStyle::CC_ScrollBar, &option, AControl, nullptr);
  };
  QRect source;
  if (AControl == QStyle::SC_ScrollBarGroove) {
    // The first layout measures how much length the buttons take, the second corrects for it. With
    // wanted 100 and thickness 16 the first bar is 132 long; if its groove comes out at 92, the
    // second bar is 132 + 100 - 92 = 140 long and its groove is 100.
    const int first = wanted + 2 * thickness;
    const QRect groove = layout(first);
    source = layout(first + wanted - (AHorizontal ? groove.width() : groove.height()));
  } else {
    // Long enough to leave room for a thumb between the buttons: thickness 16 gives 200, thickness
    // 30 gives 240.
    source = layout(std::max(200, 8 * thickness));
  }
  // A style may have no such sub-control, for example a bar without buttons. Nothing is drawn
  // then, and the divisions below never see a zero size.
  if (source.isEmpty()) return;
  // The clip is set before the transformation so that ARect is still read in the caller's
  // coordinates.
  APainter.setClipRect(ARect, Qt::IntersectClip);
  // Painter transformations apply to a point in reverse order of these calls: the source corner
  // moves to the origin, is scaled, then moves to ARect's corner. With a 16x20 source at (0, 16)
  // and a 16x40 ARect at (5, 5), the point (0, 26) becomes (0, 10), then (0, 20), then (5, 25).
  APainter.translate(ARect.topLeft());
  APainter.scale(qreal(ARect.width()) / source.width(), qreal(ARect.height()) / source.height());
  APainter.translate(-source.topLeft());
  AStyle->drawComplexControl(QStyle::CC_ScrollBar, &option, &APainter, nullptr);
}

// Check states run in groups of four per check value, counted from 1. State 7 gives check 6 / 4 =
// 1 (checked) and four-state 6 % 4 + 1 = 3 (pressed). A radio button has no mixed look, so its
// mixed states are drawn as off.
QStyle::State CheckState(int AState, bool ARadio) {
  const int perCheck = 4;
  const int check = (AState - 1) / perCheck;  // 0 unchecked, 1 checked, 2 mixed
  QStyle::State state = FourState((AState - 1) % perCheck + 1);
  if (check == 1)
    state |= QStyle::State_On;
  else if (check == 2 && !ARadio)
    state |= QStyle::State_NoChange;
  else
    state |= QStyle::State_Off;
  return state;
}

// Draws one part; false when the class has no such part.
bool DrawPart(QStyle* AStyle, QPainter& APainter, TThemeClass AClass, int APart, int AState, const QRect& R) {
  // Both callers have already ruled out an empty R. True means that the part is known, not that
  // pixels were drawn: a scroll bar part the style lacks still returns true. The painter may come
  // back with another clip and transformation.
  switch (AClass) {
    case TThemeClass::Button:
      if (APart == bpPushButton) {
        QStyleOptionButton option;
        // The defaulted state is an enabled button plus the DefaultButton feature set below, not
        // one of the shared four states.
        InitOption(option, R, AState == pbsDefaulted ? QStyle::State_Enabled : FourState(AState));
        if (AState == pbsNormal || AState == pbsDefaulted || AState == pbsHot)
          option.state |= QStyle::State_Raised;
        if (AState == pbsDefaulted) option.features |= QStyleOptionButton::DefaultButton;
        AStyle->drawControl(QStyle::CE_PushButtonBevel, &option, &APainter, nullptr);
        return true;
      }
      if (APart == bpCheckBox || APart == bpRadioButton) {
        // The style draws these as squares (circles): keep them square and centred.
        const int side = std::min(R.width(), R.height());
        // A 20x14 rectangle at the origin gives side 14 and a square at (3, 0).
        const QRect square(R.x() + (R.width() - side) / 2, R.y() + (R.height() - side) / 2, side, side);
        QStyleOptionButton option;
        InitOption(option, square, CheckState(AState, APart == bpRadioButton));
        AStyle->drawPrimitive(APart == bpCheckBox ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton,
                              &option, &APainter, nullptr);
        return true;
      }
      if (APart == bpGroupBox) {
        QStyleOptionFrame option;
        InitOption(option, R, FourState(AState));
        option.lineWidth = 1;
        AStyle->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &APainter, nullptr);
        return true;
      }
      return false;
    case TThemeClass::ComboBox: {
      if (APart != cpDropDownButton) return false;
      QStyleOptionButton option;
      InitOption(option, R, FourState(AState));
      if (AState != cbxsPressed) option.state |= QStyle::State_Raised;
      // The panel goes first, as the arrow is drawn on top of it. The arrow's inset of 2 equals
      // the margins ContentMargins returns for this class.
      AStyle->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &APainter, nullptr);
      QStyleOption arrow;
      InitOption(arrow, R.adjusted(2, 2, -2, -2), FourState(AState));
      AStyle->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &APainter, nullptr);
      return true;
    }
    case TThemeClass::Edit: {
      if (APart != epEditText) return false;
      QStyleOptionFrame option;
      // Focused and hot are separate values of one state, so at most one of the two flags is added
      // below.
      InitOption(option, R, AState == etsDisabled ? QStyle::State_None : QStyle::State_Enabled);
      if (AState == etsFocused) option.state |= QStyle::State_HasFocus;
      if (AState == etsHot) option.state |= QStyle::State_MouseOver;
      option.lineWidth = 1;
      AStyle->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &APainter, nullptr);
      return true;
    }
    case TThemeClass::Header: {
      QStyleOptionHeader option;
      InitOption(option, R, QStyle::State_Enabled);
      option.orientation = Qt::Horizontal;
      // Each section is drawn without knowing its neighbours, so all are given the look of one
      // between two others.
      option.position = QStyleOptionHeader::Middle;
      if (APart == hpHeaderItem) {
        option.state |= AState == hisPressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (AState == hisHot) option.state |= QStyle::State_MouseOver;
        AStyle->drawControl(QStyle::CE_HeaderSection, &option, &APainter, nullptr);
        return true;
      }
      if (APart == hpHeaderSortArrow) {
        // Any state but hsasSortedDown shows the up arrow.
        option.sortIndicator =
            AState == hsasSortedDown ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
        AStyle->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, &APainter, nullptr);
        return true;
      }
      return false;
    }
    case TThemeClass::ListView: {
      if (APart != lvpFrame) return false;
      QStyleOptionFrame option;
      // The frame looks the same in every state; AState is not used here.
      InitOption(option, R, QStyle::State_Enabled | QStyle::State_Sunken);
      option.lineWidth = 1;
      option.frameShape = QFrame::StyledPanel;
      AStyle->drawPrimitive(QStyle::PE_Frame, &option, &APainter, nullptr);
      return true;
    }
    case TThemeClass::ScrollBar: {
      QStyle::SubControl control = QStyle::SC_None;
      bool horizontal = false;
      int fourState = 1;
      if (!ScrollBarPart(APart, AState, control, horizontal, fourState)) return false;
      DrawScrollBarPart(AStyle, APainter, control, horizontal, fourState, R);
      return true;
    }
    case TThemeClass::Tab: {
      if (APart == tabpTabItem || APart == tabpTabItemLeft) {
        // A focused tab is also the selected one, so it gets both the selected and the focus flag
        // below.
        const bool selected = AState == tisSelected || AState == tisFocused;
        // The style draws an unselected tab two pixels below its rectangle's top; callers already
        // lower those tabs, so the shape is given two more pixels above (the clip keeps it in R).
        const bool left = APart == tabpTabItemLeft;
        QStyleOptionTab option;
        // A top tab at y 10 with height 20 is laid out from y 8 with height 22. A left tab grows
        // by two pixels to the left instead. When GetThemeBackgroundRegion draws, the edge of its
        // image does the clipping.
        InitOption(option,
                   selected ? R
                   : left   ? R.adjusted(-2, 0, 0, 0)
                            : R.adjusted(0, -2, 0, 0),
                   AState == tisDisabled ? QStyle::State_None : QStyle::State_Enabled);
        option.shape = left ? QTabBar::RoundedWest : QTabBar::RoundedNorth;
        // Each tab alone: the style then keeps it inside its rectangle instead of overlapping the next.
        option.position = QStyleOptionTab::OnlyOneTab;
        if (AState == tisHot) option.state |= QStyle::State_MouseOver;
        if (selected) option.state |= QStyle::State_Selected;
        if (AState == tisFocused) option.state |= QStyle::State_HasFocus;
        AStyle->drawControl(QStyle::CE_TabBarTabShape, &option, &APainter, nullptr);
        return true;
      }
      if (APart == tabpPane) {
        QStyleOptionTabWidgetFrame option;
        InitOption(option, R, QStyle::State_Enabled);
        option.lineWidth = AStyle->pixelMetric(QStyle::PM_DefaultFrameWidth);
        option.shape = QTabBar::RoundedNorth;
        AStyle->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &APainter, nullptr);
        return true;
      }
      return false;
    }
    case TThemeClass::ToolBar: {
      if (APart != tbpButton) return false;
      QStyleOption option;
      InitOption(option, R, FourState(std::min(AState, 4)));
      if (AState == tbsChecked || AState == tbsHotChecked)
        option.state |= QStyle::State_On | QStyle::State_Enabled;
      if (AState == tbsHotChecked) option.state |= QStyle::State_MouseOver;
      // Marks the button as a flat toolbar button, which the style may draw differently from a
      // raised one.
      option.state |= QStyle::State_AutoRaise;
      AStyle->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &APainter, nullptr);
      return true;
    }
    case TThemeClass::TreeView: {
      if (APart != tvpGlyph) return false;
      QStyleOption option;
      // State_Children asks the branch primitive for its expand mark, and State_Open selects the
      // opened form. The item and sibling flags stay unset, as they would ask for connecting
      // lines.
      InitOption(option, R, QStyle::State_Enabled | QStyle::State_Children);
      if (AState == glpsOpened) option.state |= QStyle::State_Open;
      AStyle->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &APainter, nullptr);
      return true;
    }
    default:
      return false;
  }
}

// Content margins (left, top, right, bottom) of a part inside its bounds.
QMargins ContentMargins(QStyle* AStyle, TThemeClass AClass, int APart, int AState) {
  switch (AClass) {
    case TThemeClass::Button:
      if (APart == bpPushButton) {
        QStyleOptionButton option;
        // The margins are measured on a 100x100 sample button, so they do not depend on the size
        // of the real one.
        InitOption(option, QRect(0, 0, 100, 100), FourState(AState));
        const QRect content = AStyle->subElementRect(QStyle::SE_PushButtonContents, &option, nullptr);
        // QRect's right() and bottom() are the last column and row inside, hence the extra 1.
        // Content from column 3 to column 96 gives a left margin of 3 and a right margin of 100 -
        // 96 - 1 = 3.
        return {content.left(), content.top(), 100 - content.right() - 1, 100 - content.bottom() - 1};
      }
      return {};
    case TThemeClass::Header:
      // The section's separator lines take the last column and row.
      return APart == hpHeaderItem ? QMargins(1, 1, 1, 1) : QMargins();
    case TThemeClass::ListView:
    case TThemeClass::Edit: {
      // The part is not checked: list views and edits have the style's frame width on all four
      // sides, whatever APart is.
      const int frame = AStyle->pixelMetric(QStyle::PM_DefaultFrameWidth);
      return {frame, frame, frame, frame};
    }
    case TThemeClass::ComboBox:
      return {2, 2, 2, 2};
    case TThemeClass::Tab:
      // A tab item's outline and its inner contrast line.
      return APart == tabpTabItem || APart == tabpTabItemLeft ? QMargins(2, 2, 2, 2) : QMargins();
    default:
      return {};
  }
}

// The painter of a canvas, started on its device; nullptr when there is nothing to paint on.
QPainter* CanvasPainter(TCanvas& ACanvas) {
  // The painter belongs to the canvas and is shared with its other drawing, so a caller must undo
  // each change it makes to it.
  TCanvas::TImpl& impl = ACanvas.Impl();
  return impl.Begin(ACanvas) ? &impl.Painter : nullptr;
}

}  // namespace

// --- Availability --------------------------------------------------------------------------------

bool VisualStylesAvailable() {
  // The cast fails when there is no application object or when it is one without widgets. It
  // stands first so that the style is not asked for in those cases.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr && QApplication::style() != nullptr;
}

bool IsThemeActive() { return !GSwitchedOff && VisualStylesAvailable(); }

void SetThemeActive(bool AValue) {
  // The flag is inverted, so this compares like with like: listeners hear only of real changes.
  if (GSwitchedOff == !AValue) return;
  // Set before the notification, so that a listener calling IsThemeActive already sees the new
  // state.
  GSwitchedOff = !AValue;
  NotifyThemeChanged();
}

// Tries the names of a semicolon-separated list from left to right; the first known one wins. For
// "Foo; button", "Foo" matches nothing, the five characters "Foo; " are passed over by the cut and
// the trimming, and "button" finds the Button entry. Null means that no name matched or theming is
// off, and the drawing functions accept that null and return false.
TThemeHandle OpenThemeData(std::string_view AClassList) {
  if (!IsThemeActive()) return nullptr;
  while (!AClassList.empty()) {
    const size_t end = AClassList.find(';');
    const std::string_view name = Trimmed(AClassList.substr(0, end));
    for (const TThemeData& data : GClasses)
      if (SameText(name, data.Name)) return &data;
    // After the last name end is npos, and npos + 1 wraps to 0: without this break nothing would
    // be removed and the loop would not end.
    if (end == std::string_view::npos) break;
    AClassList.remove_prefix(end + 1);
  }
  return nullptr;
}

std::string ThemeClassName(TThemeHandle ATheme) { return ATheme ? ATheme->Name : ""; }

std::string GetCurrentThemeFileName() {
  if (!IsThemeActive()) return "";
  return QApplication::style()->name().toStdString();
}

std::string GetCurrentThemeColorName() { return ""; }

// --- Drawing and metrics -------------------------------------------------------------------------

bool DrawThemeBackground(TThemeHandle ATheme, TCanvas& ACanvas, int APart, int AState, const TRect& ARect,
                         const TRect* AClipRect) {
  if (!Usable(ATheme) || ARect.IsEmpty()) return false;
  QPainter* painter = CanvasPainter(ACanvas);
  if (!painter) return false;
  // DrawPart can change the clip and the transformation, so the state is saved before the first
  // clip and restored whether or not the part was drawn.
  painter->save();
  // Nothing of a part leaves its rectangle, as the desktop's themed drawing guarantees.
  painter->setClipRect(ToQRect(ARect), Qt::IntersectClip);
  // Intersecting can only narrow the area, so a clip rectangle larger than ARect does not let the
  // part grow.
  if (AClipRect) painter->setClipRect(ToQRect(*AClipRect), Qt::IntersectClip);
  const bool drawn = DrawPart(Style(), *painter, ATheme->Class, APart, AState, ToQRect(ARect));
  painter->restore();
  return drawn;
}

// Draws with the canvas's own font and brush, changing only the font colour and brush style for
// the call. Both are put back before it returns, and the early returns come before either is
// changed.
bool DrawThemeText(TThemeHandle ATheme, TCanvas& ACanvas, int APart, int AState, std::string_view AText,
                   TTextFormat AFormat, const TRect& ARect) {
  if (!Usable(ATheme)) return false;
  TColor color = clBtnText;
  if (!GetThemeColor(ATheme, APart, AState, tcpTextColor, color)) return false;
  const TBrushStyle brushStyle = ACanvas.Brush().Style();
  const TColor fontColor = ACanvas.Font().Color();
  ACanvas.Brush().SetStyle(bsClear);
  ACanvas.Font().SetColor(color);
  // DrawFormattedText takes its rectangle by reference, so it gets a copy. dtCalcRect is masked
  // out, since with it the text would only be measured.
  TRect r = ARect;
  DrawFormattedText(ACanvas, AText, r, AFormat & ~TTextFormat(dtCalcRect));
  ACanvas.Font().SetColor(fontColor);
  ACanvas.Brush().SetStyle(brushStyle);
  return true;
}

bool DrawThemeEdge(TThemeHandle ATheme, TCanvas& ACanvas, int APart, int AState, const TRect& ARect,
                   bool ASunken) {
  if (!Usable(ATheme) || ARect.IsEmpty()) return false;
  // These defaults stay in place wherever GetThemeColor supplies no colour.
  TColor light = clBtnHighlight, shadow = clBtnShadow;
  GetThemeColor(ATheme, APart, AState, tcpEdgeLightColor, light);
  GetThemeColor(ATheme, APart, AState, tcpEdgeShadowColor, shadow);
  const TColor leftTop = ASunken ? shadow : light, rightBottom = ASunken ? light : shadow;
  const TRect& r = ARect;
  // The right and bottom lines are painted last and so own the two shared corners. On a 10x10
  // rectangle at the origin, pixels (9, 0) and (0, 9) get the right and bottom colour.
  ACanvas.FillSolidRect({r.Left, r.Top, r.Right, r.Top + 1}, leftTop);
  ACanvas.FillSolidRect({r.Left, r.Top, r.Left + 1, r.Bottom}, leftTop);
  ACanvas.FillSolidRect({r.Right - 1, r.Top, r.Right, r.Bottom}, rightBottom);
  ACanvas.FillSolidRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, rightBottom);
  return true;
}

// With no usable theme the bounds come back unchanged, as if the part had no border. A drop-down
// button of 20x20 at the origin gives the content (2, 2, 18, 18).
TRect GetThemeBackgroundContentRect(TThemeHandle ATheme, int APart, int AState, const TRect& ABounds) {
  if (!Usable(ATheme)) return ABounds;
  const QMargins m = ContentMargins(Style(), ATheme->Class, APart, AState);
  return {ABounds.Left + m.left(), ABounds.Top + m.top(), ABounds.Right - m.right(), ABounds.Bottom - m.bottom()};
}

// A zero size means that the part has no size of its own here or the theme is not usable. The
// state plays no role.
TSize GetThemePartSize(TThemeHandle ATheme, int APart, int) {
  if (!Usable(ATheme)) return {};
  QStyle* style = Style();
  auto square = [](int ASize) { return TSize{ASize, ASize}; };
  switch (ATheme->Class) {
    case TThemeClass::Button:
      if (APart == bpCheckBox)
        return {style->pixelMetric(QStyle::PM_IndicatorWidth), style->pixelMetric(QStyle::PM_IndicatorHeight)};
      if (APart == bpRadioButton)
        return {style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
                style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)};
      return {};
    // A mark size of 16 gives an arrow of 16 / 2 + 1 = 9 by 16 / 4 + 1 = 5. The added 1 keeps a
    // very small mark from giving zero.
    case TThemeClass::Header:
      // The sort arrow: as wide as the style's mark, half as high.
      return APart == hpHeaderSortArrow ? TSize{style->pixelMetric(QStyle::PM_HeaderMarkSize) / 2 + 1,
                                                style->pixelMetric(QStyle::PM_HeaderMarkSize) / 4 + 1}
                                        : TSize{};
    case TThemeClass::ScrollBar:
      if (APart == sbtpArrowButton) return square(style->pixelMetric(QStyle::PM_ScrollBarExtent));
      // Grippers and thumbs share the style's smallest slider length as a square. Tracks stretch
      // and fall through to the zero size.
      if (APart == sbtpGripperHorz || APart == sbtpGripperVert || APart == sbtpThumbHorz || APart == sbtpThumbVert)
        return square(style->pixelMetric(QStyle::PM_ScrollBarSliderMin));
      return {};
    case TThemeClass::TreeView:
      return APart == tvpGlyph ? square(9) : TSize{};
    default:
      return {};
  }
}

// Picks the colour from the application palette, not from the style's drawing. On false AColor is
// left as it was, which lets DrawThemeEdge keep its defaults.
bool GetThemeColor(TThemeHandle ATheme, int APart, int AState, TThemeColorProperty AProperty, TColor& AColor) {
  if (!Usable(ATheme)) return false;
  const QPalette palette = QApplication::palette();
  bool disabled = false;
  switch (ATheme->Class) {
    case TThemeClass::Button:
      // Push buttons have their own disabled state. Check boxes and radio buttons have one in
      // every group of four: states 4, 8 and 12 each give (AState - 1) % 4 == 3.
      disabled = APart == bpPushButton ? AState == pbsDisabled : (AState - 1) % 4 == 3;
      break;
    case TThemeClass::ComboBox:
      disabled = AState == cbxsDisabled;
      break;
    case TThemeClass::Edit:
      disabled = AState == etsDisabled;
      break;
    case TThemeClass::ScrollBar:
      disabled = AState == scrbsDisabled;
      break;
    case TThemeClass::ToolBar:
      disabled = AState == tbsDisabled;
      break;
    case TThemeClass::Tab:
      // The pane's states are not tab item states, so its AState is not compared with tisDisabled.
      disabled = APart != tabpPane && AState == tisDisabled;
      break;
    default:
      break;
  }
  const QPalette::ColorGroup group = disabled ? QPalette::Disabled : QPalette::Active;
  // Classes that show content take the palette's field colours (Base and Text); the others take
  // the button colours. Border and edge colours do not depend on this.
  const bool field = ATheme->Class == TThemeClass::Edit || ATheme->Class == TThemeClass::ListView ||
                     ATheme->Class == TThemeClass::TreeView;
  switch (AProperty) {
    case tcpFillColor:
      AColor = FromQColor(palette.color(group, field ? QPalette::Base : QPalette::Button));
      break;
    case tcpTextColor:
      AColor = FromQColor(palette.color(group, field ? QPalette::Text : QPalette::ButtonText));
      break;
    case tcpBorderColor:
      AColor = FromQColor(palette.color(group, QPalette::Mid));
      break;
    case tcpEdgeLightColor:
      AColor = FromQColor(palette.color(group, QPalette::Light));
      break;
    case tcpEdgeShadowColor:
      AColor = FromQColor(palette.color(group, QPalette::Dark));
      break;
  }
  return true;
}

// GetThemeBackgroundRegion relies on this answer: false makes it return the full rectangle without
// drawing. A class whose parts leave pixels undrawn must therefore return true here.
bool IsThemeBackgroundPartiallyTransparent(TThemeHandle ATheme, int APart, int) {
  if (!Usable(ATheme)) return false;
  switch (ATheme->Class) {
    case TThemeClass::Button:
    case TThemeClass::ComboBox:
    case TThemeClass::TreeView:
    case TThemeClass::ListView:
      return true;  // round corners, glyphs and frames leave pixels undrawn
    case TThemeClass::Header:
      return APart == hpHeaderSortArrow;
    case TThemeClass::Tab:
      return true;  // round corners; the pane is a frame
    default:
      return false;
  }
}

TRegion GetThemeBackgroundRegion(TThemeHandle ATheme, int APart, int AState, const TRect& ARect) {
  TRegion result;
  if (!Usable(ATheme) || ARect.IsEmpty()) return result;
  if (!IsThemeBackgroundPartiallyTransparent(ATheme, APart, AState)) return TRegion(ARect);
  // Render the part alone and keep the pixels it touched.
  QImage image(ARect.Width(), ARect.Height(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the scan below needs untouched ones to have alpha 0.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    // Drawn at the image's origin, not at ARect's position. An unknown part leaves the image
    // transparent, and the region stays empty.
    DrawPart(Style(), painter, ATheme->Class, APart, AState, QRect(0, 0, ARect.Width(), ARect.Height()));
  }
  // Any alpha above 0 counts, so half-covered edge pixels belong to the region in full. With ARect
  // at (10, 20), a touched pixel (2, 3) adds the 1x1 square at (12, 23). Each such pixel is a
  // separate union, so the cost grows with the part's area.
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(line[x]) != 0) result.Impl().Region += QRect(ARect.Left + x, ARect.Top + y, 1, 1);
  }
  return result;
}

// --- Theme changes -------------------------------------------------------------------------------

int AddThemeChangedListener(std::function<void()> AListener) { return Listeners().Add(std::move(AListener)); }

// AId is the number AddThemeChangedListener returned.
void RemoveThemeChangedListener(int AId) { Listeners().Remove(AId); }

void NotifyThemeChanged() { Listeners().Notify(); }
