/*
 * Resolves the look of a container per state while values may be left unassigned. A getter asks
 * FindAssigned, which searches this style and then the same state's style in each controller up
 * the chain; if none has the value, the getter falls back on the normal style, the look and feel,
 * the owner or a constant. Setters mark the value as assigned and call Changed, which fires
 * OnChanged at once or, while the style is locked, leaves it to the last EndUpdate. The normal
 * style holds the font, look and feel and controller link for its group.
 */
#include "editors/mzContainerStyle.h"

#include "editors/mzStyleController.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/UpdateLock.h"

namespace {
// Indexed by the number of the TmzContainerStyleValue, so the order must follow that enumeration.
constexpr const char* ValueNames[mzEditStyleValueCount] = {"BorderColor",
                                                           "BorderStyle",
                                                           "Color",
                                                           "Edges",
                                                           "Font",
                                                           "HotTrack",
                                                           "Shadow",
                                                           "TextColor",
                                                           "TextStyle",
                                                           "TransparentBorder",
                                                           "ButtonStyle",
                                                           "ButtonTransparency",
                                                           "PopupBorderStyle",
                                                           "GradientButtons"};

// Values kept once per group, in the normal style. SetValue writes them there and FindAssigned
// reads them there, whichever state's style is asked.
constexpr TmzContainerStyleValues NormalOnlyValues{csvEdges,
                                                   csvFont,
                                                   csvHotTrack,
                                                   csvShadow,
                                                   csvTransparentBorder,
                                                   csvButtonTransparency,
                                                   csvPopupBorderStyle,
                                                   csvGradientButtons};

// A direct access style counts these as assigned from the start, so the lookup of its colours and
// text style ends at its own fields and never reaches a controller or a fallback.
constexpr TmzContainerStyleValues DirectAccessInitialValues{csvColor, csvFont, csvTextColor, csvTextStyle};

TmzContainerStyleValues AllValues(int ACount) {
  // Sets the lowest ACount bits: for 3, (1 << 3) - 1 = 7, the values 0, 1 and 2. ACount must stay
  // below 64, where the shift would be undefined.
  return TmzContainerStyleValues::FromBits((std::uint64_t{1} << ACount) - 1);
}

// The font an unassigned style shows when neither a controller nor the owner gives one.
const TFont& ToolkitDefaultFont() {
  static const TFont font;
  return font;
}

TmzContainerBorderStyle BorderStyleOfKind(TmzLookAndFeelKind AKind) {
  switch (AKind) {
    case lfFlat:
      return cbsFlat;
    case lfStandard:
      return cbs3D;
    case lfOffice11:
      return cbsOffice11;
    default:
      return cbsUltraFlat;
  }
}

// The border a focused or hot container shows while its normal style tracks the mouse.
TmzContainerBorderStyle HotTrackBorderStyle(TmzContainerBorderStyle ANormal) {
  // Steps the border up by one degree, so a cbsSingle normal border becomes cbsThick. Styles
  // without a heavier partner are returned unchanged.
  switch (ANormal) {
    case cbsNone:
      return cbsFlat;
    case cbsSingle:
      return cbsThick;
    case cbsFlat:
      return cbs3D;
    default:
      return ANormal;
  }
}
}  // namespace

const char* ContainerStyleValueName(TmzContainerStyleValue AValue) {
  const int index = int(AValue);
  return index >= 0 && index < mzEditStyleValueCount ? ValueNames[index] : "";
}

bool IsNormalOnlyStyleValue(TmzContainerStyleValue AValue) { return NormalOnlyValues.Contains(AValue); }

// --- TmzContainerStyle ---------------------------------------------------------------------------

TmzContainerStyle::TmzContainerStyle(ImzContainerStyleOwner* AOwner, bool ADirectAccessMode,
                                     TmzContainerStyle* AMasterStyle, TmzContainerStateItem AState)
    : FOwner(AOwner), FState(AState), FMasterStyle(AMasterStyle), FDirectAccessMode(ADirectAccessMode) {
  if (FDirectAccessMode) FAssignedValues = DirectAccessInitialValues;
  // The styles of the other states stop here, so their FFont and FLookAndFeel stay null; code that
  // may run on them has to go through NormalStyle() or test the pointer first.
  if (!IsNormal()) return;
  FFont = MakeObject<TFont>();
  FFont->OnChange = [this](TObject*) { FontChanged(); };
  FLookAndFeel = MakeObject<TmzLookAndFeel>(this);
  FLookAndFeel->OnLookAndFeelChanged = [this](TObject*, TmzLookAndFeelValues) { Changed(); };
}

TmzContainerStyle::~TmzContainerStyle() {
  // Marks the style as going away before anything is released, so that a late Changed no longer
  // reaches OnChanged. The controller must drop its listener too, or it would call a deleted
  // style.
  Destroying();
  if (FStyleController) FStyleController->RemoveListener(this);
  FStyleController = nullptr;
}

void TmzContainerStyle::AfterConstruction() {
  TPersistent::AfterConstruction();
  // Runs after construction because DefaultStyleController is virtual and the edit styles override
  // it. The link is made without a Changed call.
  if (IsNormal())
    if (TmzStyleController* controller = DefaultStyleController()) ChangeController(controller);
}

TmzContainerStyleValues TmzContainerStyle::AssignedValues() const {
  return FDirectAccessMode ? AllValues(ValueCount()) : FAssignedValues;
}

void TmzContainerStyle::SetAssignedValues(TmzContainerStyleValues AValue) {
  // Bits beyond this class's own values are dropped. Clearing a bit leaves the field's content in
  // place, but the getters then pass over it and use the fallbacks.
  AValue = AValue * AllValues(ValueCount());
  if (FAssignedValues == AValue) return;
  FAssignedValues = AValue;
  Changed();
}

bool TmzContainerStyle::IsValueStored(TmzContainerStyleValue AValue) const {
  return FAssignedValues.Contains(AValue) && (IsNormal() || !IsNormalOnlyStyleValue(AValue));
}

const TmzContainerStyle* TmzContainerStyle::ControllerStyle() const {
  // The controller link lives in the normal style, yet the style returned is the controller's one
  // for this state: a focused style continues its search in the controller's focused style.
  const TmzStyleController* controller = NormalStyle()->FStyleController;
  return controller ? &controller->Styles(FState) : nullptr;
}

const TmzContainerStyle* TmzContainerStyle::FindAssigned(TmzContainerStyleValue AValue) const {
  // Setting a controller refuses cycles, so the chain ends.
  for (const TmzContainerStyle* style = this; style; style = style->ControllerStyle()) {
    // For a normal-only value each step looks at the group's normal style instead. For csvFont on
    // a hot style that means the own normal style, then the normal style beside the controller's
    // hot one, and so on. A null result leaves the fallback to the getter.
    const TmzContainerStyle* holder = IsNormalOnlyStyleValue(AValue) ? style->NormalStyle() : style;
    if (holder->FAssignedValues.Contains(AValue)) return holder;
  }
  return nullptr;
}

template <class C, class T>
void TmzContainerStyle::SetValue(TmzContainerStyleValue AIndex, T C::*AField, const T& AValue) {
  auto* target = static_cast<C*>(IsNormalOnlyStyleValue(AIndex) ? NormalStyle() : this);
  // Both tests are needed. Setting Shadow to false while it is unassigned changes no visible
  // default, but it must still be recorded, because from then on it overrides what a controller
  // says.
  if (target->FAssignedValues.Contains(AIndex) && target->*AField == AValue) return;
  target->*AField = AValue;
  target->FAssignedValues.Include(AIndex);
  target->Changed();
}

TColor TmzContainerStyle::BorderColor() const {
  if (FDirectAccessMode) return clDefault;
  if (const TmzContainerStyle* style = FindAssigned(csvBorderColor)) return style->FBorderColor;
  // The focused and hot styles ask the normal style, which runs its own search through the
  // controllers before it falls back on clWindowFrame.
  switch (FState) {
    case StateNormal:
      return clWindowFrame;
    case StateDisabled:
      return clBtnShadow;
    default:
      return Normal().BorderColor();
  }
}

void TmzContainerStyle::SetBorderColor(TColor AValue) {
  SetValue(csvBorderColor, &TmzContainerStyle::FBorderColor, AValue);
}

TmzContainerBorderStyle TmzContainerStyle::BorderStyle() const {
  if (const TmzContainerStyle* style = FindAssigned(csvBorderStyle)) return style->FBorderStyle;
  if (IsNormal()) return BorderStyleOfKind(LookAndFeel().Kind());
  const TmzContainerBorderStyle normal = Normal().BorderStyle();
  // With hot tracking on, a normal cbsSingle shows as cbsThick when focused or hot, while the
  // disabled style keeps cbsSingle. An assigned border style has already been returned above and
  // is never stepped up.
  if ((FState == StateFocused || FState == StateHot) && Normal().HotTrack()) return HotTrackBorderStyle(normal);
  return normal;
}

void TmzContainerStyle::SetBorderStyle(TmzContainerBorderStyle AValue) {
  SetValue(csvBorderStyle, &TmzContainerStyle::FBorderStyle, AValue);
}

TColor TmzContainerStyle::Color() const {
  if (const TmzContainerStyle* style = FindAssigned(csvColor)) return style->FColor;
  // An owner that takes its parent's colour by default keeps the normal colour when disabled;
  // other owners turn to clBtnFace. In the normal state the parent's actual colour comes first,
  // and the system colours serve only when the owner gives none.
  const bool defaultParentColor = FOwner && FOwner->DefaultParentColor();
  switch (FState) {
    case StateNormal: {
      TColor parentColor = clDefault;
      if (FOwner && FOwner->GetParentColor(parentColor)) return parentColor;
      return defaultParentColor ? clBtnFace : clWindow;
    }
    case StateDisabled:
      return defaultParentColor ? Normal().Color() : clBtnFace;
    default:
      return Normal().Color();
  }
}

void TmzContainerStyle::SetColor(TColor AValue) { SetValue(csvColor, &TmzContainerStyle::FColor, AValue); }

TmzBorders TmzContainerStyle::Edges() const {
  if (FDirectAccessMode) return {};
  const TmzContainerStyle* style = FindAssigned(csvEdges);
  return style ? style->FEdges : mzBordersAll;
}

void TmzContainerStyle::SetEdges(TmzBorders AValue) { SetValue(csvEdges, &TmzContainerStyle::FEdges, AValue); }

bool TmzContainerStyle::HotTrack() const {
  const TmzContainerStyle* style = FindAssigned(csvHotTrack);
  return style ? style->FHotTrack : true;
}

void TmzContainerStyle::SetHotTrack(bool AValue) { SetValue(csvHotTrack, &TmzContainerStyle::FHotTrack, AValue); }

bool TmzContainerStyle::Shadow() const {
  if (FDirectAccessMode) return false;
  const TmzContainerStyle* style = FindAssigned(csvShadow);
  return style ? style->FShadow : false;
}

void TmzContainerStyle::SetShadow(bool AValue) { SetValue(csvShadow, &TmzContainerStyle::FShadow, AValue); }

TColor TmzContainerStyle::TextColor() const {
  if (const TmzContainerStyle* style = FindAssigned(csvTextColor)) return style->FTextColor;
  switch (FState) {
    case StateNormal:
      // Until a text colour is assigned, the normal style follows the colour of its font, so a
      // change of the font shows in the text of the focused and hot states as well.
      return Font().Color();
    case StateDisabled:
      return clBtnShadow;
    default:
      return Normal().TextColor();
  }
}

void TmzContainerStyle::SetTextColor(TColor AValue) {
  SetValue(csvTextColor, &TmzContainerStyle::FTextColor, AValue);
}

TFontStyles TmzContainerStyle::TextStyle() const {
  if (const TmzContainerStyle* style = FindAssigned(csvTextStyle)) return style->FTextStyle;
  return IsNormal() ? Font().Style() : Normal().TextStyle();
}

void TmzContainerStyle::SetTextStyle(TFontStyles AValue) {
  SetValue(csvTextStyle, &TmzContainerStyle::FTextStyle, AValue);
}

bool TmzContainerStyle::TransparentBorder() const {
  if (FDirectAccessMode) return true;
  const TmzContainerStyle* style = FindAssigned(csvTransparentBorder);
  return style ? style->FTransparentBorder : true;
}

void TmzContainerStyle::SetTransparentBorder(bool AValue) {
  SetValue(csvTransparentBorder, &TmzContainerStyle::FTransparentBorder, AValue);
}

// --- Font ----------------------------------------------------------------------------------------

const TFont& TmzContainerStyle::DefaultFont() const {
  // The owner's font comes before the toolkit's, so an unassigned style follows its control. A
  // style without an owner, or whose owner returns null, gets the shared static font.
  const TFont* ownerFont = FOwner ? FOwner->OwnerFont() : nullptr;
  return ownerFont ? *ownerFont : ToolkitDefaultFont();
}

const TFont& TmzContainerStyle::Font() const {
  if (FDirectAccessMode) return FFontRef ? *FFontRef : *FFont;
  // The font is a normal-only value, so the style found is a normal one and its FFont exists.
  if (const TmzContainerStyle* style = FindAssigned(csvFont)) return *style->FFont;
  return Normal().DefaultFont();
}

void TmzContainerStyle::SetFont(const TFont& AValue) {
  if (FDirectAccessMode) {
    // Direct access keeps a pointer to the caller's font instead of a copy: the font must outlive
    // its use here, and the comparison is by address, not by content.
    if (FFontRef == &AValue) return;
    FFontRef = &AValue;
    Changed();
    return;
  }
  TmzContainerStyle& normal = *NormalStyle();
  // Read before Assign, because FontChanged marks the font as assigned by itself. If the new font
  // equals the unassigned FFont, Assign reports nothing, and the explicit Include and Changed are
  // what record it. The lock merges both paths into one OnChanged.
  const bool wasAssigned = normal.FAssignedValues.Contains(csvFont);
  if (wasAssigned && normal.FFont->IsEqual(AValue)) return;
  UpdateLocked(normal, [&] {
    normal.FFont->Assign(AValue);  // reports through FontChanged when anything differed
    if (!wasAssigned) {
      normal.FAssignedValues.Include(csvFont);
      normal.Changed();
    }
  });
}

TFont& TmzContainerStyle::WritableFont() {
  TmzContainerStyle& normal = *NormalStyle();
  if (FDirectAccessMode) {
    // Copies the referenced font into the style's own one before handing that out, so the caller's
    // edits do not reach the font that was only referenced.
    if (FFontRef && FFontRef != FFont.get()) {
      const TScopedValue<bool> internally(FFontUpdatingInternally, true);
      FFont->Assign(*FFontRef);
    }
    FFontRef = FFont.get();
    return *FFont;
  }
  // Seeds the own font with the one now in effect, so that changing just its size keeps the name
  // and colour the user sees. The flag silences the copy: csvFont becomes assigned only when the
  // caller really changes something.
  if (!normal.FAssignedValues.Contains(csvFont)) {
    const TScopedValue<bool> internally(normal.FFontUpdatingInternally, true);
    normal.FFont->Assign(Font());
  }
  return *normal.FFont;
}

void TmzContainerStyle::FontChanged() {
  // Copies made by the style itself must not count as an assignment, or seeding the font would cut
  // the style off from its controller or owner.
  if (FFontUpdatingInternally) return;
  FAssignedValues.Include(csvFont);
  Changed();
}

void TmzContainerStyle::GetVisibleFont(TFont& AFont) const {
  AFont.Assign(Font());
  // Colour and style are set after the copy, since Assign would overwrite them; they come from
  // TextColor and TextStyle, which differ by state while the font is shared by the group.
  AFont.SetColor(TextColor());
  AFont.SetStyle(TextStyle());
}

// --- Controller ----------------------------------------------------------------------------------

TmzStyleController* TmzContainerStyle::StyleController() const {
  TmzStyleController* controller = NormalStyle()->FStyleController;
  // The default controller is reported as null, the same value that SetStyleController takes to
  // mean the default.
  return controller && controller->IsDefaultController() ? nullptr : controller;
}

void TmzContainerStyle::SetStyleController(TmzStyleController* AValue) {
  TmzContainerStyle& normal = *NormalStyle();
  if (!AValue) AValue = normal.DefaultStyleController();
  if (AValue == normal.FStyleController) return;
  // Refuse a controller whose chain reaches the controller that owns this style.
  int depth = 0;
  // Example: controller A's style uses controller B, and B's style is now given A. The walk visits
  // A, then B, whose style is this one, and the call returns with nothing changed. The limit of
  // 1000 ends the walk if the chain loops without passing through this style.
  for (TmzStyleController* c = AValue; c; c = c->Style().EffectiveStyleController())
    if (&c->Style() == &normal || ++depth > 1000) return;
  normal.ChangeController(AValue);
  normal.Changed();
}

void TmzContainerStyle::ChangeController(TmzStyleController* AValue) {
  // Keeps the style registered with just the controller it points to. Nothing is reported here;
  // callers that need it call Changed themselves.
  if (FStyleController) FStyleController->RemoveListener(this);
  FStyleController = AValue;
  if (FStyleController) FStyleController->AddListener(this);
}

void TmzContainerStyle::ControllerChanged() { Changed(); }

void TmzContainerStyle::ControllerFreeNotification(TmzStyleController* AController) {
  if (FStyleController != AController) return;
  // Cleared directly, because ChangeController would otherwise call RemoveListener on the
  // controller that is announcing its end. The fallback is refused if it is that same controller.
  FStyleController = nullptr;
  TmzStyleController* fallback = DefaultStyleController();
  if (fallback && fallback != AController) ChangeController(fallback);
  Changed();
}

// --- Copying, resetting, updates -----------------------------------------------------------------

void TmzContainerStyle::AssignValues(const TmzContainerStyle& ASource) {
  // Copies the fields whether or not they are assigned; Assign copies the assigned flags
  // separately.
  FBorderColor = ASource.FBorderColor;
  FBorderStyle = ASource.FBorderStyle;
  FColor = ASource.FColor;
  FEdges = ASource.FEdges;
  FHotTrack = ASource.FHotTrack;
  FShadow = ASource.FShadow;
  FTextColor = ASource.FTextColor;
  FTextStyle = ASource.FTextStyle;
  FTransparentBorder = ASource.FTransparentBorder;
  // Two direct access styles share the font reference. Otherwise the content is copied, silently
  // so that csvFont is not marked here, and a source without a font of its own supplies the one it
  // shows.
  if (FDirectAccessMode && ASource.FDirectAccessMode) {
    FFontRef = ASource.FFontRef;
  } else if (FFont) {
    const TScopedValue<bool> internally(FFontUpdatingInternally, true);
    FFont->Assign(ASource.FFont ? *ASource.FFont : ASource.Font());
  }
}

void TmzContainerStyle::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzContainerStyle*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  if (source == this) return;
  UpdateLocked(*this, [&] {
    // Controller and look and feel belong to the normal style, so they are copied only between two
    // normal ones. The lock turns the changes made on the way into one notification.
    if (IsNormal() && source->IsNormal()) {
      SetStyleController(source->FStyleController);
      FLookAndFeel->Assign(*source->FLookAndFeel);
    }
    AssignValues(*source);
    // Taken over after the fields and limited to the values this class has, so a source with more
    // values leaves no unknown bits behind.
    FAssignedValues = source->FAssignedValues * AllValues(ValueCount());
    Changed();
  });
}

void TmzContainerStyle::ResetAssignedValues() {
  UpdateLocked(*this, [&] {
    FAssignedValues = FDirectAccessMode ? DirectAccessInitialValues : TmzContainerStyleValues{};
    if (IsNormal()) {
      // Only the normal style resets the look and feel and the font. With an owner, the font
      // returns to the owner's by way of RestoreParentSwitches; without one, the own font is set
      // back silently so that it stays unassigned.
      FLookAndFeel->SetAssignedValues({});
      if (FOwner) {
        FOwner->RestoreParentSwitches();
      } else if (FFont) {
        const TScopedValue<bool> internally(FFontUpdatingInternally, true);
        FFont->Assign(ToolkitDefaultFont());
      }
    }
    Changed();
  });
}

void TmzContainerStyle::EndUpdate() {
  // Locks nest: with a count of 2 the first call leaves 1 and returns, and the second reports. A
  // call without a matching BeginUpdate is ignored. However many changes came in between,
  // OnChanged fires once, and not at all if there were none.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  if (!FChangedWhileLocked) return;
  FChangedWhileLocked = false;
  if (!IsDestroying()) CallEvent(OnChanged, this);
}

void TmzContainerStyle::Changed() {
  // Set even when the event is held back or dropped, so the mark does not depend on locking or on
  // a handler.
  FModified = true;
  if (IsDestroying()) return;
  if (FUpdateCount > 0) {
    FChangedWhileLocked = true;
    return;
  }
  CallEvent(OnChanged, this);
}

// --- Edit styles ---------------------------------------------------------------------------------

TmzStyleController* TmzCustomEditStyle::DefaultStyleController() const {
  // An edit style joins the default controller unless it is in direct access mode or its owner
  // declines; a style without an owner joins it.
  if (DirectAccessMode() || (Owner() && !Owner()->UsesDefaultStyleController())) return nullptr;
  return DefaultEditStyleController();
}

TmzEditButtonStyle TmzCustomEditStyle::ButtonStyle() const {
  // Unlike the other three edit values, the button style may differ by state, so an unassigned one
  // falls back on the normal style. The cast needs the style found to be an edit style, as the
  // controllers' styles must be too.
  if (const TmzContainerStyle* style = FindAssigned(csvButtonStyle))
    return static_cast<const TmzCustomEditStyle*>(style)->FButtonStyle;
  return IsNormal() ? btsDefault : static_cast<const TmzCustomEditStyle&>(Normal()).ButtonStyle();
}

void TmzCustomEditStyle::SetButtonStyle(TmzEditButtonStyle AValue) {
  SetValue(csvButtonStyle, &TmzCustomEditStyle::FButtonStyle, AValue);
}

TmzEditButtonTransparency TmzCustomEditStyle::ButtonTransparency() const {
  const TmzContainerStyle* style = FindAssigned(csvButtonTransparency);
  return style ? static_cast<const TmzCustomEditStyle*>(style)->FButtonTransparency : ebtNone;
}

void TmzCustomEditStyle::SetButtonTransparency(TmzEditButtonTransparency AValue) {
  SetValue(csvButtonTransparency, &TmzCustomEditStyle::FButtonTransparency, AValue);
}

TmzEditPopupBorderStyle TmzCustomEditStyle::PopupBorderStyle() const {
  const TmzContainerStyle* style = FindAssigned(csvPopupBorderStyle);
  return style ? static_cast<const TmzCustomEditStyle*>(style)->FPopupBorderStyle : epbsDefault;
}

void TmzCustomEditStyle::SetPopupBorderStyle(TmzEditPopupBorderStyle AValue) {
  SetValue(csvPopupBorderStyle, &TmzCustomEditStyle::FPopupBorderStyle, AValue);
}

bool TmzCustomEditStyle::GradientButtons() const {
  const TmzContainerStyle* style = FindAssigned(csvGradientButtons);
  return style ? static_cast<const TmzCustomEditStyle*>(style)->FGradientButtons : false;
}

void TmzCustomEditStyle::SetGradientButtons(bool AValue) {
  SetValue(csvGradientButtons, &TmzCustomEditStyle::FGradientButtons, AValue);
}

void TmzCustomEditStyle::AssignValues(const TmzContainerStyle& ASource) {
  TmzContainerStyle::AssignValues(ASource);
  // A source that is only a container style has no such fields; the ones here then keep their
  // content.
  if (const auto* source = dynamic_cast<const TmzCustomEditStyle*>(&ASource)) {
    FButtonStyle = source->FButtonStyle;
    FButtonTransparency = source->FButtonTransparency;
    FPopupBorderStyle = source->FPopupBorderStyle;
    FGradientButtons = source->FGradientButtons;
  }
}

// --- TmzContainerStyles --------------------------------------------------------------------------

TmzContainerStyles::TmzContainerStyles(ImzContainerStyleOwner* AOwner, TmzContainerStyleClass AStyleClass,
                                       TNotifyEvent AOnChanged) {
  // The normal style comes first because the other three receive it as their master. The handler
  // is attached last, so nothing is reported while the group is still being built.
  FStyles[StateNormal] = AStyleClass->Create(AOwner, false, nullptr, StateNormal);
  TmzContainerStyle* normal = FStyles[StateNormal].get();
  for (TmzContainerStateItem state : {StateFocused, StateDisabled, StateHot})
    FStyles[state] = AStyleClass->Create(AOwner, false, normal, state);
  for (auto& style : FStyles) style->OnChanged = AOnChanged;
}

TmzContainerStyles::~TmzContainerStyles() {
  // The other states keep a pointer to the normal style, so it has to go last; running from 3 down
  // to 0 relies on StateNormal being the lowest index.
  for (int i = 3; i >= 0; --i) FStyles[i].reset();
}

void TmzContainerStyles::BeginUpdate() {
  for (auto& style : FStyles) style->BeginUpdate();
}

void TmzContainerStyles::EndUpdate() {
  // Each style reports for itself when its lock ends, so one group update can call the handler up
  // to four times, once per changed style.
  for (int i = 3; i >= 0; --i) FStyles[i]->EndUpdate();
}

void TmzContainerStyles::Assign(const TmzContainerStyles& ASource) {
  UpdateLocked(*this, [&] {
    // Copies state by state, so each style keeps its own assigned set and only the normal pair
    // carries over the controller.
    for (int i = 0; i < 4; ++i) FStyles[i]->Assign(*ASource.FStyles[i]);
  });
}

void TmzContainerStyles::ResetAssignedValues() {
  UpdateLocked(*this, [&] {
    for (auto& style : FStyles) style->ResetAssignedValues();
  });
}
