#pragma once
// The spin editor: a text editor for numbers with up and down buttons.
//
// Values are variants of the value type (double for vtFloat, 64-bit integer for vtInt). Typing marks
// the text edited; Value then parses the text, otherwise it is LastValidValue (the last value that
// parsed). Validation parses (an unparsable text falls back to LastValidValue unless
// ExceptionOnInvalidInput) and clamps into the limits. SpinBy steps the value by a button's
// increment (keys, the mouse wheel, a held button with its repeat timer), clamping at the limits or
// wrapping around (SpinLimitMode), and shows the new text as the user's change.
//
// The properties always hold two buttons (down, up), four with ShowFastButtons (then fast down, fast
// up). The view data places them by SpinButtons().Position(); in the vertical position each pair is
// stacked in one column at the right, up over down, the fast pair in a second column left of it.
#include <memory>
#include <string>

#include "editors/mzMaskEdit.h"
#include "editors/mzTextEditViewInfo.h"

enum TmzSpinEditValueType { vtInt, vtFloat };
enum TmzSpinEditButtonsPosition { sbpHorzLeftRight, sbpHorzRight, sbpVert };

class TmzCustomSpinEditProperties;
class TmzCustomSpinEdit;

class TmzSpinEditButtons : public TPersistent {
public:
  explicit TmzSpinEditButtons(TmzCustomSpinEditProperties* AOwner) : FOwner(AOwner) {}

  TmzSpinEditButtonsPosition Position() const { return FPosition; }
  void SetPosition(TmzSpinEditButtonsPosition AValue);
  bool ShowFastButtons() const { return FShowFastButtons; }
  void SetShowFastButtons(bool AValue);
  void Assign(const TPersistent& ASource) override;

private:
  TmzCustomSpinEditProperties* FOwner;  // not owned: the owner
  TmzSpinEditButtonsPosition FPosition = sbpVert;
  bool FShowFastButtons = false;
};

class TmzSpinEditPropertiesValues : public TmzTextEditPropertiesValues {
public:
  using TmzTextEditPropertiesValues::TmzTextEditPropertiesValues;
  bool ValueType() const { return FValueType; }
  void SetValueType(bool AValue) { SetFlag(FValueType, AValue); }
  void Assign(const TPersistent& ASource) override;
  void RestoreDefaults() override;

private:
  bool FValueType = false;
};

// Converts a text the standard parsing refuses: set AValue, or AErrorText and AError.
using TmzSpinEditGetValueEvent =
    TEvent<const std::u16string& /*AText*/, TVariant& /*AValue*/, std::string& /*AErrorText*/, bool& /*AError*/>;

class TmzCustomSpinEditProperties : public TmzCustomMaskEditProperties {
public:
  explicit TmzCustomSpinEditProperties(TPersistent* AOwner);
  void AfterConstruction() override;

  // --- Settings ---
  bool CanEdit() const { return FCanEdit; }
  void SetCanEdit(bool AValue);
  bool ExceptionOnInvalidInput() const { return FExceptionOnInvalidInput; }
  void SetExceptionOnInvalidInput(bool AValue);
  double Increment() const { return FIncrement; }
  void SetIncrement(double AValue);
  bool IsIncrementStored() const { return FIncrement != 1.0; }
  double LargeIncrement() const { return FLargeIncrement; }
  void SetLargeIncrement(double AValue);
  bool IsLargeIncrementStored() const { return FLargeIncrement != 10.0; }
  TmzSpinEditButtons& SpinButtons() const { return *FSpinButtons; }
  void SetSpinButtons(const TmzSpinEditButtons& AValue) { FSpinButtons->Assign(AValue); }
  bool UseCtrlIncrement() const { return FUseCtrlIncrement; }
  void SetUseCtrlIncrement(bool AValue);
  // The assigned type; else vtFloat for float data, vtInt for other data, vtFloat without data.
  TmzSpinEditValueType ValueType() const;
  void SetValueType(TmzSpinEditValueType AValue);
  bool IsValueTypeStored() const { return AssignedValues().ValueType(); }
  TmzSpinEditPropertiesValues& AssignedValues() const {
    return static_cast<TmzSpinEditPropertiesValues&>(TmzCustomEditProperties::AssignedValues());
  }
  // 0 stop, 1 clamp at the limits, 2 wrap around.
  virtual int SpinLimitMode() const { return 1; }

  // --- Values ---
  // The text as a number of the value type; false when it does not parse.
  bool ParseSpinText(const std::u16string& AText, TVariant& AValue) const;
  // A number (Null: 0) as a variant of the value type; raises EConvertError when it cannot be one.
  TVariant ToValueType(const TVariant& AValue) const;
  // The applying limits, else the range of the value type (limits rounded for vtInt).
  double MinBound() const;
  double MaxBound() const;
  // AValue within the bounds, as a variant of the value type.
  TVariant Clamp(const TVariant& AValue) const;

  bool IsNumericEditor() const override { return true; }
  // The data's display format applies when no DisplayFormat is assigned.
  bool UsesDataFormat(bool AEditing) const override { return !AEditing && !AssignedValues().DisplayFormat(); }
  bool IsEditValueValid(TVariant& AValue, bool AEditing) const override;
  // A date is shown as its number (IsEditValueValid takes it as one); other values as the text
  // properties show them.
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  void ValidateDisplayValue(TVariant& ADisplayValue, std::string& AErrorText, bool& AError, TObject* AEdit,
                            TmzCustomEditProperties* AEditOwnProperties = nullptr) override;
  // Keeps two buttons, or four with ShowFastButtons.
  void Changed() override;
  void Assign(const TPersistent& ASource) override;
  std::unique_ptr<TmzCustomEditViewData> CreateViewData(TmzCustomEditStyle* AStyle, bool AIsInplace,
                                                        bool APreviewMode = false) override;
  std::unique_ptr<TmzCustomEditViewInfo> CreateViewInfo() const override;
  TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const override;

  TmzSpinEditGetValueEvent OnGetValue;

protected:
  std::unique_ptr<TmzCustomEditPropertiesValues> CreateAssignedValues() override;

private:
  void AdjustButtons();
  bool FCanEdit = true;
  bool FExceptionOnInvalidInput = false;
  double FIncrement = 1.0;
  double FLargeIncrement = 10.0;
  std::unique_ptr<TmzSpinEditButtons> FSpinButtons;
  bool FUseCtrlIncrement = false;
  TmzSpinEditValueType FValueType = vtFloat;
  bool FAdjustingButtons = false;
};

class TmzSpinEditProperties : public TmzCustomSpinEditProperties {
public:
  using TmzCustomSpinEditProperties::TmzCustomSpinEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};

// --- Painting --------------------------------------------------------------------------------------

class TmzSpinEditViewInfo : public TmzCustomTextEditViewInfo {
public:
  TmzSpinEditButtonsPosition Position = sbpVert;

  // The text editor's painting, then an arrow on each button without a glyph (double for the fast
  // buttons).
  void Paint(TmzCanvas& ACanvas) const override;
  void Assign(const TmzContainerViewInfo& ASource) override;
};

class TmzSpinEditViewData : public TmzCustomTextEditViewData {
public:
  using TmzCustomTextEditViewData::TmzCustomTextEditViewData;

  // The button a key holds down (shown pressed), or -1.
  int PressedButton = -1;

  void CalculateViewInfo(TmzCanvas& ACanvas, const TRect& ABounds, TPoint AMousePos, TMouseButton AButton,
                         TShiftState AShift, TmzCustomEditViewInfo& AViewInfo, bool AIsMouseEvent) override;
};

// --- Editor ----------------------------------------------------------------------------------------

class TmzCustomSpinEdit : public TmzCustomMaskEdit {
public:
  using TmzCustomMaskEdit::TmzCustomMaskEdit;
  void AfterConstruction() override;
  ~TmzCustomSpinEdit() override;

  TmzCustomSpinEditProperties& Properties() const {
    return static_cast<TmzCustomSpinEditProperties&>(TmzCustomEdit::Properties());
  }
  TmzCustomSpinEditProperties& ActiveProperties() const {
    return static_cast<TmzCustomSpinEditProperties&>(TmzCustomEdit::ActiveProperties());
  }

  // Focused: the parsed text when it was edited, else LastValidValue; unfocused: EditValue as a
  // number (0 when it is none). Of the value type.
  TVariant Value();
  // Numbers only; a value that is not valid is ignored.
  void SetValue(const TVariant& AValue);
  TVariant LastValidValue() const { return FLastValidValue; }
  bool TextEdited() const { return FTextEdited; }
  // Buttons 0 and 1 step by Increment, 2 and 3 by LargeIncrement; 0 and 2 step down.
  double SpinStep(int AButton) const;
  // Steps the value by AButton's step; true when the text changed.
  virtual bool SpinBy(int AButton);
  // The button a key or the mouse holds down, or -1.
  int PressedButton() const { return FPressedButton; }
  // Repeats the held button: first after 400 ms, then every 100 ms. Owned by the editor.
  TTimer& RepeatTimer() const { return *FRepeatTimer; }

  std::unique_ptr<TmzCustomEditViewData> CreateViewData() override;

protected:
  TAccessibleRole AccessibleRole() const override { return arSpinBox; }
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  void SynchronizeDisplayValue() override;
  void TakeDisplayValue(const TVariant& ADisplayValue) override;
  void HandleKeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void HandleKeyPress(char16_t& AKey) override;
  void KeyUp(std::uint16_t& AKey, TShiftState AShift) override;
  bool MouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void DoExit() override;

  // The text as a value: empty gives 0 clamped for required data, else Null; an unparsable text
  // goes to OnGetValue, then falls back to LastValidValue (AError set, AErrorText filled only with
  // ExceptionOnInvalidInput; raised as EmzEditError with ARaise).
  TVariant ParseText(const std::u16string& AText, bool ARaise, bool* AError = nullptr,
                     std::string* AErrorText = nullptr);

private:
  friend class TmzCustomSpinEditProperties;
  void SetPressedButton(int AButton);
  void StopRepeat();
  void RepeatTimerFired();
  bool IsCharAccepted(char16_t AKey) const;
  bool HasGetValueHandler() const;

  TVariant FLastValidValue;
  bool FTextEdited = false;
  int FPressedButton = -1;
  TTimer* FRepeatTimer = nullptr;  // a component owned by the editor
};

class TmzSpinEdit : public TmzCustomSpinEdit {
public:
  using TmzCustomSpinEdit::TmzCustomSpinEdit;

  TmzSpinEditProperties& Properties() const {
    return static_cast<TmzSpinEditProperties&>(TmzCustomEdit::Properties());
  }
  TmzSpinEditProperties& ActiveProperties() const {
    return static_cast<TmzSpinEditProperties&>(TmzCustomEdit::ActiveProperties());
  }

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
};
