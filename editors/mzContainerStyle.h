#pragma once
// Container styles: the look of an editor (or any container drawn by the pack) in one of four
// states. A container holds four of them (TmzContainerStyles: normal, focused, disabled, hot); the
// last three fall back on the normal one.
//
// Resolution of a value V of a style S (not direct-access):
//   1. S's own value when V is in S's AssignedValues;
//   2. else the style of the same state of S's effective controller (the normal style's
//      StyleController, usually DefaultEditStyleController), asked the same way, down the chain;
//   3. else the default for S (table in the .cpp: mostly "the normal style's value").
// Values that only the normal style keeps (Edges, Font, HotTrack, Shadow, TransparentBorder and the
// edit style's ButtonTransparency, PopupBorderStyle, GradientButtons) are always read from, and
// written to, the normal style.
//
// A direct-access style is what a host (a grid cell) paints a value with: it has no controller, it
// answers every value as assigned, and it keeps the colour, text colour, text style and the very font
// object the host gives it.
//
// Flow: a setter stores the value, adds it to AssignedValues and calls Changed; Changed sets the
// modified flag and, outside BeginUpdate/EndUpdate, calls OnChanged (the container's callback, shared
// by its four styles). A style controller's styles tell the controller, which tells every style that
// listens to it (mzStyleController.h).
#include <memory>

#include "core/mzCanvas.h"
#include "core/mzClassRef.h"
#include "lookandfeel/mzLookAndFeel.h"
#include "platform/base/Object.h"
#include "platform/base/Set.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

class TmzStyleController;
class TmzContainerStyle;

// The state flags of a container, and the index of the style that serves each state.
enum TmzContainerStateItem { StateNormal, StateFocused, StateDisabled, StateHot };
using TmzContainerState = TSet<TmzContainerStateItem>;

enum TmzContainerBorderStyle { cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11 };

// The value indices (each is its bit in AssignedValues). The last four belong to edit styles.
enum TmzContainerStyleValue {
  csvBorderColor,
  csvBorderStyle,
  csvColor,
  csvEdges,
  csvFont,
  csvHotTrack,
  csvShadow,
  csvTextColor,
  csvTextStyle,
  csvTransparentBorder,
  csvButtonStyle,
  csvButtonTransparency,
  csvPopupBorderStyle,
  csvGradientButtons,
};
using TmzContainerStyleValues = TSet<TmzContainerStyleValue>;
inline constexpr int mzContainerStyleValueCount = csvTransparentBorder + 1;
inline constexpr int mzEditStyleValueCount = csvGradientButtons + 1;

// The value's published name ("BorderColor"); empty for an index out of range.
const char* ContainerStyleValueName(TmzContainerStyleValue AValue);
// Whether only the normal style keeps the value.
bool IsNormalOnlyStyleValue(TmzContainerStyleValue AValue);

// What a style asks the container that owns it. Every answer has a neutral default, so an owner
// without a control (a style controller) needs no overrides.
class ImzContainerStyleOwner {
public:
  virtual ~ImzContainerStyleOwner() = default;
  // The owning control's class takes its parent's colour by default (normal colour clBtnFace then).
  virtual bool DefaultParentColor() const { return false; }
  // True, with the parent's colour in AColor, while the control's parent-colour switch is on and it
  // has a parent.
  virtual bool GetParentColor(TColor& /*AColor*/) const { return false; }
  // The font an unassigned, uncontrolled style shows (the control's font, which may follow its
  // parent's); null: the toolkit's default font. Not owned.
  virtual const TFont* OwnerFont() const { return nullptr; }
  // ResetAssignedValues was called: turn the parent-colour and parent-font switches back to the
  // class's defaults.
  virtual void RestoreParentSwitches() {}
  // Whether the owner's edit styles start with DefaultEditStyleController (not in-place editors, not
  // the default controller itself).
  virtual bool UsesDefaultStyleController() const { return true; }
};

// The class of a style; TmzContainerStyles and style controllers create their four from it.
using TmzContainerStyleClass =
    TmzClassRef<std::unique_ptr<TmzContainerStyle>(ImzContainerStyleOwner* AOwner, bool ADirectAccessMode,
                                                   TmzContainerStyle* AMasterStyle, TmzContainerStateItem AState)>;
template <class T>
TmzContainerStyleClass ContainerStyleClassOf() {
  return ClassRefOf<T, TmzContainerStyleClass>();
}

class TmzContainerStyle : public TPersistent {
public:
  // AOwner (may be null) and AMasterStyle (null for a normal style; the normal style of the same
  // container otherwise) are not owned. Create with MakeObject or a TmzContainerStyleClass.
  TmzContainerStyle(ImzContainerStyleOwner* AOwner, bool ADirectAccessMode, TmzContainerStyle* AMasterStyle,
                    TmzContainerStateItem AState);
  ~TmzContainerStyle() override;
  // Joins the construction-time controller (DefaultStyleController).
  void AfterConstruction() override;

  ImzContainerStyleOwner* Owner() const { return FOwner; }
  TmzContainerStateItem State() const { return FState; }
  TmzContainerStyle* MasterStyle() const { return FMasterStyle; }
  // The normal style of the container: the master, or this style itself.
  TmzContainerStyle* NormalStyle() { return FMasterStyle ? FMasterStyle : this; }
  const TmzContainerStyle* NormalStyle() const { return FMasterStyle ? FMasterStyle : this; }
  bool IsNormal() const { return FMasterStyle == nullptr; }
  bool DirectAccessMode() const { return FDirectAccessMode; }

  // Every value for a direct-access style.
  TmzContainerStyleValues AssignedValues() const;
  void SetAssignedValues(TmzContainerStyleValues AValue);
  bool IsValueAssigned(TmzContainerStyleValue AValue) const { return AssignedValues().Contains(AValue); }
  // Assigned here and kept by each state (what a stream writes for this style).
  bool IsValueStored(TmzContainerStyleValue AValue) const;

  // --- Values (resolved as described above) ---
  TColor BorderColor() const;
  void SetBorderColor(TColor AValue);
  TmzContainerBorderStyle BorderStyle() const;
  void SetBorderStyle(TmzContainerBorderStyle AValue);
  TColor Color() const;
  void SetColor(TColor AValue);
  TmzBorders Edges() const;
  void SetEdges(TmzBorders AValue);
  bool HotTrack() const;
  void SetHotTrack(bool AValue);
  bool Shadow() const;
  void SetShadow(bool AValue);
  TColor TextColor() const;
  void SetTextColor(TColor AValue);
  TFontStyles TextStyle() const;
  void SetTextStyle(TFontStyles AValue);
  bool TransparentBorder() const;
  void SetTransparentBorder(bool AValue);

  // The effective font: the normal style's own when assigned, else the controller chain's, else the
  // owner's, else the default font. A direct-access style answers the font object it was given.
  const TFont& Font() const;
  // Normal style: copies AValue and assigns Font. Direct-access style: keeps a reference to AValue
  // (not owned; it must outlive its use here).
  void SetFont(const TFont& AValue);
  // The normal style's own font object for changing in place, first filled with the effective font
  // when Font is not assigned; any change to it assigns Font.
  TFont& WritableFont();
  // Font with TextColor and TextStyle applied, written into AFont.
  void GetVisibleFont(TFont& AFont) const;

  // Owned by the normal style; the other states answer the normal style's.
  TmzLookAndFeel& LookAndFeel() const { return *NormalStyle()->FLookAndFeel; }

  // The controller set on the normal style; null when it is the default one (or none). Setting null
  // goes back to the construction-time controller; a controller whose chain of controllers leads back
  // to this style is ignored. Not owned.
  TmzStyleController* StyleController() const;
  void SetStyleController(TmzStyleController* AValue);
  // The controller the values fall back on (the default one included), or null.
  TmzStyleController* EffectiveStyleController() const { return NormalStyle()->FStyleController; }

  // Copies the controller and the look and feel (normal styles), every value and AssignedValues.
  void Assign(const TPersistent& ASource) override;
  // Empties AssignedValues, resets the look and feel, and has the owner restore its parent switches
  // (without an owner the font returns to the default).
  void ResetAssignedValues();

  // Counted; the outermost EndUpdate calls OnChanged once when anything changed meanwhile.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool IsUpdating() const { return FUpdateCount > 0; }
  // Set by every change; never cleared by the style.
  bool Modified() const { return FModified; }

  // The container's callback (sender: this style).
  TNotifyEvent OnChanged;

  // From the controller this style listens to (or its default controller).
  void ControllerChanged();
  void ControllerFreeNotification(TmzStyleController* AController);

protected:
  // The controller a new style (and SetStyleController(null)) falls back on; none here.
  virtual TmzStyleController* DefaultStyleController() const { return nullptr; }
  // The values this class has; container styles stop before the edit values.
  virtual int ValueCount() const { return mzContainerStyleValueCount; }
  // Copies the values of ASource (same class family) without notifying.
  virtual void AssignValues(const TmzContainerStyle& ASource);
  void Changed();

  // The style that holds V for this one: itself or the normal style (by IsNormalOnlyStyleValue),
  // when V is assigned there; else the same-state style of the controller chain that assigns it;
  // else null (the caller takes the default).
  const TmzContainerStyle* FindAssigned(TmzContainerStyleValue AValue) const;
  // The same-state style of the normal style's controller, or null.
  const TmzContainerStyle* ControllerStyle() const;
  const TmzContainerStyle& Normal() const { return *NormalStyle(); }
  // Stores AValue into the AField of the style that keeps the value (the normal style for a value
  // only it keeps), assigns it there and notifies; nothing when it is assigned with that value.
  template <class C, class T>
  void SetValue(TmzContainerStyleValue AIndex, T C::*AField, const T& AValue);

private:
  void FontChanged();
  // Joins or leaves AController's listeners.
  void ChangeController(TmzStyleController* AValue);
  const TFont& DefaultFont() const;

  ImzContainerStyleOwner* FOwner;
  TmzContainerStateItem FState;
  TmzContainerStyle* FMasterStyle;
  bool FDirectAccessMode;
  TmzContainerStyleValues FAssignedValues;
  TmzStyleController* FStyleController = nullptr;  // not owned; normal style only
  std::unique_ptr<TmzLookAndFeel> FLookAndFeel;    // normal style only

  TColor FBorderColor = clWindowFrame;
  TmzContainerBorderStyle FBorderStyle = cbsNone;
  TColor FColor = clWindow;
  TmzBorders FEdges = mzBordersAll;
  std::unique_ptr<TFont> FFont;     // owned by the normal style (direct-access: a fallback)
  const TFont* FFontRef = nullptr;  // direct-access: the host's font, not owned
  bool FHotTrack = true;
  bool FShadow = false;
  TColor FTextColor = clWindowText;
  TFontStyles FTextStyle;
  bool FTransparentBorder = true;

  int FUpdateCount = 0;
  bool FModified = false;
  bool FChangedWhileLocked = false;
  bool FFontUpdatingInternally = false;
};

// --- Edit styles ---------------------------------------------------------------------------------

enum TmzEditBorderStyle { ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11 };
enum TmzEditButtonStyle { btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat, btsOffice11 };
enum TmzEditButtonTransparency { ebtNone, ebtInactive, ebtAlways, ebtHideInactive, ebtHideUnselected };
enum TmzEditPopupBorderStyle { epbsDefault, epbsSingle, epbsFrame3D, epbsFlat };

class TmzCustomEditStyle : public TmzContainerStyle {
public:
  using TmzContainerStyle::TmzContainerStyle;

  TmzEditButtonStyle ButtonStyle() const;
  void SetButtonStyle(TmzEditButtonStyle AValue);
  TmzEditButtonTransparency ButtonTransparency() const;
  void SetButtonTransparency(TmzEditButtonTransparency AValue);
  TmzEditPopupBorderStyle PopupBorderStyle() const;
  void SetPopupBorderStyle(TmzEditPopupBorderStyle AValue);
  bool GradientButtons() const;
  void SetGradientButtons(bool AValue);

protected:
  // DefaultEditStyleController unless the style is direct-access or its owner says otherwise.
  TmzStyleController* DefaultStyleController() const override;
  int ValueCount() const override { return mzEditStyleValueCount; }
  void AssignValues(const TmzContainerStyle& ASource) override;

private:
  TmzEditButtonStyle FButtonStyle = btsDefault;
  TmzEditButtonTransparency FButtonTransparency = ebtNone;
  TmzEditPopupBorderStyle FPopupBorderStyle = epbsDefault;
  bool FGradientButtons = false;
};

// The style of the editors: the border style as the edit border style (same order as the container
// border style).
class TmzEditStyle : public TmzCustomEditStyle {
public:
  using TmzCustomEditStyle::TmzCustomEditStyle;

  TmzEditBorderStyle BorderStyle() const { return TmzEditBorderStyle(TmzContainerStyle::BorderStyle()); }
  void SetBorderStyle(TmzEditBorderStyle AValue) {
    TmzContainerStyle::SetBorderStyle(TmzContainerBorderStyle(AValue));
  }
};

// --- The four styles of a container --------------------------------------------------------------

class TmzContainerStyles {
public:
  // Creates normal, focused, disabled and hot from AStyleClass, the last three with the normal style
  // as master, all calling AOnChanged. AOwner is not owned.
  TmzContainerStyles(ImzContainerStyleOwner* AOwner, TmzContainerStyleClass AStyleClass,
                     TNotifyEvent AOnChanged = {});
  // Frees them in reverse order of creation.
  ~TmzContainerStyles();
  TmzContainerStyles(const TmzContainerStyles&) = delete;
  TmzContainerStyles& operator=(const TmzContainerStyles&) = delete;

  TmzContainerStyle& Style() const { return *FStyles[StateNormal]; }
  TmzContainerStyle& StyleFocused() const { return *FStyles[StateFocused]; }
  TmzContainerStyle& StyleDisabled() const { return *FStyles[StateDisabled]; }
  TmzContainerStyle& StyleHot() const { return *FStyles[StateHot]; }
  TmzContainerStyle& Styles(TmzContainerStateItem AState) const { return *FStyles[AState]; }

  // Every style inside one update of each, so their callbacks run once at the end.
  void BeginUpdate();
  void EndUpdate();
  // Each style's own values (normal style first, then the others).
  void Assign(const TmzContainerStyles& ASource);
  void ResetAssignedValues();

private:
  std::unique_ptr<TmzContainerStyle> FStyles[4];
};
