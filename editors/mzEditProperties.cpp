/*
 * Implements an editor's settings object with its alignment, its button list and the flags that
 * tell an explicitly set value from an inherited one. Changes travel upward: a button reports to
 * its list, and list, alignment and flags report to the properties, whose Changed sends
 * OnPropertiesChanged or keeps the change pending. Bulk copies hold back the inner reports and
 * send one at the end. An unassigned read-only state or horizontal alignment comes from a data
 * provider that is not owned, so a static registry of live properties objects lets a departing
 * provider be forgotten.
 */
#include "editors/mzEditProperties.h"

#include <algorithm>

#include "editors/mzEdit.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/UpdateLock.h"

namespace {
// A function-local static is built on first use, so properties created during static
// initialization of another source file still find a constructed list.
std::vector<TmzCustomEditProperties*>& AllProperties() {
  static std::vector<TmzCustomEditProperties*> list;
  return list;
}
}  // namespace

// --- TmzEditAlignment ----------------------------------------------------------------------------

void TmzEditAlignment::SetHorz(TAlignment AValue) {
  // Both tests are needed: writing the left default to a fresh object changes no value, yet it
  // must set the flag so that the provider's alignment stops applying.
  if (FIsHorzAssigned && FHorz == AValue) return;
  FHorz = AValue;
  FIsHorzAssigned = true;
  DoChanged();
}

void TmzEditAlignment::SetVert(TmzEditVertAlignment AValue) {
  if (FVert == AValue) return;
  FVert = AValue;
  DoChanged();
}

// Clears the flag but keeps the last FHorz, which DefaultHorzAlignment still returns when there is
// no provider.
void TmzEditAlignment::Reset() {
  FIsHorzAssigned = false;
  DoChanged();
}

void TmzEditAlignment::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzEditAlignment*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  // Written directly rather than through the setters, so the copy gives one report instead of up
  // to two.
  FHorz = source->FHorz;
  FVert = source->FVert;
  FIsHorzAssigned = source->FIsHorzAssigned;
  DoChanged();
}

// --- TmzCustomEditPropertiesValues ---------------------------------------------------------------

void TmzCustomEditPropertiesValues::SetReadOnly(bool AValue) {
  if (FReadOnly == AValue) return;
  FReadOnly = AValue;
  Changed();
}

void TmzCustomEditPropertiesValues::Changed() {
  if (FOwner) FOwner->Changed();
}

void TmzCustomEditPropertiesValues::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzCustomEditPropertiesValues*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  SetReadOnly(source->FReadOnly);
}

void TmzCustomEditPropertiesValues::RestoreDefaults() { SetReadOnly(false); }

// --- TmzEditButton -------------------------------------------------------------------------------

int TmzEditButton::Index() const {
  // A button stores no position. It is found by address, so the result stays right after
  // deletions; -1 means the list does not hold it.
  for (int i = 0; i < FCollection->Count(); ++i)
    if (&FCollection->Items(i) == this) return i;
  return -1;
}

template <class T>
void TmzEditButton::Set(T& AField, const T& AValue) {
  if (AField == AValue) return;
  AField = AValue;
  Changed();
}

void TmzEditButton::Changed() { FCollection->Changed(); }

void TmzEditButton::SetCaption(const std::string& AValue) { Set(FCaption, AValue); }
void TmzEditButton::SetEnabled(bool AValue) { Set(FEnabled, AValue); }
void TmzEditButton::SetKind(TmzEditButtonKind AValue) { Set(FKind, AValue); }
void TmzEditButton::SetLeftAlignment(bool AValue) { Set(FLeftAlignment, AValue); }
void TmzEditButton::SetStretchable(bool AValue) { Set(FStretchable, AValue); }
void TmzEditButton::SetVisible(bool AValue) { Set(FVisible, AValue); }
void TmzEditButton::SetWidth(int AValue) { Set(FWidth, AValue); }
void TmzEditButton::SetTextColor(TColor AValue) { Set(FTextColor, AValue); }

void TmzEditButton::SetDefault(bool AValue) {
  if (FDefault == AValue) return;
  // One change report for the whole move of the default mark.
  {
    const TScopedValue<int> updating(FCollection->FUpdating, FCollection->FUpdating + 1);
    // The loop clears this button's mark too, so its own mark must be set after it. With AValue
    // false the other buttons are left alone, and DefaultIndex may then give -1.
    if (AValue)
      for (int i = 0; i < FCollection->Count(); ++i) FCollection->Items(i).FDefault = false;
    FDefault = AValue;
  }
  Changed();
}

// Copies the caption while dropping accelerator marks: "&Save" gives "Save", "A && B" gives "A &
// B", and a single "&" at the very end disappears.
std::string TmzEditButton::VisibleCaption() const {
  std::string result;
  for (size_t i = 0; i < FCaption.size(); ++i) {
    if (FCaption[i] == '&') {
      if (i + 1 < FCaption.size() && FCaption[i + 1] == '&') result += '&';
      ++i;
      // A second "&" of a pair was already written two lines above as the one to keep; adding it
      // here would double it.
      if (i < FCaption.size() && FCaption[i] != '&') result += FCaption[i];
      continue;
    }
    result += FCaption[i];
  }
  return result;
}

TBitmap& TmzEditButton::Glyph() {
  if (!FGlyph) {
    FGlyph = MakeObject<TBitmap>();
    // The handler captures this, so a button must keep its address while the glyph lives. The list
    // holds buttons by pointer, which keeps them in place when it grows.
    FGlyph->OnChange = [this](TObject*) { Changed(); };
  }
  return *FGlyph;
}

void TmzEditButton::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzEditButton*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  {
    // Filling the glyph can fire its OnChange, which leads to Changed; the raised counter drops
    // that report, and the call after the block sends the single one.
    const TScopedValue<int> updating(FCollection->FUpdating, FCollection->FUpdating + 1);
    FCaption = source->FCaption;
    FDefault = source->FDefault;
    FEnabled = source->FEnabled;
    // When the source has no glyph, an existing one is emptied instead of freed, so references
    // handed out by Glyph stay valid.
    if (source->FGlyph)
      Glyph().Assign(*source->FGlyph);
    else if (FGlyph)
      FGlyph->SetSize(0, 0);
    FKind = source->FKind;
    FLeftAlignment = source->FLeftAlignment;
    FStretchable = source->FStretchable;
    FVisible = source->FVisible;
    FWidth = source->FWidth;
    FTextColor = source->FTextColor;
  }
  Changed();
}

// --- TmzEditButtons ------------------------------------------------------------------------------

void TmzEditButtons::Changed() {
  // A report made while FUpdating is above 0 is dropped, not remembered. Code that raises the
  // counter must therefore call Changed itself once it is back down.
  if (FUpdating == 0) CallEvent(OnChanged, this);
}

// The report goes out while the new button still has its default settings; setters called on the
// returned reference report again. The reference lasts until the button is removed.
TmzEditButton& TmzEditButtons::Add() {
  FItems.push_back(MakeObject<TmzEditButton>(this));
  Changed();
  return *FItems.back();
}

void TmzEditButtons::Delete(int AIndex) {
  // AIndex must lie between 0 and Count() - 1.
  FItems.erase(FItems.begin() + AIndex);
  Changed();
}

void TmzEditButtons::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

int TmzEditButtons::VisibleCount() const {
  return int(std::count_if(FItems.begin(), FItems.end(), [](const auto& B) { return B->Visible(); }));
}

int TmzEditButtons::DefaultIndex() const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->Default()) return int(i);
  return -1;
}

void TmzEditButtons::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzEditButtons*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  {
    // The counters nest: this raises FUpdating from 0 to 1, each button's Assign goes to 2 and
    // back, and its closing Changed sees 1 and stays silent. Three copied buttons thus give one
    // report.
    const TScopedValue<int> updating(FUpdating, FUpdating + 1);
    FItems.clear();
    for (const auto& button : source->FItems) {
      FItems.push_back(MakeObject<TmzEditButton>(this));
      FItems.back()->Assign(*button);
    }
  }
  Changed();
}

// --- Defaults provider ---------------------------------------------------------------------------

TmzCustomEditDefaultValuesProvider::~TmzCustomEditDefaultValuesProvider() {
  EditDefaultValuesProviderReleased(this);
}

// AProvider is only compared, not called, because it may already be partly destroyed. Overrides of
// DefaultValuesProviderReleased must not create or destroy properties objects, since that would
// alter the vector being walked.
void EditDefaultValuesProviderReleased(ImzEditDefaultValuesProvider* AProvider) {
  for (TmzCustomEditProperties* properties : AllProperties())
    if (properties->FDefaultValuesProvider == AProvider) properties->DefaultValuesProviderReleased();
}

// --- TmzCustomEditProperties ---------------------------------------------------------------------

TmzCustomEditProperties::TmzCustomEditProperties(TPersistent* AOwner)
    : TmzInterfacedPersistent(AOwner),
      FButtons(MakeObject<TmzEditButtons>(this)),
      FFreeNotificator(MakeObject<TmzFreeNotificator>()) {
  AllProperties().push_back(this);
  FFreeNotificator->OnFreeNotification = [this](TObject*, TComponent* AComponent) { ComponentFreed(AComponent); };
  FAlignment.OnChanged = [this](TObject* ASender) { AlignmentChanged(ASender); };
  FButtons->OnChanged = [this](TObject* ASender) { ButtonsChanged(ASender); };
}

// Both calls are virtual and would reach only the base versions from the constructor. Until this
// has run FAssignedValues is null, so ReadOnly, SetReadOnly and CanModify must not be called
// earlier.
void TmzCustomEditProperties::AfterConstruction() {
  TmzInterfacedPersistent::AfterConstruction();
  FAssignedValues = CreateAssignedValues();
  FUseLeftAlignmentOnEditing = DefaultUseLeftAlignmentOnEditing();
}

std::unique_ptr<TmzCustomEditPropertiesValues> TmzCustomEditProperties::CreateAssignedValues() {
  return MakeObject<TmzCustomEditPropertiesValues>(this);
}

TmzCustomEditProperties::~TmzCustomEditProperties() {
  // Leaves the registry first, so that a provider released later cannot reach a dead object. The
  // handlers below capture this and are cut before the members holding them are destroyed.
  std::erase(AllProperties(), this);
  FDefaultValuesProvider = nullptr;
  FFreeNotificator->OnFreeNotification = nullptr;
  FButtons->OnChanged = nullptr;
  FAlignment.OnChanged = nullptr;
}

// This is the live registry, not a snapshot: creating or destroying properties while iterating
// over it invalidates the iteration.
const std::vector<TmzCustomEditProperties*>& TmzCustomEditProperties::AllEditProperties() {
  return AllProperties();
}

void TmzCustomEditProperties::SetAutoSelect(bool AValue) {
  if (FAutoSelect == AValue) return;
  FAutoSelect = AValue;
  Changed();
}

void TmzCustomEditProperties::SetButtonsViewStyle(int AValue) {
  if (FButtonsViewStyle == AValue) return;
  FButtonsViewStyle = AValue;
  Changed();
}

void TmzCustomEditProperties::SetTransparent(bool AValue) {
  if (FTransparent == AValue) return;
  FTransparent = AValue;
  Changed();
}

void TmzCustomEditProperties::SetUseLeftAlignmentOnEditing(bool AValue) {
  if (FUseLeftAlignmentOnEditing == AValue) return;
  FUseLeftAlignmentOnEditing = AValue;
  Changed();
}

// An assigned false wins over a provider that says read-only; the provider is asked only when
// nothing is assigned.
bool TmzCustomEditProperties::ReadOnly() const {
  if (FAssignedValues->ReadOnly()) return FReadOnlyValue;
  return FDefaultValuesProvider && FDefaultValuesProvider->IsReadOnlyData();
}

void TmzCustomEditProperties::SetReadOnly(bool AValue) {
  if (FAssignedValues->ReadOnly() && FReadOnlyValue == AValue) return;
  FReadOnlyValue = AValue;
  // Marking it assigned reports the change itself; one report is enough.
  UpdateLocked(*this, [&] {
    FAssignedValues->SetReadOnly(true);
    // Needed when the flag was already on and only the value differs: SetReadOnly(true) on the
    // flags then returns early without a report.
    Changed();
  });
}

bool TmzCustomEditProperties::CanModify() const {
  // An explicit false also overrides the provider's AllowsModification and CanEnterEditMode, which
  // would otherwise be asked below.
  if (FAssignedValues->ReadOnly() && !FReadOnlyValue) return true;
  if (ReadOnly()) return false;
  if (!FDefaultValuesProvider) return true;
  return FDefaultValuesProvider->AllowsModification() && FDefaultValuesProvider->CanEnterEditMode();
}

// FAlignment is a working copy and FStoredAlignment holds the real state. The same object is
// returned each time, so a reference kept from an earlier call shows the values refreshed by a
// later one.
TmzEditAlignment& TmzCustomEditProperties::Alignment() {
  FAlignment.OnChanged = nullptr;
  FAlignment.FHorz = FStoredAlignment.FHorz;
  FAlignment.FVert = FStoredAlignment.FVert;
  FAlignment.FIsHorzAssigned = FStoredAlignment.FIsHorzAssigned;
  // The assigned flag stays false, so a shown default is not mistaken for a choice; SetHorz with
  // that same value still marks it assigned.
  if (!FStoredAlignment.IsHorzAssigned()) FAlignment.FHorz = DefaultHorzAlignment();
  FAlignment.OnChanged = [this](TObject* ASender) { AlignmentChanged(ASender); };
  return FAlignment;
}

// Takes back the whole working copy. If a provider supplied right alignment and only Vert was
// changed, right is stored too, but with the flag off, so the provider's current answer still
// replaces it on the next read.
void TmzCustomEditProperties::AlignmentChanged(TObject*) {
  FStoredAlignment.FHorz = FAlignment.FHorz;
  FStoredAlignment.FVert = FAlignment.FVert;
  FStoredAlignment.FIsHorzAssigned = FAlignment.FIsHorzAssigned;
  Changed();
}

void TmzCustomEditProperties::ApplyAlignment(const TmzEditAlignment& AAlignment) {
  FStoredAlignment.FHorz = AAlignment.FHorz;
  FStoredAlignment.FVert = AAlignment.FVert;
  FStoredAlignment.FIsHorzAssigned = AAlignment.FIsHorzAssigned;
  Changed();
}

TAlignment TmzCustomEditProperties::DefaultHorzAlignment() const {
  return FDefaultValuesProvider ? FDefaultValuesProvider->DefaultAlignmentOfData() : FStoredAlignment.Horz();
}

// There is no test for an unchanged provider, so the assignment hook runs on every call, after any
// report.
void TmzCustomEditProperties::SetDefaultValuesProvider(ImzEditDefaultValuesProvider* AValue) {
  FDefaultValuesProvider = AValue;
  // Only an editor hears of it: hosts such as a repository item set it on every use.
  if (dynamic_cast<TmzCustomEdit*>(GetOwner())) Changed();
  DefaultValuesProviderAssigned();
}

// Calls nest. The outermost one forgets earlier pending changes, so the matching EndUpdate reports
// just what happened inside the update.
void TmzCustomEditProperties::BeginUpdate() {
  if (FUpdateCount == 0) FChangePending = false;
  ++FUpdateCount;
}

void TmzCustomEditProperties::EndUpdate(bool ANotify) {
  if (FUpdateCount == 0) return;
  // With two open updates the count goes 2, 1, 0 and only the last step can report. ANotify counts
  // at that step alone; when it is false, the change stays marked pending.
  if (--FUpdateCount == 0 && ANotify && FChangePending) Changed();
}

bool TmzCustomEditProperties::OwnerIsDestroying() const {
  const auto* owner = dynamic_cast<const TComponent*>(GetOwner());
  return owner && owner->IsDestroying();
}

void TmzCustomEditProperties::Changed() {
  // Turning ChangedLocked off later sends nothing by itself; the pending mark merely waits for a
  // later Changed.
  if (FChangedLocked || FUpdateCount > 0 || OwnerIsDestroying()) {
    FChangePending = true;
    return;
  }
  // Cleared before the handler runs, so a change that the handler makes and leaves pending is not
  // wiped out afterwards.
  FChangePending = false;
  CallEvent(OnPropertiesChanged, this);
}

void TmzCustomEditProperties::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzCustomEditProperties*>(&ASource);
  if (!source) {
    TmzInterfacedPersistent::Assign(ASource);
    return;
  }
  // Setters that report run inside one update and lead to at most one report. Settings whose
  // setters report nothing are copied straight into their fields.
  UpdateLocked(*this, [&] {
    SetAutoSelect(source->FAutoSelect);
    FButtons->Assign(*source->FButtons);
    SetButtonsViewStyle(source->FButtonsViewStyle);
    FBeepOnError = source->FBeepOnError;
    FClearKey = source->FClearKey;
    FClickKey = source->FClickKey;
    SetUseLeftAlignmentOnEditing(source->FUseLeftAlignmentOnEditing);
    SetDefaultValuesProvider(source->FDefaultValuesProvider);
    TmzEditAlignment alignment(nullptr);
    // An unassigned source passes on the alignment it currently shows, with the flag off. If its
    // provider says right, this object stores right as a fallback for when it has no provider of
    // its own.
    alignment.FHorz = source->FStoredAlignment.IsHorzAssigned() ? source->FStoredAlignment.Horz()
                                                                : source->DefaultHorzAlignment();
    alignment.FVert = source->FStoredAlignment.Vert();
    alignment.FIsHorzAssigned = source->FStoredAlignment.IsHorzAssigned();
    ApplyAlignment(alignment);
    // The flag is cleared first so that an unassigned source leaves this object unassigned as
    // well; an assigned one, even with the value false, sets it again on the next line.
    FAssignedValues->SetReadOnly(false);
    if (source->FAssignedValues->ReadOnly()) SetReadOnly(source->FReadOnlyValue);
    FImmediatePost = source->FImmediatePost;
    SetTransparent(source->FTransparent);
    FUseMouseWheel = source->FUseMouseWheel;
    FValidateOnEnter = source->FValidateOnEnter;
    // OnPropertiesChanged is not copied, as it links this object to its own owner.
    OnButtonClick = source->OnButtonClick;
    OnChange = source->OnChange;
    OnEditValueChanged = source->OnEditValueChanged;
    OnValidate = source->OnValidate;
  });
}

void TmzCustomEditProperties::GetValidationErrorText(TmzEditValidationErrorKind, std::string& AText) const {
  AText = "Invalid input value. Use escape key to abandon changes";
}

bool TmzCustomEditProperties::UsesDisplayFormat(bool AEditing) const {
  if (AEditing) return false;
  const TmzEditDisplayFormatOptions options = DisplayFormatOptions();
  // The provider is asked with true unless dfoNoCurrencyValue is set, then with false.
  return options.Contains(dfoSupports) && FDefaultValuesProvider &&
         FDefaultValuesProvider->HasDisplayFormat(!options.Contains(dfoNoCurrencyValue));
}

bool TmzCustomEditProperties::UsesDataFormatting() const {
  const TmzEditDisplayFormatOptions options = DisplayFormatOptions();
  // Passes only for a class that uses the data format for display but not for editing; answering
  // true to both fails at the first UsesDataFormat test.
  return options.Contains(dfoSupports) && !UsesDataFormat(true) && UsesDataFormat(false) &&
         FDefaultValuesProvider && FDefaultValuesProvider->HasDisplayFormat(!options.Contains(dfoNoCurrencyValue));
}

TmzEditSupportedOperations TmzCustomEditProperties::SupportedOperations() const {
  // Count includes hidden buttons, so one invisible button is enough for hot tracking.
  return FButtons->Count() > 0 ? TmzEditSupportedOperations{esoSupportsHotTrack} : TmzEditSupportedOperations{};
}

// Compares the texts shown, so different values that are displayed alike count as equal. With the
// base's empty text any two values are equal until a descendant overrides DisplayTextOfValue.
bool TmzCustomEditProperties::AreDisplayValuesEqual(const TVariant& A, const TVariant& B) const {
  TVariant a, b;
  MakeDisplayValue(A, a, false);
  MakeDisplayValue(B, b, false);
  return DisplayTextOfValue(a, false) == DisplayTextOfValue(b, false);
}

std::u16string TmzCustomEditProperties::DisplayTextOfValue(const TVariant&, bool) const { return {}; }

bool TmzCustomEditProperties::IsEditValueValid(TVariant&, bool) const { return true; }

void TmzCustomEditProperties::MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool) const {
  ADisplayValue = AEditValue;
}

void TmzCustomEditProperties::ValidateDisplayValue(TVariant& ADisplayValue, std::string& AErrorText, bool& AError,
                                                   TObject* AEdit, TmzCustomEditProperties* AEditOwnProperties) {
  if (AErrorText.empty()) GetValidationErrorText(evekDefault, AErrorText);
  // The editor's own properties are asked first, then these (a repository item's), each once.
  TmzCustomEditProperties* own = AEditOwnProperties ? AEditOwnProperties : this;
  // Both handlers are copied before either runs, so the first may replace or clear OnValidate
  // without affecting this pass. The second sees the value, text and error flag as the first left
  // them.
  const TmzEditValidateEvent ownHandler = own->OnValidate, activeHandler = OnValidate;
  if (ownHandler) ownHandler(AEdit, ADisplayValue, AErrorText, AError);
  if (own != this && activeHandler) activeHandler(AEdit, ADisplayValue, AErrorText, AError);
}

// Returns Horz and the flags to their inherited state with at most one report, and none if nothing
// was assigned. Vert has no assigned flag and keeps its value.
void TmzCustomEditProperties::ResetAssignedValues() {
  UpdateLocked(*this, [&] {
    // The stored alignment reports to no one: forgetting an assigned Horz is a change of its own.
    if (FStoredAlignment.IsHorzAssigned()) {
      FStoredAlignment.Reset();
      Changed();
    }
    FAssignedValues->RestoreDefaults();
  });
}
