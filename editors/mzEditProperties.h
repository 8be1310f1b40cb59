#pragma once
// Editor properties: the settings object that says how a value is turned into a display text,
// validated, aligned and drawn, and which buttons the editor carries. One properties object serves
// a stand-alone editor, the grid (which paints values through view data made by the properties and
// borrows one hidden in-place editor per properties class), and repository items shared by many
// grid items.
//
// Flow: a setter stores its value and calls Changed; Changed tells the owner through
// OnPropertiesChanged unless ChangedLocked is on, an update is open (then the change is kept pending
// and reported once by the outermost EndUpdate) or the owner is being destroyed.
//
// Parts made by class hooks: AssignedValues (CreateAssignedValues) in AfterConstruction. Create
// properties with MakeObject<T>(owner).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/mzClasses.h"
#include "platform/base/Alignment.h"
#include "platform/base/Set.h"
#include "platform/base/Variant.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keys.h"

class TField;
class TmzCanvas;
class TmzCustomEditProperties;
class TmzCustomEdit;
class TmzCustomEditStyle;
class TmzCustomEditViewData;
class TmzCustomEditViewInfo;
class TmzEditButtons;

// --- Alignment -------------------------------------------------------------------------------------

enum TmzEditVertAlignment { taTopJustify, taBottomJustify, taVCenter };

class TmzEditAlignment : public TPersistent {
public:
  explicit TmzEditAlignment(TPersistent* AOwner) : FOwner(AOwner) {}

  // Left by default; writing marks it assigned (a write of the assigned value does nothing).
  TAlignment Horz() const { return FHorz; }
  void SetHorz(TAlignment AValue);
  bool IsHorzAssigned() const { return FIsHorzAssigned; }
  TmzEditVertAlignment Vert() const { return FVert; }
  void SetVert(TmzEditVertAlignment AValue);
  bool IsHorzStored() const { return FIsHorzAssigned; }
  bool IsVertStored() const { return FVert != taTopJustify; }
  // Forgets the assignment of Horz.
  void Reset();
  // Copies both values and the assigned flag.
  void Assign(const TPersistent& ASource) override;

  TPersistent* Owner() const { return FOwner; }
  TNotifyEvent OnChanged;

private:
  friend class TmzCustomEditProperties;
  void DoChanged() { CallEvent(OnChanged, this); }
  TPersistent* FOwner;
  TAlignment FHorz = taLeftJustify;
  TmzEditVertAlignment FVert = taTopJustify;
  bool FIsHorzAssigned = false;
};

// --- Assigned values -------------------------------------------------------------------------------

// Which inherited values are set explicitly; descendants add flags for their own values.
class TmzCustomEditPropertiesValues : public TPersistent {
public:
  explicit TmzCustomEditPropertiesValues(TmzCustomEditProperties* AOwner) : FOwner(AOwner) {}
  TmzCustomEditProperties* Owner() const { return FOwner; }

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue);

  void Assign(const TPersistent& ASource) override;
  // Clears every flag.
  virtual void RestoreDefaults();

protected:
  // A flag changed: tells the owner.
  void Changed();

private:
  TmzCustomEditProperties* FOwner;
  bool FReadOnly = false;
};

// --- Buttons ---------------------------------------------------------------------------------------

enum TmzEditButtonKind { bkEllipsis, bkDown, bkGlyph, bkText };

class TmzEditButton : public TPersistent {
public:
  explicit TmzEditButton(TmzEditButtons* ACollection) : FCollection(ACollection) {}

  TmzEditButtons* Collection() const { return FCollection; }
  int Index() const;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  // The caption as drawn: one "&" of a "&&" pair dropped, others mark the accelerator.
  std::string VisibleCaption() const;
  // Setting it true clears it on every other button.
  bool Default() const { return FDefault; }
  void SetDefault(bool AValue);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue);
  // Created on first use; a change of its pixels marks the button changed.
  TBitmap& Glyph();
  bool HasGlyph() const { return FGlyph && !FGlyph->Empty(); }
  TmzEditButtonKind Kind() const { return FKind; }
  void SetKind(TmzEditButtonKind AValue);
  bool LeftAlignment() const { return FLeftAlignment; }
  void SetLeftAlignment(bool AValue);
  bool Stretchable() const { return FStretchable; }
  void SetStretchable(bool AValue);
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);
  // 0: automatic; a negative width is kept as it is.
  int Width() const { return FWidth; }
  void SetWidth(int AValue);
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor AValue);

  void Assign(const TPersistent& ASource) override;

private:
  friend class TmzEditButtons;
  template <class T>
  void Set(T& AField, const T& AValue);
  void Changed();

  TmzEditButtons* FCollection;
  std::string FCaption;
  bool FDefault = false;
  bool FEnabled = true;
  std::unique_ptr<TBitmap> FGlyph;
  TmzEditButtonKind FKind = bkDown;
  bool FLeftAlignment = false;
  bool FStretchable = true;
  bool FVisible = true;
  int FWidth = 0;
  TColor FTextColor = clBtnText;
};

// The buttons of an editor, owned by its properties. Any change of a button (or of the list) calls
// OnChanged once.
class TmzEditButtons : public TPersistent {
public:
  explicit TmzEditButtons(TPersistent* AOwner) : FOwner(AOwner) {}

  int Count() const { return int(FItems.size()); }
  TmzEditButton& Items(int AIndex) const { return *FItems.at(size_t(AIndex)); }
  TmzEditButton& Add();
  void Delete(int AIndex);
  void Clear();
  int VisibleCount() const;
  // The first button marked Default, or -1.
  int DefaultIndex() const;
  // Same count and settings, item by item.
  void Assign(const TPersistent& ASource) override;
  TPersistent* Owner() const { return FOwner; }

  TNotifyEvent OnChanged;

private:
  friend class TmzEditButton;
  void Changed();
  TPersistent* FOwner;
  std::vector<std::unique_ptr<TmzEditButton>> FItems;
  int FUpdating = 0;
};

// --- Defaults provider -----------------------------------------------------------------------------

// The source of data-derived defaults (a dataset field's alignment, read-only state, formats...).
class ImzEditDefaultValuesProvider {
public:
  virtual ~ImzEditDefaultValuesProvider() = default;
  virtual bool CanEnterEditMode() const = 0;
  virtual TAlignment DefaultAlignmentOfData() const = 0;
  virtual int DefaultBlobKindOfData() const = 0;
  virtual bool AllowsModification() const = 0;
  virtual std::string DisplayFormatOfData() const = 0;
  virtual std::string EditFormatOfData() const = 0;
  virtual std::string EditMaskOfData() const = 0;
  virtual bool IsFloatData() const = 0;
  virtual int MaxLengthOfData() const = 0;
  virtual double MaxValueOfData() const = 0;
  virtual double MinValueOfData() const = 0;
  virtual int PrecisionOfData() const = 0;
  virtual bool IsReadOnlyData() const = 0;
  virtual bool IsRequiredData() const = 0;
  virtual TObject* ProviderObject() = 0;
  virtual bool IsBlobData() const = 0;
  virtual bool IsCurrencyData() const = 0;
  virtual bool HasData() const = 0;
  virtual bool IsStoredData() const = 0;
  virtual bool HasDisplayFormat(bool AForEditing) const = 0;
  virtual bool HasGetTextHandler() const = 0;
  virtual bool HasSetTextHandler() const = 0;
  virtual bool AcceptsChar(char16_t AChar) const = 0;
  // The dataset field the edited value comes from; null when the data is no dataset field.
  virtual TField* DataField() const { return nullptr; }
};

// The plain provider: data is always there, nothing is restricted. Telling the properties that
// use it when it goes away is its destructor's job.
class TmzCustomEditDefaultValuesProvider : public TmzInterfacedPersistent, public ImzEditDefaultValuesProvider {
public:
  explicit TmzCustomEditDefaultValuesProvider(TPersistent* AOwner) : TmzInterfacedPersistent(AOwner) {}
  ~TmzCustomEditDefaultValuesProvider() override;

  bool CanEnterEditMode() const override { return true; }
  TAlignment DefaultAlignmentOfData() const override { return taLeftJustify; }
  int DefaultBlobKindOfData() const override { return 3; }
  bool AllowsModification() const override { return true; }
  std::string DisplayFormatOfData() const override { return {}; }
  std::string EditFormatOfData() const override { return {}; }
  std::string EditMaskOfData() const override { return {}; }
  bool IsFloatData() const override { return false; }
  int MaxLengthOfData() const override { return 0; }
  double MaxValueOfData() const override { return 0.0; }
  double MinValueOfData() const override { return 0.0; }
  int PrecisionOfData() const override { return 15; }
  bool IsReadOnlyData() const override { return false; }
  bool IsRequiredData() const override { return false; }
  TObject* ProviderObject() override { return this; }
  bool IsBlobData() const override { return false; }
  bool IsCurrencyData() const override { return false; }
  bool HasData() const override { return true; }
  bool IsStoredData() const override { return false; }
  bool HasDisplayFormat(bool) const override { return false; }
  bool HasGetTextHandler() const override { return false; }
  bool HasSetTextHandler() const override { return false; }
  bool AcceptsChar(char16_t) const override { return true; }
};

// Every provider that goes away calls this: each live properties object using it forgets it.
void EditDefaultValuesProviderReleased(ImzEditDefaultValuesProvider* AProvider);

// --- Properties ------------------------------------------------------------------------------------

// What an editor of a properties class can do; a 16-bit set.
enum TmzEditSupportedOperation {
  esoAlwaysHotTracked,  // the painted value reacts to the mouse without an editor
  esoSupportsAutoHeight,
  esoSupportsEditing,
  esoSupportsFiltering,
  esoSupportsHorzAlignment,
  esoSupportsHotTrack,
  esoSupportsIncSearch,
  esoCheckBoxBit7,     // set by the check box; hosts give it its meaning
  esoSupportsSorting,  // grouping too
  esoSupportsSortingByDisplayText,
  esoCheckBoxBit10,  // set by the check box; hosts give it its meaning
};
using TmzEditSupportedOperations = TSet<TmzEditSupportedOperation>;

// Bits of DisplayFormatOptions.
enum TmzEditDisplayFormatOption { dfoSupports, dfoNoCurrencyValue };
using TmzEditDisplayFormatOptions = TSet<TmzEditDisplayFormatOption>;

enum TmzEditValidationErrorKind { evekDefault = 0, evekOutOfBounds = 1 };

using TmzEditButtonClickEvent = TEvent<int /*AButtonIndex*/>;
using TmzEditClosePopupEvent = TEvent<int /*AReason*/>;
using TmzEditValidateEvent = TEvent<TVariant& /*ADisplayValue*/, std::string& /*AErrorText*/, bool& /*AError*/>;

inline constexpr TShortCut mzDefaultClickKey = 0x400D;  // Ctrl+Enter

class TmzCustomEditProperties : public TmzInterfacedPersistent {
public:
  // AOwner (an editor, a repository item, a grid item) is not owned. Create with MakeObject.
  explicit TmzCustomEditProperties(TPersistent* AOwner);
  ~TmzCustomEditProperties() override;
  void AfterConstruction() override;

  // --- Settings ---
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool AValue);
  bool BeepOnError() const { return FBeepOnError; }
  void SetBeepOnError(bool AValue) { FBeepOnError = AValue; }
  TmzEditButtons& Buttons() const { return *FButtons; }
  void SetButtons(const TmzEditButtons& AValue) { FButtons->Assign(AValue); }
  // 0 normal; 2: a stand-alone editor's width follows its buttons.
  int ButtonsViewStyle() const { return FButtonsViewStyle; }
  void SetButtonsViewStyle(int AValue);
  TShortCut ClearKey() const { return FClearKey; }
  void SetClearKey(TShortCut AValue) { FClearKey = AValue; }
  TShortCut ClickKey() const { return FClickKey; }
  void SetClickKey(TShortCut AValue) { FClickKey = AValue; }
  bool ImmediatePost() const { return FImmediatePost; }
  void SetImmediatePost(bool AValue) { FImmediatePost = AValue; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValue);
  bool UseLeftAlignmentOnEditing() const { return FUseLeftAlignmentOnEditing; }
  void SetUseLeftAlignmentOnEditing(bool AValue);
  bool IsUseLeftAlignmentOnEditingStored() const {
    return FUseLeftAlignmentOnEditing != DefaultUseLeftAlignmentOnEditing();
  }
  bool UseMouseWheel() const { return FUseMouseWheel; }
  void SetUseMouseWheel(bool AValue) { FUseMouseWheel = AValue; }
  bool ValidateOnEnter() const { return FValidateOnEnter; }
  void SetValidateOnEnter(bool AValue) { FValidateOnEnter = AValue; }

  // The own value when assigned, else the provider's read-only state, else false.
  bool ReadOnly() const;
  void SetReadOnly(bool AValue);
  bool IsReadOnlyStored() const { return FAssignedValues->ReadOnly(); }
  // ReadOnly assigned false: true; ReadOnly (own or the provider's) true: false; otherwise the
  // provider's AllowsModification and CanEnterEditMode, or true without a provider.
  bool CanModify() const;

  // Rebuilt on every read from the stored alignment; unless Horz is assigned, Horz shows
  // DefaultHorzAlignment (a data field's alignment). Changes made to it are stored.
  TmzEditAlignment& Alignment();
  void SetAlignment(const TmzEditAlignment& AValue) { ApplyAlignment(AValue); }
  bool IsAlignmentStored() const { return FStoredAlignment.IsHorzStored() || FStoredAlignment.IsVertStored(); }
  const TmzEditAlignment& StoredAlignment() const { return FStoredAlignment; }

  TmzCustomEditPropertiesValues& AssignedValues() const { return *FAssignedValues; }
  void SetAssignedValues(const TmzCustomEditPropertiesValues& AValue) { FAssignedValues->Assign(AValue); }

  // Not owned; cleared when the provider goes away.
  ImzEditDefaultValuesProvider* DefaultValuesProvider() const { return FDefaultValuesProvider; }
  void SetDefaultValuesProvider(ImzEditDefaultValuesProvider* AValue);

  // --- Change notification ---
  void BeginUpdate();
  void EndUpdate(bool ANotify = true);
  bool ChangedLocked() const { return FChangedLocked; }
  void SetChangedLocked(bool AValue) { FChangedLocked = AValue; }
  bool IsChangePending() const { return FChangePending; }
  virtual void Changed();

  // From other editor properties: every setting and the callbacks, in one update.
  void Assign(const TPersistent& ASource) override;

  // --- Class-level answers ---
  virtual bool CanValidate() const { return false; }
  virtual bool DefaultUseLeftAlignmentOnEditing() const { return true; }
  virtual TAlignment DefaultHorzAlignment() const;
  virtual TmzEditDisplayFormatOptions DisplayFormatOptions() const { return {}; }
  virtual void GetValidationErrorText(TmzEditValidationErrorKind AKind, std::string& AText) const;
  virtual bool UsesDisplayFormat(bool AEditing) const;
  // Whether the data's display format applies (see UsesDisplayFormat): never with the base answers.
  bool UsesDataFormatting() const;
  virtual bool UsesDataFormat(bool /*AEditing*/) const { return false; }
  virtual bool ReportsChangeOnly() const { return false; }
  virtual bool ShowsFocusState() const { return true; }
  virtual bool WantsTabKey() const { return false; }
  // False: Enter is the host's (a grid closes the editor); True: it makes a new line, and the host
  // closes the editor with Ctrl+Enter instead.
  virtual bool WantsReturnKey() const { return false; }
  virtual bool ComparesEditValues() const { return false; }
  virtual TmzEditSupportedOperations SupportedOperations() const;
  virtual bool IsEditStartChar(char16_t /*AChar*/) const { return false; }
  virtual bool CanRestoreEditValue() const { return false; }

  // --- Values ---
  virtual bool AreDisplayValuesEqual(const TVariant& A, const TVariant& B) const;
  // Empty here; descendants: the text shown for AValue.
  virtual std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const;
  virtual bool IsEditValueValid(TVariant& AValue, bool AEditing) const;
  virtual void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const;
  // Fills in the default error text unless one is given, then runs OnValidate of the editor's own
  // properties (AEditOwnProperties; null: these) and, when they differ, of these, in that order.
  virtual void ValidateDisplayValue(TVariant& ADisplayValue, std::string& AErrorText, bool& AError, TObject* AEdit,
                                    TmzCustomEditProperties* AEditOwnProperties = nullptr);
  virtual void ResetAssignedValues();
  // Takes per-record settings from AProperties; nothing here.
  virtual void SyncFromProperties(TmzCustomEditProperties* /*AProperties*/) {}

  // --- Parts made per use ---
  // A new object of the same class without an owner (BlankCopyOf).
  virtual std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const = 0;
  // The editor control of these properties, made through TComponent::Create (owned by AOwner, or by
  // the caller without one). In-place editors start hidden.
  virtual TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const;
  // The view data class hook: paints values of these properties in AStyle (not owned; both must
  // outlive the view data).
  virtual std::unique_ptr<TmzCustomEditViewData> CreateViewData(TmzCustomEditStyle* AStyle, bool AIsInplace,
                                                                bool APreviewMode = false);
  // The view info class hook: what CreateViewData's object lays out.
  virtual std::unique_ptr<TmzCustomEditViewInfo> CreateViewInfo() const;
  // Paints AValue into ABounds in one go: view data and view info made, laid out, painted, freed.
  void PaintValue(TmzCanvas& ACanvas, TmzCustomEditStyle* AStyle, const TRect& ABounds, const TVariant& AValue,
                  bool AIsInplace);

  // --- Events ---
  TmzEditButtonClickEvent OnButtonClick;
  TNotifyEvent OnChange;
  TmzEditClosePopupEvent OnClosePopup;
  TNotifyEvent OnEditValueChanged;
  TmzEditValidateEvent OnValidate;
  // Tells the owner that settings changed.
  TNotifyEvent OnPropertiesChanged;

  // Every live properties object, in creation order.
  static const std::vector<TmzCustomEditProperties*>& AllEditProperties();

protected:
  // The class hook for AssignedValues.
  virtual std::unique_ptr<TmzCustomEditPropertiesValues> CreateAssignedValues();
  virtual void AlignmentChanged(TObject* ASender);
  virtual void ApplyAlignment(const TmzEditAlignment& AAlignment);
  virtual void ButtonsChanged(TObject*) { Changed(); }
  virtual void DefaultValuesProviderReleased() { FDefaultValuesProvider = nullptr; }
  // SetDefaultValuesProvider stored a provider (hosts set it again on every use); nothing here.
  virtual void DefaultValuesProviderAssigned() {}
  // A component watched through the free notificator is being freed; nothing here.
  virtual void ComponentFreed(TComponent* /*AComponent*/) {}
  TmzFreeNotificator& FreeNotificator() const { return *FFreeNotificator; }

private:
  friend void EditDefaultValuesProviderReleased(ImzEditDefaultValuesProvider* AProvider);
  bool OwnerIsDestroying() const;

  bool FAutoSelect = true;
  bool FBeepOnError = false;
  std::unique_ptr<TmzEditButtons> FButtons;
  int FButtonsViewStyle = 0;
  bool FChangePending = false;
  TShortCut FClearKey = 0;
  TShortCut FClickKey = mzDefaultClickKey;
  std::unique_ptr<TmzFreeNotificator> FFreeNotificator;
  bool FImmediatePost = false;
  TmzEditAlignment FStoredAlignment{this};
  bool FReadOnlyValue = false;
  bool FTransparent = false;
  int FUpdateCount = 0;
  bool FUseLeftAlignmentOnEditing = true;
  bool FUseMouseWheel = true;
  bool FValidateOnEnter = false;
  TmzEditAlignment FAlignment{this};
  std::unique_ptr<TmzCustomEditPropertiesValues> FAssignedValues;
  bool FChangedLocked = false;
  ImzEditDefaultValuesProvider* FDefaultValuesProvider = nullptr;  // not owned
};

// Properties classes answer CreateBlankCopy with this.
template <class T>
std::unique_ptr<TmzCustomEditProperties> BlankCopyOf(const T&) {
  return MakeObject<T>(nullptr);
}
