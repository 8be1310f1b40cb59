/*
 * Maps keys with versions to repository items, and from these picks the editor for a value type or
 * a dataset field. Additions go through AddTo and removals by key through RemoveFrom; both keep
 * the sorted entry lists in step with FSubscribed, which names each listened-to item once. When an
 * item goes away, RepositoryItemGone clears its entries and its place in FSubscribed instead. The
 * accessors at the end build the shared tables on first call, and their creation order matters
 * because a table's destructor still calls into the items held by the repository.
 */
#include "editors/mzEditRegisteredItems.h"

#include <algorithm>

#include "editors/mzEditRepositoryItems.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Field.h"

// --- TmzRegisteredEditProperties -------------------------------------------------------------------

TmzEditPropertiesClass TmzRegisteredEditProperties::FindByClassName(const std::string& AClassName) const {
  // A linear scan, because the registry is ordered by description and not by class name.
  for (int i = 0; i < Count(); ++i)
    if (AnsiSameText(Items(i)->ClassName(), AClassName)) return Items(i);
  return nullptr;
}

namespace {
template <class T>
void RegisterKind(TmzRegisteredEditProperties& ARegistry, const char* ADescription) {
  ARegistry.Register(EditPropertiesClassOf<T>(), ADescription);
}

// Takes the registry as a parameter because it runs while the static in RegisteredEditProperties
// is still being initialized; calling that accessor from here would re-enter the initialization.
// The part of each text before the bar is the name, the rest the hint.
void RegisterEditorKinds(TmzRegisteredEditProperties& r) {
  RegisterKind<TmzBlobEditProperties>(r, "BlobEdit|Represents the BLOB editor");
  RegisterKind<TmzButtonEditProperties>(r, "ButtonEdit|Represents an edit control with embedded buttons");
  RegisterKind<TmzCalcEditProperties>(r, "CalcEdit|Represents an edit control with a dropdown calculator window");
  RegisterKind<TmzCheckBoxProperties>(r,
                                      "CheckBox|Represents a check box control that allows selecting an option");
  RegisterKind<TmzComboBoxProperties>(r, "ComboBox|Represents the combo box editor");
  RegisterKind<TmzCurrencyEditProperties>(r, "CurrencyEdit|Represents an editor enabling editing currency data");
  RegisterKind<TmzDateEditProperties>(r, "DateEdit|Represents an edit control with a dropdown calendar");
  RegisterKind<TmzHyperLinkEditProperties>(r, "HyperLink|Represents a text editor with hyperlink functionality");
  RegisterKind<TmzImageComboBoxProperties>(r,
                                           "ImageComboBox|Represents an editor displaying the list of images and "
                                           "text strings within the dropdown window");
  RegisterKind<TmzImageProperties>(r, "Image|Represents an image editor");
  RegisterKind<TmzLookupComboBoxProperties>(r, "LookupComboBox|Represents a lookup combo box control");
  RegisterKind<TmzMaskEditProperties>(r, "MaskEdit|Represents a generic masked edit control.");
  RegisterKind<TmzMemoProperties>(r, "Memo|Represents an edit control that allows editing memo data");
  RegisterKind<TmzMRUEditProperties>(
      r,
      "MRUEdit|Represents a text editor displaying the list of most recently used items (MRU) within a dropdown "
      "window");
  RegisterKind<TmzPopupEditProperties>(r, "PopupEdit|Represents an edit control with a dropdown list");
  RegisterKind<TmzSpinEditProperties>(r, "SpinEdit|Represents a spin editor");
  RegisterKind<TmzRadioGroupProperties>(r, "RadioGroup|Represents a group of radio buttons");
  RegisterKind<TmzTextEditProperties>(r, "TextEdit|Represents a single line text editor");
  RegisterKind<TmzTimeEditProperties>(r, "TimeEdit|Represents an editor displaying time values");
  RegisterKind<TmzRichEditProperties>(r, "RichEdit|RichEdit control");
}
}  // namespace

TmzRegisteredEditProperties& RegisteredEditProperties() {
  // The lambda fills the registry completely before the static is set, so callers get it only with
  // these kinds in place.
  static const std::unique_ptr<TmzRegisteredEditProperties> registry = [] {
    auto result = std::make_unique<TmzRegisteredEditProperties>();
    RegisterEditorKinds(*result);
    return result;
  }();
  return *registry;
}

// --- TmzEditRegisteredItemList ---------------------------------------------------------------------

namespace {
// Order of an entry against (AKey, AVersion); AnyVersion compares the keys only.
int CompareEntry(const TmzEditRegisteredItemEntry& AEntry, std::intptr_t AKey, int AVersion) {
  // The key decides first and the version only breaks ties, so all versions of one key lie side by
  // side. That is what lets AnyVersion treat them as one equal run in a binary search.
  if (AEntry.Key != AKey) return AEntry.Key < AKey ? -1 : 1;
  if (AVersion == TmzEditRegisteredItemList::AnyVersion || AEntry.Version == AVersion) return 0;
  return AEntry.Version < AVersion ? -1 : 1;
}
}  // namespace

// With entries (5, -1), (5, 2), (9, -1): Find(5, 2) gives 1, Find(5, AnyVersion) gives 0, and
// Find(5, 1) stops at (5, 2), which is not equal, and gives -1. The index holds only until the
// next insertion or removal.
int TmzEditRegisteredItemList::Find(std::intptr_t AKey, int AVersion) const {
  // The first entry not before (AKey, AVersion): with AnyVersion, the key's lowest version.
  const auto it = std::lower_bound(
      FEntries.begin(), FEntries.end(), 0,
      [&](const TmzEditRegisteredItemEntry& AEntry, int) { return CompareEntry(AEntry, AKey, AVersion) < 0; });
  // lower_bound gives only the place where the entry would be, which may be the end or a different
  // entry, so equality is checked separately.
  return it != FEntries.end() && CompareEntry(*it, AKey, AVersion) == 0 ? int(it - FEntries.begin()) : -1;
}

bool TmzEditRegisteredItemList::Refers(const TmzEditRepositoryItem* AItem) const {
  return std::any_of(FEntries.begin(), FEntries.end(),
                     [AItem](const TmzEditRegisteredItemEntry& AEntry) { return AEntry.Item == AItem; });
}

// --- TmzEditRegisteredRepositoryItems --------------------------------------------------------------

TmzEditRegisteredRepositoryItems::~TmzEditRegisteredRepositoryItems() {
  // Works from FSubscribed alone, since the lists of a descendant are already destroyed here.
  // Every item still in it must be alive; RepositoryItemGone takes out those that went away
  // earlier.
  for (TmzEditRepositoryItem* item : FSubscribed) item->Unsubscribe(this);
}

// The first registration wins: if the pair is taken, AItem is ignored and not subscribed to, and
// the caller gets the earlier item. To replace an item, remove its entry first.
TmzEditRepositoryItem* TmzEditRegisteredRepositoryItems::AddTo(TmzEditRegisteredItemList& AList, TKey AKey,
                                                               int AVersion, TmzEditRepositoryItem* AItem) {
  const int index = AList.Find(AKey, AVersion);
  if (index >= 0) return AList[index].Item;
  // Tested after the search, so a null item still returns an existing entry's item, but never
  // creates an entry.
  if (!AItem) return nullptr;
  auto& entries = AList.FEntries;
  // Finds the first entry that sorts after the new one, which keeps the order Find depends on.
  // Adding (5, 1) to (5, -1), (5, 2) puts it between them.
  const auto it = std::upper_bound(
      entries.begin(), entries.end(), 0,
      [&](int, const TmzEditRegisteredItemEntry& AEntry) { return CompareEntry(AEntry, AKey, AVersion) > 0; });
  entries.insert(it, {AKey, AVersion, AItem});
  // An item may stand under several keys or in several lists but is subscribed to once, matching
  // the single Unsubscribe in ReleaseIfUnused or the destructor.
  if (std::find(FSubscribed.begin(), FSubscribed.end(), AItem) == FSubscribed.end()) {
    FSubscribed.push_back(AItem);
    AItem->Subscribe(this);
  }
  return AItem;
}

// A missing entry is ignored. With AnyVersion only the lowest version of the key is removed, not
// all of them.
void TmzEditRegisteredRepositoryItems::RemoveFrom(TmzEditRegisteredItemList& AList, TKey AKey, int AVersion) {
  const int index = AList.Find(AKey, AVersion);
  if (index < 0) return;
  // The item is read before the erase invalidates the entry, and the entry must be erased before
  // ReleaseIfUnused, which would otherwise still find it and keep the subscription.
  TmzEditRepositoryItem* item = AList[index].Item;
  AList.FEntries.erase(AList.FEntries.begin() + index);
  ReleaseIfUnused(item);
}

void TmzEditRegisteredRepositoryItems::RemoveEntriesOf(TmzEditRegisteredItemList& AList,
                                                       const TmzEditRepositoryItem* AItem) {
  auto& entries = AList.FEntries;
  // Going backwards, an erase moves only entries that were already checked. For items A, B, A and
  // a removal of A, index 2 is erased, 1 kept, 0 erased; an empty list skips the loop.
  for (size_t i = entries.size(); i-- > 0;)
    if (entries[i].Item == AItem) entries.erase(entries.begin() + std::ptrdiff_t(i));
}

void TmzEditRegisteredRepositoryItems::ReleaseIfUnused(TmzEditRepositoryItem* AItem) {
  // The call is virtual, so an item left only in a descendant's list, such as the currency items,
  // still counts as used.
  if (Refers(AItem)) return;
  std::erase(FSubscribed, AItem);
  AItem->Unsubscribe(this);
}

bool TmzEditRegisteredRepositoryItems::Refers(const TmzEditRepositoryItem* AItem) const {
  return FKeyedItems.Refers(AItem) || FDefaultItems.Refers(AItem);
}

TmzEditRepositoryItem* TmzEditRegisteredRepositoryItems::AddKeyedItem(TKey AKey, int AVersion,
                                                                      TmzEditRepositoryItem* AItem) {
  return AddTo(FKeyedItems, AKey, AVersion, AItem);
}

TmzEditRepositoryItem* TmzEditRegisteredRepositoryItems::AddDefaultItem(int AVersion,
                                                                        TmzEditRepositoryItem* AItem) {
  return AddTo(FDefaultItems, 0, AVersion, AItem);
}

void TmzEditRegisteredRepositoryItems::RemoveKeyedItem(TKey AKey, int AVersion) {
  RemoveFrom(FKeyedItems, AKey, AVersion);
}

void TmzEditRegisteredRepositoryItems::RemoveDefaultItem(int AVersion) { RemoveFrom(FDefaultItems, 0, AVersion); }

// When a key has several versions the lowest one answers. The built-in entries use version -1, so
// an entry added with version 0 does not take over until the built-in one is removed.
TmzEditRepositoryItem* TmzEditRegisteredRepositoryItems::ItemFor(TKey AKey) const {
  if (AKey != 0) {
    const int index = FKeyedItems.Find(AKey, TmzEditRegisteredItemList::AnyVersion);
    if (index >= 0) return FKeyedItems[index].Item;
  }
  return FDefaultItems.First();
}

// Does not call Unsubscribe. Dropping the item from FSubscribed keeps the destructor from calling
// into an item that is gone.
void TmzEditRegisteredRepositoryItems::RepositoryItemGone(TmzEditRepositoryItem* AItem) {
  RemoveEntriesOf(FDefaultItems, AItem);
  RemoveEntriesOf(FKeyedItems, AItem);
  std::erase(FSubscribed, AItem);
}

// --- TmzEditDBRegisteredRepositoryItems ------------------------------------------------------------

TmzEditRepositoryItem* TmzEditDBRegisteredRepositoryItems::AddCurrencyItem(int AVersion,
                                                                           TmzEditRepositoryItem* AItem) {
  // The list has no keys of its own, so key 0 is used throughout and only the version orders the
  // entries.
  return AddTo(FCurrencyItems, 0, AVersion, AItem);
}

void TmzEditDBRegisteredRepositoryItems::RemoveCurrencyItem(int AVersion) {
  RemoveFrom(FCurrencyItems, 0, AVersion);
}

TmzEditRepositoryItem* TmzEditDBRegisteredRepositoryItems::AddLookupItem(int AVersion,
                                                                         TmzEditRepositoryItem* AItem) {
  return AddTo(FLookupItems, 0, AVersion, AItem);
}

void TmzEditDBRegisteredRepositoryItems::RemoveLookupItem(int AVersion) { RemoveFrom(FLookupItems, 0, AVersion); }

TmzEditRepositoryItem* TmzEditDBRegisteredRepositoryItems::ItemForField(const TField* AField) const {
  if (!AField) return nullptr;
  // Lookup is tested before currency, so a lookup field that is also a currency float gets the
  // lookup item.
  if (AField->Lookup() && LookupItem()) return LookupItem();
  const auto* floatField = dynamic_cast<const TFloatField*>(AField);
  // Only TFloatField and its descendants can take the currency item; other field classes go by
  // data type, whatever they hold.
  if (floatField && floatField->Currency() && CurrencyItem()) return CurrencyItem();
  return ItemFor(AField->DataType());
}

void TmzEditDBRegisteredRepositoryItems::RepositoryItemGone(TmzEditRepositoryItem* AItem) {
  TmzEditRegisteredRepositoryItems::RepositoryItemGone(AItem);
  RemoveEntriesOf(FCurrencyItems, AItem);
  RemoveEntriesOf(FLookupItems, AItem);
}

// A descendant with further lists must extend this together with RepositoryItemGone: the one keeps
// the subscription while an entry remains, the other keeps dead pointers out of the lists.
bool TmzEditDBRegisteredRepositoryItems::Refers(const TmzEditRepositoryItem* AItem) const {
  return TmzEditRegisteredRepositoryItems::Refers(AItem) || FCurrencyItems.Refers(AItem) ||
         FLookupItems.Refers(AItem);
}

// --- The default editors ---------------------------------------------------------------------------

namespace {
// The version of the entries the layer registers itself.
constexpr int mzDefaultItemsVersion = -1;

template <class T>
T* NewDefaultItem() {
  // Each call makes a separate item in the shared repository; the tables store only the pointer.
  return DefaultEditRepository()->AddNewItem<T>();
}
}  // namespace

TmzEditRepository* DefaultEditRepository() {
  // Statics are freed in reverse order of creation: the list of live properties must outlive the
  // properties of the default items.
  TmzCustomEditProperties::AllEditProperties();
  static const std::unique_ptr<TmzEditRepository> repository(TComponent::Create<TmzEditRepository>(nullptr));
  return repository.get();
}

TmzEditDataRegisteredRepositoryItems& DefaultEditDataRepositoryItems() {
  // The repository is made first, so it is freed after the table that listens to its items.
  DefaultEditRepository();
  static const std::unique_ptr<TmzEditDataRegisteredRepositoryItems> items = [] {
    auto result = MakeObject<TmzEditDataRegisteredRepositoryItems>();
    constexpr int v = mzDefaultItemsVersion;
    // Answers for every value type without a keyed entry below.
    result->AddDefaultItem(v, NewDefaultItem<TmzEditRepositoryTextItem>());
    result->AddKeyedItem(TmzBooleanValueType::Instance(), v, NewDefaultItem<TmzEditRepositoryCheckBoxItem>());
    result->AddKeyedItem(TmzCurrencyValueType::Instance(), v, NewDefaultItem<TmzEditRepositoryCurrencyItem>());
    result->AddKeyedItem(TmzDateTimeValueType::Instance(), v, NewDefaultItem<TmzEditRepositoryDateItem>());
    result->AddKeyedItem(TmzFMTBcdValueType::Instance(), v, NewDefaultItem<TmzEditRepositoryCurrencyItem>());
    result->AddKeyedItem(TmzSQLTimeStampValueType::Instance(), v, NewDefaultItem<TmzEditRepositoryDateItem>());
    return result;
  }();
  return *items;
}

TmzEditDBRegisteredRepositoryItems& DefaultEditDBRepositoryItems() {
  // The table's destructor unsubscribes from items this repository holds, so the repository has to
  // outlive it.
  DefaultEditRepository();
  static const std::unique_ptr<TmzEditDBRegisteredRepositoryItems> items = [] {
    auto result = MakeObject<TmzEditDBRegisteredRepositoryItems>();
    constexpr int v = mzDefaultItemsVersion;
    result->AddDefaultItem(v, NewDefaultItem<TmzEditRepositoryMaskItem>());
    result->AddCurrencyItem(v, NewDefaultItem<TmzEditRepositoryCurrencyItem>());
    // The lookup item is set up before it is registered and is reached through ItemForField, not
    // through a field type key.
    auto* lookup = NewDefaultItem<TmzEditRepositoryLookupComboBoxItem>();
    lookup->Properties()->SetListGridLines(glNone);
    lookup->Properties()->SetListShowHeader(false);
    lookup->Properties()->SetDropDownListStyle(lsEditFixedList);
    result->AddLookupItem(v, lookup);
    result->AddKeyedItem(ftBoolean, v, NewDefaultItem<TmzEditRepositoryCheckBoxItem>());
    // One item serves every type of its group.
    auto* date = NewDefaultItem<TmzEditRepositoryDateItem>();
    // Makes three entries but one subscription, so removing the ftDate entry leaves the table
    // listening for the other two.
    for (TFieldType type : {ftDate, ftDateTime, ftTimeStamp}) result->AddKeyedItem(type, v, date);
    result->AddKeyedItem(ftTime, v, NewDefaultItem<TmzEditRepositoryTimeItem>());
    result->AddKeyedItem(ftMemo, v, NewDefaultItem<TmzEditRepositoryMemoItem>());
    result->AddKeyedItem(ftGraphic, v, NewDefaultItem<TmzEditRepositoryImageItem>());
    auto* blob = NewDefaultItem<TmzEditRepositoryBlobItem>();
    for (TFieldType type : {ftBytes, ftVarBytes, ftBlob, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary})
      result->AddKeyedItem(type, v, blob);
    return result;
  }();
  return *items;
}
