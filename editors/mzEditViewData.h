#pragma once
// Editor view data: paints a value without any editor control. The editor properties make one for a
// style (usually a direct-access style that a host fills with a cell's colours and font) and the
// in-place flag; the host sets the state flags (enabled, focused, selected) and, in place, the
// content offsets, then for each value:
//
//   viewData->CalculateViewInfo(canvas, bounds, mousePos, mbLeft, {}, viewInfo, false);  // layout
//   viewData->EditValueToDrawValue(canvas, value, viewInfo);                            // the text
//   viewInfo.Paint(canvas);
//
// PaintValue on the properties does the three in one call. A host keeps one view data per item and
// recalculates only when bounds, state or value change.
#include <functional>
#include <memory>

#include "editors/mzContainerStyle.h"
#include "editors/mzEditProperties.h"
#include "editors/mzEditViewInfo.h"
#include "platform/base/Variant.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keys.h"

// The width a host gives a button whose Width is 0 (ADefault holds the automatic width).
using TmzGetDefaultButtonWidthEvent = std::function<void(int AButtonIndex, int& AWidth)>;

// The pixel widths of a client extent, per side.
struct TmzClientExtent {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TmzClientExtent&) const = default;
};

class TmzCustomEditViewData : public TPersistent {
public:
  // AProperties and AStyle are not owned and must outlive the view data.
  TmzCustomEditViewData(TmzCustomEditProperties* AProperties, TmzCustomEditStyle* AStyle, bool AIsInplace);

  TmzCustomEditProperties* Properties() const { return FProperties; }
  TmzCustomEditStyle* Style() const { return FStyle; }
  bool IsInplace() const { return FIsInplace; }

  bool Enabled = true;
  bool Focused = false;
  // A selected value is drawn in the selection colours (focused) or the inactive ones (not focused).
  bool Selected = false;
  bool Preview = false;
  TmzCustomEdit* Edit = nullptr;  // the editor served, or null; not owned
  // Padding of an in-place value inside its bounds (set by the host).
  TmzClientExtent InplaceContentOffsets;
  // Leading bytes of the display text that match the incremental search (0: none).
  int IncSearchLength = 0;
  // Asked for buttons whose Width is 0.
  TmzGetDefaultButtonWidthEvent OnGetDefaultButtonWidth;

  // From the properties' Alignment at construction.
  TAlignment HorzAlignment() const { return FHorzAlignment; }
  TmzEditVertAlignment VertAlignment() const { return FVertAlignment; }
  // The style's look and feel is native and the edit class can be themed.
  bool NativeStyle() const;
  int VisibleButtonCount() const { return FVisibleButtonCount; }
  // Indices of the outermost and innermost buttons on each side, -1 when a side has none.
  int LeftButtonsFirst() const { return FLeftButtonsFirst; }
  int LeftButtonsLast() const { return FLeftButtonsLast; }
  int RightButtonsFirst() const { return FRightButtonsFirst; }
  int RightButtonsLast() const { return FRightButtonsLast; }

  // Lays out AViewInfo for ABounds: state, border, colours, client area, buttons. AMousePos is in the
  // same coordinates as ABounds; with AIsMouseEvent the buttons follow AButton and AShift.
  virtual void CalculateViewInfo(TmzCanvas& ACanvas, const TRect& ABounds, TPoint AMousePos, TMouseButton AButton,
                                 TShiftState AShift, TmzCustomEditViewInfo& AViewInfo, bool AIsMouseEvent);
  // The display text of AEditValue and where it is drawn.
  virtual void EditValueToDrawValue(TmzCanvas& ACanvas, const TVariant& AEditValue,
                                    TmzCustomEditViewInfo& AViewInfo);
  // The size that shows AEditValue whole: the text (limited to AConstraints where they are above 0)
  // plus the client extent and the buttons.
  virtual TSize GetEditSize(TmzCanvas& ACanvas, const TVariant& AEditValue, TSize AConstraints);
  TmzClientExtent GetClientExtent(const TmzCustomEditViewInfo& AViewInfo) const;
  // The style's border style with ebsUltraFlat and ebsOffice11 drawn as single lines.
  TmzContainerBorderStyle GetContainerBorderStyle() const;
  // The border colour for the state: the highlight when focused or hot-tracked for the flat kinds.
  TColor BorderColorForState(TmzContainerState AState) const;
  static int BorderWidthOf(TmzContainerBorderStyle AStyle);

private:
  void CalculateButtons(TmzCanvas& ACanvas, TmzCustomEditViewInfo& AViewInfo, TPoint AMousePos, TShiftState AShift,
                        bool AIsMouseEvent);
  TmzEditButtonStyle EffectiveButtonStyle() const;
  TmzEditPopupBorderStyle EffectivePopupBorderStyle(TmzContainerBorderStyle ABorderStyle) const;

  TmzCustomEditProperties* FProperties;
  TmzCustomEditStyle* FStyle;
  bool FIsInplace;
  TAlignment FHorzAlignment = taLeftJustify;
  TmzEditVertAlignment FVertAlignment = taTopJustify;
  TFont FVisibleFont;
  int FVisibleButtonCount = 0;
  int FLeftButtonsFirst = -1, FLeftButtonsLast = -1, FRightButtonsFirst = -1, FRightButtonsLast = -1;
};
