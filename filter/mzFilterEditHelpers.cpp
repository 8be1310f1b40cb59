/*
 * Sets up the editors in which filter values are entered, through helpers picked by the class of
 * an item's edit properties. The controller finds the helper; the helper creates an editor,
 * carries the source settings over in a form fit for filtering, tells which operators make sense,
 * and writes, reads and checks the value. Derived helpers override single steps and often call the
 * inherited one for the rest. Each helper is one shared constant instance, so what differs between
 * calls comes in as arguments.
 */
#include "filter/mzFilterEditHelpers.h"

#include <algorithm>

#include "editors/mzCheckBox.h"
#include "editors/mzComboBox.h"
#include "editors/mzDateEdit.h"
#include "editors/mzEdit.h"
#include "editors/mzImageComboBox.h"
#include "editors/mzLookupComboBox.h"
#include "editors/mzMaskEdit.h"
#include "editors/mzMemo.h"
#include "editors/mzOtherEditProperties.h"
#include "editors/mzSpinEdit.h"
#include "editors/mzTextEdit.h"
#include "platform/base/DateUtils.h"
#include "platform/base/FormatSettings.h"

namespace {
// A missing value type counts as text, so like and not like stay on offer for items of unknown
// type.
bool IsTextValueType(TmzValueTypeClass AValueType) { return !AValueType || AValueType->IsTextType(); }

// Equal to greater-or-equal and the blank tests.
const TmzFilterDialogOperators GComparisons{fdoEqual,   fdoNotEqual,     fdoLess,   fdoLessEqual,
                                            fdoGreater, fdoGreaterEqual, fdoBlanks, fdoNonBlanks};
// Added just for callers that ask for the extended set, since these operators work on a pair or a
// list of values instead of a single one.
const TmzFilterDialogOperators GBetweenAndIn{fdoBetween, fdoNotBetween, fdoInList, fdoNotInList};
const TmzFilterDialogOperators GEqualities{fdoEqual, fdoNotEqual, fdoBlanks, fdoNonBlanks};

// Relies on the date operators forming one unbroken run at the end of the enum: 15 to 36, 22 in
// all. A date operator placed outside that run would be left out.
TmzFilterDialogOperators DateRanges() {
  TmzFilterDialogOperators result;
  for (int op = fdoYesterday; op <= fdoInFuture; ++op) result.Include(TmzFilterDialogOperator(op));
  return result;
}
}  // namespace

// --- Base ------------------------------------------------------------------------------------------

void TmzCustomFilterEditHelper::ClearEditEvents(TmzCustomEditProperties& AProperties) const {
  // A handler left set here would also fire for the filter editor, where no item data is being
  // edited.
  AProperties.OnButtonClick = nullptr;
  AProperties.OnChange = nullptr;
  AProperties.OnClosePopup = nullptr;
  AProperties.OnEditValueChanged = nullptr;
  AProperties.OnValidate = nullptr;
}

// Changes the editor's own properties object; the source is only read.
void TmzCustomFilterEditHelper::PrepareFilterEdit(TmzCustomEdit& AEdit,
                                                  const TmzCustomEditProperties& ASourceProperties) const {
  PrepareFilterProperties(AEdit.Properties(), ASourceProperties, KeepsEditButtons());
}

TmzCustomEdit* TmzCustomFilterEditHelper::CreateFilterEdit(
    TComponent* AOwner, const TmzCustomEditProperties& ASourceProperties) const {
  // The sample serves just to create an editor of the right class and is destroyed on return; the
  // settings go into the editor's own properties afterwards. The class comes from the helper, not
  // from the source, which is how a check box item gets an image combo box.
  const std::unique_ptr<TmzCustomEditProperties> sample = FilterEditClass()->Create(nullptr);
  TmzCustomEdit* edit = sample->CreateEdit(AOwner, false);
  PrepareFilterEdit(*edit, ASourceProperties);
  return edit;
}

void TmzCustomFilterEditHelper::ReadFilterValue(TmzCustomEdit& AEdit, const TmzCustomEditProperties& AProperties,
                                                std::string& ADisplayText, TVariant& AValue) const {
  // The text is formatted by the properties passed in, so a caller can have the value shown as the
  // item shows it, whatever was changed in the editor.
  AValue = AEdit.EditValue();
  ADisplayText = Utf16ToUtf8(AProperties.DisplayTextOfValue(AValue, false));
}

TmzFilterDialogOperators TmzCustomFilterEditHelper::SupportedOperators(const TmzCustomEditProperties&,
                                                                       TmzValueTypeClass AValueType,
                                                                       bool AExtended) const {
  // Starts from 8 operators. A text type ends with 10, or 14 when AExtended is set; other types
  // end with 8 or 12.
  TmzFilterDialogOperators result = GComparisons;
  if (IsTextValueType(AValueType)) result += {fdoLike, fdoNotLike};
  if (AExtended) result += GBetweenAndIn;
  return result;
}

// Order matters here: the copy comes first because it would overwrite the adjustments that follow.
// Derived helpers rely on this too and make their own changes after calling this method.
void TmzCustomFilterEditHelper::PrepareFilterProperties(TmzCustomEditProperties& AProperties,
                                                        const TmzCustomEditProperties& ASource,
                                                        bool AKeepButtons) const {
  AProperties.BeginUpdate();
  // A helper that has filled the target itself passes it as the source as well, as the check box
  // helper does; there is then nothing to copy.
  if (&AProperties != &ASource) AProperties.Assign(ASource);
  AProperties.Alignment().SetHorz(taLeftJustify);
  AProperties.Alignment().SetVert(taTopJustify);
  AProperties.SetBeepOnError(false);
  if (!AKeepButtons) AProperties.Buttons().Clear();
  // The source may be read-only for its data, yet a filter value must still be enterable.
  AProperties.SetReadOnly(false);
  AProperties.SetValidateOnEnter(true);
  // The link to the provider is cut unless the helper declares that its editor cannot work without
  // it.
  if (!NeedsDefaultValuesProvider()) AProperties.SetDefaultValuesProvider(nullptr);
  ClearEditEvents(AProperties);
  AProperties.EndUpdate(false);
}

bool TmzCustomFilterEditHelper::AcceptsFilterValue(TmzValueTypeClass AValueType, const TVariant& AValue) const {
  // Without a value type there is nothing to check against, so any value passes.
  return !AValueType || AValueType->AcceptsVariant(AValue);
}

void TmzCustomFilterEditHelper::WriteFilterValue(TmzCustomEdit& AEdit, const TmzCustomEditProperties&,
                                                 const TVariant& AValue) const {
  AEdit.SetEditValue(AValue);
}

// --- Text ------------------------------------------------------------------------------------------

const TmzFilterTextEditHelper* TmzFilterTextEditHelper::Instance() {
  // Built on the first call and shared from then on. The registry keeps this pointer, so callers
  // must not delete it. The Instance methods of the other helpers work the same way.
  static const TmzFilterTextEditHelper instance;
  return &instance;
}

TmzEditPropertiesClass TmzFilterTextEditHelper::FilterEditClass() const {
  return EditPropertiesClassOf<TmzTextEditProperties>();
}

void TmzFilterTextEditHelper::PrepareFilterProperties(TmzCustomEditProperties& AProperties,
                                                      const TmzCustomEditProperties& ASource,
                                                      bool AKeepButtons) const {
  // The inherited step goes first, since its copy of the source could undo the two settings below.
  TmzCustomFilterEditHelper::PrepareFilterProperties(AProperties, ASource, AKeepButtons);
  AProperties.SetAutoSelect(true);
  // The setting exists only on text properties; a target of another kind, possible through a
  // derived helper, skips it.
  if (auto* text = dynamic_cast<TmzCustomTextEditProperties*>(&AProperties)) text->SetHideSelection(true);
}

TmzFilterDialogOperators TmzFilterTextEditHelper::SupportedOperators(const TmzCustomEditProperties& AProperties,
                                                                     TmzValueTypeClass AValueType,
                                                                     bool AExtended) const {
  return TmzCustomFilterEditHelper::SupportedOperators(AProperties, AValueType, AExtended);
}

// --- Mask ------------------------------------------------------------------------------------------

const TmzFilterMaskEditHelper* TmzFilterMaskEditHelper::Instance() {
  static const TmzFilterMaskEditHelper instance;
  return &instance;
}

TmzEditPropertiesClass TmzFilterMaskEditHelper::FilterEditClass() const {
  return EditPropertiesClassOf<TmzMaskEditProperties>();
}

TmzFilterDialogOperators TmzFilterMaskEditHelper::SupportedOperators(const TmzCustomEditProperties& AProperties,
                                                                     TmzValueTypeClass AValueType,
                                                                     bool AExtended) const {
  TmzFilterDialogOperators result =
      TmzFilterTextEditHelper::SupportedOperators(AProperties, AValueType, AExtended);
  // The mask is looked for in the properties passed in, not in an editor. A mask restricts what
  // can be typed, so a pattern with wildcards may not fit it; without a mask the inherited set
  // stays whole.
  if (auto* mask = dynamic_cast<const TmzCustomMaskEditProperties*>(&AProperties); mask && mask->IsMasked())
    result -= {fdoLike, fdoNotLike};
  return result;
}

// --- Numbers and spin ------------------------------------------------------------------------------

const TmzFilterNumberEditHelper* TmzFilterNumberEditHelper::Instance() {
  static const TmzFilterNumberEditHelper instance;
  return &instance;
}

TmzFilterDialogOperators TmzFilterNumberEditHelper::SupportedOperators(const TmzCustomEditProperties&,
                                                                       TmzValueTypeClass, bool AExtended) const {
  // Ignores the value type, unlike the base, which would add like and not like for a missing one.
  // The result is 8 operators, or 12 when AExtended is set.
  return AExtended ? GComparisons + GBetweenAndIn : GComparisons;
}

const TmzFilterSpinEditHelper* TmzFilterSpinEditHelper::Instance() {
  static const TmzFilterSpinEditHelper instance;
  return &instance;
}

TmzEditPropertiesClass TmzFilterSpinEditHelper::FilterEditClass() const {
  return EditPropertiesClassOf<TmzSpinEditProperties>();
}

// --- Combo box -------------------------------------------------------------------------------------

const TmzFilterComboBoxHelper* TmzFilterComboBoxHelper::Instance() {
  static const TmzFilterComboBoxHelper instance;
  return &instance;
}

TmzEditPropertiesClass TmzFilterComboBoxHelper::FilterEditClass() const {
  return EditPropertiesClassOf<TmzComboBoxProperties>();
}

// Overrules AKeepButtons, because the base step clears all buttons when it is false and the list
// could then not be opened by mouse.
void TmzFilterComboBoxHelper::PrepareFilterProperties(TmzCustomEditProperties& AProperties,
                                                      const TmzCustomEditProperties& ASource,
                                                      bool AKeepButtons) const {
  // The drop-down button is the editor itself: it stays.
  TmzFilterMaskEditHelper::PrepareFilterProperties(AProperties, ASource, true);
  (void)AKeepButtons;
}

// --- Date ------------------------------------------------------------------------------------------

const TmzFilterDateEditHelper* TmzFilterDateEditHelper::Instance() {
  static const TmzFilterDateEditHelper instance;
  return &instance;
}

TmzEditPropertiesClass TmzFilterDateEditHelper::FilterEditClass() const {
  return EditPropertiesClassOf<TmzDateEditProperties>();
}

void TmzFilterDateEditHelper::PrepareFilterProperties(TmzCustomEditProperties& AProperties,
                                                      const TmzCustomEditProperties& ASource,
                                                      bool AKeepButtons) const {
  TmzFilterMaskEditHelper::PrepareFilterProperties(AProperties, ASource, AKeepButtons);
}

TmzFilterDialogOperators TmzFilterDateEditHelper::SupportedOperators(const TmzCustomEditProperties&,
                                                                     TmzValueTypeClass, bool AExtended) const {
  // The date ranges come only with AExtended: 8 + 4 + 22 = 34 operators then, 8 otherwise. Like is
  // left out whatever the value type.
  return AExtended ? GComparisons + GBetweenAndIn + DateRanges() : GComparisons;
}

// Hands back either a date or Null, so callers don't receive raw text or a number as the value of
// a date condition.
void TmzFilterDateEditHelper::ReadFilterValue(TmzCustomEdit& AEdit, const TmzCustomEditProperties& AProperties,
                                              std::string& ADisplayText, TVariant& AValue) const {
  const TVariant value = AEdit.EditValue();
  AValue = TVariant::Null();
  if (value.VarType() == varDate) {
    AValue = value;
  } else if (value.IsString()) {
    // The editor may hold typed text instead of a date. Text that TryStrToDateTime refuses leaves
    // the value Null.
    TDateTime date{};
    if (TryStrToDateTime(value.AsString(), date)) AValue = TVariant::FromDate(date);
  }
  // Null bypasses the formatter and gives an empty text.
  ADisplayText = AValue.IsNull() ? std::string() : Utf16ToUtf8(AProperties.DisplayTextOfValue(AValue, false));
}

// --- Check box -------------------------------------------------------------------------------------

const TmzFilterCheckBoxHelper* TmzFilterCheckBoxHelper::Instance() {
  static const TmzFilterCheckBoxHelper instance;
  return &instance;
}

TmzEditPropertiesClass TmzFilterCheckBoxHelper::FilterEditClass() const {
  // A drop-down list stands in for the check box, so that both states can be picked as named
  // entries.
  return EditPropertiesClassOf<TmzImageComboBoxProperties>();
}

void TmzFilterCheckBoxHelper::PrepareFilterProperties(TmzCustomEditProperties& AProperties,
                                                      const TmzCustomEditProperties& ASource, bool) const {
  auto* list = dynamic_cast<TmzCustomImageComboBoxProperties*>(&AProperties);
  auto* check = dynamic_cast<const TmzCustomCheckBoxProperties*>(&ASource);
  // Without an image combo box as target and a check box as source there are no two values to
  // list, so the source is copied as for an ordinary combo box.
  if (!list || !check) {
    TmzFilterComboBoxHelper::PrepareFilterProperties(AProperties, ASource, true);
    return;
  }
  // Not a copy: the check box's values become the two entries of a fixed list.
  AProperties.BeginUpdate();
  // Entries left from an earlier preparation would otherwise appear beside the new ones.
  list->Items().Clear();
  // Checked comes first, then unchecked. Each entry pairs the underlying value with its text: if
  // checked is 1 and displayed as Yes, picking Yes yields 1.
  for (const auto& [value, text] : {std::pair(check->ValueChecked(), check->DisplayChecked()),
                                    std::pair(check->ValueUnchecked(), check->DisplayUnchecked())}) {
    TmzImageComboBoxItem& item = list->Items().Add();
    item.SetValue(value);
    item.SetDescription(Utf16ToUtf8(text));
  }
  list->SetImmediateDropDown(true);
  // Target and source are the same object on purpose: the base then skips its copy, which would
  // put the check box's settings over the list just built, and applies only the filter
  // adjustments.
  TmzFilterComboBoxHelper::PrepareFilterProperties(AProperties, AProperties, true);
  // Closes the outer update; the call above has opened and closed a nested one of its own.
  AProperties.EndUpdate(false);
}

TmzFilterDialogOperators TmzFilterCheckBoxHelper::SupportedOperators(const TmzCustomEditProperties&,
                                                                     TmzValueTypeClass, bool) const {
  // With two possible values, order and ranges add nothing, so the same four operators are offered
  // even when AExtended is set.
  return GEqualities;
}

// --- Image combo box -------------------------------------------------------------------------------

const TmzFilterImageComboBoxHelper* TmzFilterImageComboBoxHelper::Instance() {
  static const TmzFilterImageComboBoxHelper instance;
  return &instance;
}

TmzEditPropertiesClass TmzFilterImageComboBoxHelper::FilterEditClass() const {
  return EditPropertiesClassOf<TmzImageComboBoxProperties>();
}

void TmzFilterImageComboBoxHelper::PrepareFilterProperties(TmzCustomEditProperties& AProperties,
                                                           const TmzCustomEditProperties& ASource,
                                                           bool AKeepButtons) const {
  TmzFilterComboBoxHelper::PrepareFilterProperties(AProperties, ASource, AKeepButtons);
  // Set after the inherited step, whose copy could bring back the source's own setting.
  if (auto* list = dynamic_cast<TmzCustomPopupEditProperties*>(&AProperties)) list->SetImmediateDropDown(true);
}

TmzFilterDialogOperators TmzFilterImageComboBoxHelper::SupportedOperators(const TmzCustomEditProperties&,
                                                                          TmzValueTypeClass,
                                                                          bool AExtended) const {
  // Picked entries have no useful order, so less, greater and between are left out; AExtended adds
  // only the list tests, making 6 operators instead of 4.
  return AExtended ? GEqualities + TmzFilterDialogOperators{fdoInList, fdoNotInList} : GEqualities;
}

// --- Lookup combo box ------------------------------------------------------------------------------

const TmzFilterLookupComboBoxHelper* TmzFilterLookupComboBoxHelper::Instance() {
  static const TmzFilterLookupComboBoxHelper instance;
  return &instance;
}

TmzEditPropertiesClass TmzFilterLookupComboBoxHelper::FilterEditClass() const {
  return EditPropertiesClassOf<TmzLookupComboBoxProperties>();
}

TmzFilterDialogOperators TmzFilterLookupComboBoxHelper::SupportedOperators(const TmzCustomEditProperties&,
                                                                           TmzValueTypeClass, bool) const {
  // Stays at the four equality and blank tests; AExtended adds nothing here.
  return GEqualities;
}

// Skips the value type check of the base, so even a value that the item's type would refuse
// passes.
bool TmzFilterLookupComboBoxHelper::AcceptsFilterValue(TmzValueTypeClass, const TVariant&) const { return true; }

// --- Memo ------------------------------------------------------------------------------------------

const TmzFilterMemoHelper* TmzFilterMemoHelper::Instance() {
  static const TmzFilterMemoHelper instance;
  return &instance;
}

TmzFilterDialogOperators TmzFilterMemoHelper::SupportedOperators(const TmzCustomEditProperties&, TmzValueTypeClass,
                                                                 bool) const {
  // Memo text is matched by pattern or tested for blank. Equality and order are left out, and
  // neither the value type nor AExtended changes the set.
  return {fdoLike, fdoNotLike, fdoBlanks, fdoNonBlanks};
}

// --- Registry --------------------------------------------------------------------------------------

namespace {
// Whether ADescendant is AAncestor or derives from it.
bool InheritsFrom(TmzFilterPropertiesClass ADescendant, TmzFilterPropertiesClass AAncestor) {
  // Ancestry is tested on a live object: a throwaway instance of the descendant is created and the
  // ancestor asked whether it recognises it. Each call therefore costs one construction.
  const std::unique_ptr<TmzCustomEditProperties> sample = ADescendant->Class->Create(nullptr);
  return AAncestor->IsInstance(*sample);
}
}  // namespace

// Keeps the list ordered so that an ancestor stands before its descendants, which FindHelper
// depends on. With Base and Other registered, adding a class derived from Base gives Base,
// Derived, Other; adding an ancestor of Base later puts it in front of Base.
void TmzFilterEditsController::Register(TmzFilterPropertiesClass AClass, TmzFilterEditHelperClass AHelper) {
  for (auto& item : FItems)
    if (item.first == AClass) {
      // A class has one entry at most. Registering it again swaps the helper and keeps the
      // position, which is still right because the class is the same.
      item.second = AHelper;
      return;
    }
  auto position = FItems.end();
  // Runs through to the end without stopping, so that position finally lies behind the last
  // ancestor, which is the nearest one.
  for (auto it = FItems.begin(); it != FItems.end(); ++it)
    if (InheritsFrom(AClass, it->first)) position = it + 1;
  // Reached when no ancestor is registered or the last one closes the list. The new entry must
  // then stand before its first descendant; if there is none, find_if returns the end and the
  // entry is appended.
  if (position == FItems.end()) {
    const auto descendant = std::find_if(FItems.begin(), FItems.end(),
                                         [&](const auto& AItem) { return InheritsFrom(AItem.first, AClass); });
    position = descendant;
  }
  FItems.insert(position, {AClass, AHelper});
}

// Keeps the order of the remaining entries and does nothing for an unknown class. Objects of the
// removed class then fall back to the helper of the nearest registered ancestor, if there is one.
void TmzFilterEditsController::Unregister(TmzFilterPropertiesClass AClass) {
  std::erase_if(FItems, [&](const auto& AItem) { return AItem.first == AClass; });
}

TmzFilterEditHelperClass TmzFilterEditsController::FindHelper(const TmzCustomEditProperties& AProperties) const {
  // Searches backwards because several entries can match one object: descendants stand behind
  // their ancestors, so the first hit from the end is the most specific class.
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
    if (it->first->IsInstance(AProperties)) return it->second;
  return nullptr;
}

TmzFilterEditsController& FilterEditsController() {
  // Filled on first use and shared by all callers, so later Register and Unregister calls affect
  // every filter editor looked up afterwards. The order of the calls below doesn't decide
  // precedence between related classes, as Register sorts them.
  static TmzFilterEditsController controller = [] {
    TmzFilterEditsController c;
    c.Register(FilterPropertiesClassOf<TmzTextEditProperties>(), TmzFilterTextEditHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzMaskEditProperties>(), TmzFilterMaskEditHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzHyperLinkEditProperties>(), TmzFilterTextEditHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzSpinEditProperties>(), TmzFilterSpinEditHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzCalcEditProperties>(), TmzFilterNumberEditHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzCurrencyEditProperties>(), TmzFilterNumberEditHelper::Instance());
    // Time values share the number helper and so get comparisons, but neither like nor the date
    // ranges.
    c.Register(FilterPropertiesClassOf<TmzTimeEditProperties>(), TmzFilterNumberEditHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzDateEditProperties>(), TmzFilterDateEditHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzComboBoxProperties>(), TmzFilterComboBoxHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzPopupEditProperties>(), TmzFilterComboBoxHelper::Instance());
    // Filtered through a plain text editor, not through a list of recent entries.
    c.Register(FilterPropertiesClassOf<TmzMRUEditProperties>(), TmzFilterTextEditHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzCheckBoxProperties>(), TmzFilterCheckBoxHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzImageComboBoxProperties>(), TmzFilterImageComboBoxHelper::Instance());
    // A radio group is replaced by an image combo box for filtering, with the equality tests and,
    // when extended, the list tests.
    c.Register(FilterPropertiesClassOf<TmzRadioGroupProperties>(), TmzFilterImageComboBoxHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzLookupComboBoxProperties>(), TmzFilterLookupComboBoxHelper::Instance());
    c.Register(FilterPropertiesClassOf<TmzMemoProperties>(), TmzFilterMemoHelper::Instance());
    return c;
  }();
  return controller;
}
