#pragma once
// The check box editor: a value shown as one of three states (unchecked, checked, grayed), each bound
// to a configurable value (ValueUnchecked False, ValueChecked True, ValueGrayed Null by default).
// It serves as a stand-alone control with a caption and as the grid's editor of Boolean values.
//
// Flow: the state is never stored; it is read from EditValue (the value equal to ValueChecked is
// checked, else the one equal to ValueUnchecked unchecked, else grayed). Toggle, Space and a click
// write the next state's value through the editor's internal value write as a change of the user;
// a write that changes the shown state fires the click event and the change handling and repaints.
//
// Painting follows the view data / view info split of every editor: the view data lays out the check
// and the caption (TmzCustomCheckBoxViewData::CalculateViewInfo), reads the state from the value
// (EditValueToDrawValue), and the view info draws the check by glyph, theme or border kind, then the
// caption and the focus frame. Hosts paint grid cells with the same pair, without any control.
#include <memory>
#include <string>

#include "editors/mzEdit.h"
#include "editors/mzEditViewData.h"
#include "editors/mzEditViewInfo.h"
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "platform/ui/Keys.h"

enum TmzCheckBoxNullValueShowingStyle { nssUnchecked, nssInactive, nssGrayedChecked };

class TmzCustomCheckBox;

// --- Properties ------------------------------------------------------------------------------------

class TmzCustomCheckBoxProperties : public TmzCustomEditProperties {
public:
  // AOwner is not owned. Create with MakeObject.
  explicit TmzCustomCheckBoxProperties(TPersistent* AOwner);
  ~TmzCustomCheckBoxProperties() override;

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool AValue);
  // Setting it marks it assigned (an editor copies an assigned caption once into its text).
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  bool IsCaptionAssigned() const { return FCaptionAssigned; }
  const std::u16string& DisplayChecked() const { return FDisplayChecked; }
  void SetDisplayChecked(const std::u16string& AValue);
  bool IsDisplayCheckedStored() const { return FDisplayChecked != u"True"; }
  const std::u16string& DisplayUnchecked() const { return FDisplayUnchecked; }
  void SetDisplayUnchecked(const std::u16string& AValue);
  bool IsDisplayUncheckedStored() const { return FDisplayUnchecked != u"False"; }
  const std::u16string& DisplayGrayed() const { return FDisplayGrayed; }
  void SetDisplayGrayed(const std::u16string& AValue);
  bool IsDisplayGrayedStored() const { return !FDisplayGrayed.empty(); }
  // False: the focus frame surrounds the caption text only.
  bool FullFocusRect() const { return FFullFocusRect; }
  void SetFullFocusRect(bool AValue);
  // A strip of GlyphCount equal images replacing the drawn check; created on first use (owned).
  TBitmap& Glyph();
  bool HasGlyph() const { return FGlyph && !FGlyph->Empty(); }
  // The glyph when one was made, else null.
  const TBitmap* GlyphBitmap() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap& AValue) { Glyph().Assign(AValue); }
  int GlyphCount() const { return FGlyphCount; }
  void SetGlyphCount(int AValue);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool AValue);
  TmzCheckBoxNullValueShowingStyle NullStyle() const { return FNullStyle; }
  void SetNullStyle(TmzCheckBoxNullValueShowingStyle AValue);
  bool UseAlignmentWhenInplace() const { return FUseAlignmentWhenInplace; }
  void SetUseAlignmentWhenInplace(bool AValue);
  // ValueChecked and ValueUnchecked ignore Null and any value exactly equal (same type and value) to
  // one of the three; ValueGrayed ignores only a value equal to one of them.
  const TVariant& ValueChecked() const { return FValueChecked; }
  void SetValueChecked(const TVariant& AValue);
  bool IsValueCheckedStored() const { return !(FValueChecked == TVariant(true)); }
  const TVariant& ValueUnchecked() const { return FValueUnchecked; }
  void SetValueUnchecked(const TVariant& AValue);
  bool IsValueUncheckedStored() const { return !(FValueUnchecked == TVariant(false)); }
  const TVariant& ValueGrayed() const { return FValueGrayed; }
  void SetValueGrayed(const TVariant& AValue);
  bool IsValueGrayedStored() const { return !FValueGrayed.IsNull(); }

  // The state of AValue: checked when it equals ValueChecked exactly, else unchecked when it equals
  // ValueUnchecked, else grayed.
  TmzCheckBoxState StateOf(const TVariant& AValue) const;
  // The value that stands for AState.
  const TVariant& ValueOf(TmzCheckBoxState AState) const;
  // The state after a toggle: unchecked goes to grayed with AllowGrayed, else to checked; checked to
  // unchecked; grayed to checked.
  TmzCheckBoxState NextState(TmzCheckBoxState AState) const;

  void Assign(const TPersistent& ASource) override;

  // --- Class-level answers ---
  bool ComparesEditValues() const override { return true; }
  bool ReportsChangeOnly() const override { return true; }
  TmzEditSupportedOperations SupportedOperations() const override;
  // Space starts editing.
  bool IsEditStartChar(char16_t AChar) const override { return AChar == u' '; }
  // The display value is the state number.
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  bool AreDisplayValuesEqual(const TVariant& A, const TVariant& B) const override;
  // DisplayUnchecked, DisplayChecked or DisplayGrayed by the state of AValue.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  // Valid only when equal to one of the three values.
  bool IsEditValueValid(TVariant& AValue, bool AEditing) const override;

  TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const override;
  std::unique_ptr<TmzCustomEditViewData> CreateViewData(TmzCustomEditStyle* AStyle, bool AIsInplace,
                                                        bool APreviewMode = false) override;
  std::unique_ptr<TmzCustomEditViewInfo> CreateViewInfo() const override;

private:
  bool EqualsAnyValue(const TVariant& AValue) const;

  bool FAllowGrayed = false;
  std::string FCaption;
  bool FCaptionAssigned = false;
  std::u16string FDisplayChecked = u"True";
  std::u16string FDisplayUnchecked = u"False";
  std::u16string FDisplayGrayed;
  bool FFullFocusRect = false;
  std::unique_ptr<TBitmap> FGlyph;
  int FGlyphCount = 6;
  bool FMultiLine = false;
  TmzCheckBoxNullValueShowingStyle FNullStyle = nssGrayedChecked;
  bool FUseAlignmentWhenInplace = false;
  TVariant FValueChecked{true};
  TVariant FValueUnchecked{false};
  TVariant FValueGrayed = TVariant::Null();
};

class TmzCheckBoxProperties : public TmzCustomCheckBoxProperties {
public:
  using TmzCustomCheckBoxProperties::TmzCustomCheckBoxProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// --- Style -----------------------------------------------------------------------------------------

// A check box draws no frame of its own: its client area is its bounds, less 2 pixels on every side
// while TransparentBorder is on.
class TmzCheckBoxStyle : public TmzEditStyle {
public:
  using TmzEditStyle::TmzEditStyle;
};

// --- View info -------------------------------------------------------------------------------------

// 0 normal, 1 hot, 2 pressed, 3 disabled.
enum TmzCheckButtonState { cbstNormal, cbstHot, cbstPressed, cbstDisabled };

// The frame drawn around a check, in the order of the edit border styles it comes from.
enum TmzCheckBorderKind {
  cbkNone,           // no frame
  cbkSingleLine,     // a 1-pixel line in the frame colour
  cbkThickLine,      // a 2-pixel line in the frame colour
  cbkFlatEdge,       // a sunken edge, then a 1-pixel face-coloured line
  cbk3DEdge,         // a sunken edge, then a dark-shadow and light line
  cbkUltraFlatLine,  // a 1-pixel line, highlighted while hot, pressed or focused
  cbkOffice11Line    // as the ultra-flat line, in the Office11 colours
};

// Which image of a glyph strip of AGlyphCount images shows AState in AButtonState: 3 images per set
// with AAllowGrayed or a count that is odd or a multiple of 3, else 2 (unchecked, checked); the
// pressed set follows the normal one; an index beyond the strip wraps into the first set.
int CheckGlyphIndex(TmzCheckBoxState AState, TmzCheckButtonState AButtonState, int AGlyphCount, bool AAllowGrayed);

class TmzCustomCheckBoxViewInfo : public TmzCustomEditViewInfo {
public:
  TRect CheckRect;
  TRect CaptionRect;
  // Empty when no focus frame is drawn.
  TRect FocusRect;
  TAlignment Alignment = taLeftJustify;  // the one used (in place usually centered)
  TmzCheckBorderKind CheckBorderKind = cbkNone;
  // The frame of the check and the gap inside the check rectangle before it.
  int CheckFrameWidth = 0;
  int CheckInset = 0;
  TColor CheckFrameColor = clBtnShadow;
  const TBitmap* Glyph = nullptr;  // the properties' glyph, not owned
  int GlyphCount = 0;
  bool UseGlyph = false;
  bool NativeCheck = false;  // drawn by the "Button" theme
  bool AllowGrayed = false;
  TmzCheckButtonState CheckButtonState = cbstNormal;
  TmzCheckBoxNullValueShowingStyle NullStyle = nssGrayedChecked;
  bool IsTextColorAssigned = false;
  TmzCheckBoxState State = cbsUnchecked;  // the state shown
  std::string Caption;
  TmzTextFlags CaptionFlags = 0;

  // Background, check, caption, focus frame.
  void Paint(TmzCanvas& ACanvas) const override;
  void PaintCheck(TmzCanvas& ACanvas) const;
  void Offset(int ADX, int ADY) override;
  void Assign(const TmzContainerViewInfo& ASource) override;
  // The base's region, plus the check when its look (state, button state, frame) differs.
  std::unique_ptr<TmzRegion> GetUpdateRegion(const TmzCustomEditViewInfo& AOther) const override;

private:
  void PaintGlyphCheck(TmzCanvas& ACanvas) const;
  void PaintDrawnCheck(TmzCanvas& ACanvas) const;
};

// --- View data -------------------------------------------------------------------------------------

class TmzCustomCheckBoxViewData : public TmzCustomEditViewData {
public:
  TmzCustomCheckBoxViewData(TmzCustomCheckBoxProperties* AProperties, TmzCustomEditStyle* AStyle, bool AIsInplace);

  TmzCustomCheckBoxProperties* CheckProperties() const {
    return static_cast<TmzCustomCheckBoxProperties*>(Properties());
  }
  // Set by the editor served: Space is held down; the left button went down on the box.
  bool PressedByKey = false;
  bool PressedByMouse = false;
  // The caption drawn (the editor's text; the properties' Caption for a value without editor).
  std::string Caption;

  void CalculateViewInfo(TmzCanvas& ACanvas, const TRect& ABounds, TPoint AMousePos, TMouseButton AButton,
                         TShiftState AShift, TmzCustomEditViewInfo& AViewInfo, bool AIsMouseEvent) override;
  // The state of AEditValue and the text it stands for.
  void EditValueToDrawValue(TmzCanvas& ACanvas, const TVariant& AEditValue,
                            TmzCustomEditViewInfo& AViewInfo) override;
  TSize GetEditSize(TmzCanvas& ACanvas, const TVariant& AEditValue, TSize AConstraints) override;

  // The check's size: a glyph strip's image, the theme's check part, or the painter's check.
  TSize CheckSize() const;
  // The check is drawn by the "Button" theme.
  bool NativeCheck() const;
  // The border kind of the check for the hot mode (0 tracking off, 1 on and idle, 2 hot or focused).
  static TmzCheckBorderKind CheckBorderKindOf(TmzEditBorderStyle AStyle, int AHotMode);
  // The pixel width of a check frame of AKind.
  static int CheckFrameWidthOf(TmzCheckBorderKind AKind);
  TmzTextFlags CaptionFlags(TAlignment AAlignment) const;

private:
  bool ShowsCaption(TAlignment AAlignment) const;
};

// --- Editor ----------------------------------------------------------------------------------------

class TmzCustomCheckBox : public TmzCustomEdit {
public:
  explicit TmzCustomCheckBox(TComponent* AOwner, bool AInplace = false);
  void AfterConstruction() override;

  TmzCustomCheckBoxProperties& Properties() const {
    return static_cast<TmzCustomCheckBoxProperties&>(TmzCustomEdit::Properties());
  }
  TmzCustomCheckBoxProperties& ActiveProperties() const {
    return static_cast<TmzCustomCheckBoxProperties&>(TmzCustomEdit::ActiveProperties());
  }
  const TmzCustomCheckBoxViewInfo& CheckViewInfo() const {
    return static_cast<const TmzCustomCheckBoxViewInfo&>(ViewInfo());
  }

  // The control's text, drawn as the caption ("&" marks the accelerator).
  const std::string& Caption() const { return Text(); }
  void SetCaption(const std::string& AValue) { SetText(AValue); }
  // Read from EditValue. Written while loading it is remembered for Loaded; otherwise a different
  // state writes its value as the editor's own value write (asking DoEditing in a user change).
  TmzCheckBoxState State() const;
  void SetState(TmzCheckBoxState AValue);
  bool Checked() const { return State() == cbsChecked; }
  void SetChecked(bool AValue) { SetState(AValue ? cbsChecked : cbsUnchecked); }
  // The next state as a change of the user, then posted with ImmediatePost.
  virtual void Toggle();
  // Space is held down on the box.
  bool PressedByKey() const { return FPressedByKey; }
  bool Transparent() const { return ActiveProperties().Transparent(); }
  void SetTransparent(bool AValue) { Properties().SetTransparent(AValue); }
  TVariant ClearValue() const override { return ActiveProperties().ValueUnchecked(); }

  // The caption's accelerator toggles the box when it can take the focus.
  bool DialogChar(char16_t AKey) override;
  bool DefaultParentColor() const override { return true; }

protected:
  TAccessibleRole AccessibleRole() const override { return arCheckBox; }
  std::string AccessibleValue() const override { return {}; }
  TAccessibleStates AccessibleStates() const override;
  std::unique_ptr<TmzContainerStyles> CreateStyles() override;
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  std::unique_ptr<TmzCustomEditViewData> CreateViewData() override;
  void CalculateViewInfo(TPoint AMousePos, TShiftState AShift, bool AIsMouseEvent) override;
  void InternalSetEditValue(const TVariant& AValue) override;
  void PropertiesChanged(TObject* ASender) override;
  void TextChanged() override;
  void Loaded() override;

  void HandleKeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void HandleKeyPress(char16_t& AKey) override;
  // Space toggles.
  bool KeyNeedsEditing(std::uint16_t AKey, TShiftState) const override { return AKey == VK_SPACE; }
  void KeyUp(std::uint16_t& AKey, TShiftState AShift) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void DoExit() override;

private:
  // The shown state follows the value: fires the click event and the change handling when it moved.
  void UpdateShownState(bool AReport);
  // Recalculates the check's look for the pointer; repaints when it changed.
  void TrackCheck(TPoint AMousePos, TShiftState AShift);

  bool FPressedByKey = false;
  bool FPressedByMouse = false;
  TPoint FMousePos{-1, -1};  // where the pointer was last tracked
  TmzCheckBoxState FShownState = cbsUnchecked;
  TmzCheckBoxState FLoadedState = cbsUnchecked;
  bool FHasLoadedState = false;
  bool FCaptionCopied = false;
  int FClickSuppressed = 0;
};

class TmzCheckBox : public TmzCustomCheckBox {
public:
  using TmzCustomCheckBox::TmzCustomCheckBox;
  TmzCheckBoxProperties& Properties() const {
    return static_cast<TmzCheckBoxProperties&>(TmzCustomEdit::Properties());
  }
  TmzCheckBoxProperties& ActiveProperties() const {
    return static_cast<TmzCheckBoxProperties&>(TmzCustomEdit::ActiveProperties());
  }
  TmzCheckBoxStyle& Style() const { return static_cast<TmzCheckBoxStyle&>(TmzCustomEdit::Style()); }
};
