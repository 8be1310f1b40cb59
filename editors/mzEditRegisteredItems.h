#pragma once
// The process-wide tables of the editors layer:
//
// - RegisteredEditProperties(): every editor kind (properties class) with its description
//   "Name|Hint"; grid items find their properties class by name through it, designers list it.
// - DefaultEditRepository(): the repository (without owner) that holds the default items.
// - DefaultEditDataRepositoryItems(): the default item per value type (TmzBooleanValueType -> check
//   box, ...), the text item otherwise.
// - DefaultEditDBRepositoryItems(): the default item per dataset field type, with the rule for a
//   field (lookup field -> lookup combo box, currency float field -> currency edit), the mask item
//   otherwise.
//
// Each is created on first use (the editor kinds and default items fill in then) and freed at exit;
// nothing registers from static initializers, so no unit of the static library can be dropped
// with its registration. Everything runs on the UI thread and nothing is locked.
//
// Flow of the registered-items tables: adding an entry subscribes the table to the item; when the
// item goes away (RepositoryItemGone) every entry of it is removed, so ItemFor never answers a
// freed item.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/mzClassRef.h"
#include "core/mzClasses.h"
#include "data/mzValueTypes.h"
#include "editors/mzEditProperties.h"
#include "editors/mzEditRepository.h"
#include "platform/db/DBTypes.h"

class TField;

// --- Registered editor kinds -----------------------------------------------------------------------

// A class reference for editor properties; Create makes properties owned by the caller.
using TmzEditPropertiesClass = TmzClassRef<std::unique_ptr<TmzCustomEditProperties>(TPersistent*)>;

template <class T>
TmzEditPropertiesClass EditPropertiesClassOf() {
  return ClassRefOf<T, TmzEditPropertiesClass>();
}

// Sorted by description.
class TmzRegisteredEditProperties : public TmzRegisteredClasses<TmzEditPropertiesClass> {
public:
  TmzRegisteredEditProperties() : TmzRegisteredClasses(false, true) {}
  // The registered class named AClassName ("TmzMemoProperties"), without regard to case; null if none.
  TmzEditPropertiesClass FindByClassName(const std::string& AClassName) const;
};

// Filled with the editor kinds of this layer on first use.
TmzRegisteredEditProperties& RegisteredEditProperties();

// --- Registered repository items -------------------------------------------------------------------

struct TmzEditRegisteredItemEntry {
  std::intptr_t Key;  // wide enough for a class reference
  int Version;
  TmzEditRepositoryItem* Item;  // not owned
};

// Entries sorted by key, then version; found by binary search.
class TmzEditRegisteredItemList {
public:
  // A version that matches every version of a key.
  static constexpr int AnyVersion = 0x7FFFFFFF;

  int Count() const { return int(FEntries.size()); }
  const TmzEditRegisteredItemEntry& operator[](int AIndex) const { return FEntries.at(size_t(AIndex)); }
  // The entry of (AKey, AVersion) or, for AnyVersion, the first entry of AKey; -1 when none.
  int Find(std::intptr_t AKey, int AVersion) const;
  // The item of the first entry, or null.
  TmzEditRepositoryItem* First() const { return FEntries.empty() ? nullptr : FEntries.front().Item; }
  bool Refers(const TmzEditRepositoryItem* AItem) const;

private:
  friend class TmzEditRegisteredRepositoryItems;
  std::vector<TmzEditRegisteredItemEntry> FEntries;
};

// Keyed items and default items (key 0). A listener of every item it holds.
class TmzEditRegisteredRepositoryItems : public TmzInterfacedPersistent, public ImzRepositoryItemListener {
public:
  using TKey = std::intptr_t;

  explicit TmzEditRegisteredRepositoryItems(TPersistent* AOwner = nullptr) : TmzInterfacedPersistent(AOwner) {}
  // Stops listening to every item.
  ~TmzEditRegisteredRepositoryItems() override;

  // The item now registered for (AKey, AVersion): AItem, or the one registered before (kept).
  TmzEditRepositoryItem* AddKeyedItem(TKey AKey, int AVersion, TmzEditRepositoryItem* AItem);
  TmzEditRepositoryItem* AddDefaultItem(int AVersion, TmzEditRepositoryItem* AItem);
  void RemoveKeyedItem(TKey AKey, int AVersion);
  void RemoveDefaultItem(int AVersion);
  // The item of a nonzero key (any version); otherwise, or when the key has none, the first default
  // item; null when there is no default.
  TmzEditRepositoryItem* ItemFor(TKey AKey) const;

  const TmzEditRegisteredItemList& KeyedItems() const { return FKeyedItems; }
  const TmzEditRegisteredItemList& DefaultItems() const { return FDefaultItems; }

protected:
  // Removes every entry of AItem: defaults first, then keyed, each scanned last to first.
  void RepositoryItemGone(TmzEditRepositoryItem* AItem) override;
  void ItemPropertiesChanged(TmzEditRepositoryItem*) override {}

  TmzEditRepositoryItem* AddTo(TmzEditRegisteredItemList& AList, TKey AKey, int AVersion,
                               TmzEditRepositoryItem* AItem);
  void RemoveFrom(TmzEditRegisteredItemList& AList, TKey AKey, int AVersion);
  // Removes AItem's entries from AList, last to first.
  static void RemoveEntriesOf(TmzEditRegisteredItemList& AList, const TmzEditRepositoryItem* AItem);
  // Whether any list still holds AItem; descendants with more lists add theirs.
  virtual bool Refers(const TmzEditRepositoryItem* AItem) const;

private:
  // Stops listening to AItem once no entry refers to it (an item may have several entries).
  void ReleaseIfUnused(TmzEditRepositoryItem* AItem);

  TmzEditRegisteredItemList FKeyedItems;
  TmzEditRegisteredItemList FDefaultItems;
  std::vector<TmzEditRepositoryItem*> FSubscribed;  // not owned
};

// Keyed by value type class.
class TmzEditDataRegisteredRepositoryItems : public TmzEditRegisteredRepositoryItems {
public:
  using TmzEditRegisteredRepositoryItems::TmzEditRegisteredRepositoryItems;
  static TKey KeyOf(TmzValueTypeClass AValueType) { return reinterpret_cast<TKey>(AValueType); }

  TmzEditRepositoryItem* AddKeyedItem(TmzValueTypeClass AValueType, int AVersion, TmzEditRepositoryItem* AItem) {
    return TmzEditRegisteredRepositoryItems::AddKeyedItem(KeyOf(AValueType), AVersion, AItem);
  }
  void RemoveKeyedItem(TmzValueTypeClass AValueType, int AVersion) {
    TmzEditRegisteredRepositoryItems::RemoveKeyedItem(KeyOf(AValueType), AVersion);
  }
  // Null value type: the default item.
  TmzEditRepositoryItem* ItemFor(TmzValueTypeClass AValueType) const {
    return TmzEditRegisteredRepositoryItems::ItemFor(KeyOf(AValueType));
  }
};

// Keyed by dataset field type, with the currency and lookup items besides.
class TmzEditDBRegisteredRepositoryItems : public TmzEditRegisteredRepositoryItems {
public:
  using TmzEditRegisteredRepositoryItems::TmzEditRegisteredRepositoryItems;

  TmzEditRepositoryItem* AddKeyedItem(TFieldType AFieldType, int AVersion, TmzEditRepositoryItem* AItem) {
    return TmzEditRegisteredRepositoryItems::AddKeyedItem(AFieldType, AVersion, AItem);
  }
  void RemoveKeyedItem(TFieldType AFieldType, int AVersion) {
    TmzEditRegisteredRepositoryItems::RemoveKeyedItem(AFieldType, AVersion);
  }
  // ftUnknown: the default item.
  TmzEditRepositoryItem* ItemFor(TFieldType AFieldType) const {
    return TmzEditRegisteredRepositoryItems::ItemFor(AFieldType);
  }

  TmzEditRepositoryItem* AddCurrencyItem(int AVersion, TmzEditRepositoryItem* AItem);
  void RemoveCurrencyItem(int AVersion);
  TmzEditRepositoryItem* CurrencyItem() const { return FCurrencyItems.First(); }
  TmzEditRepositoryItem* AddLookupItem(int AVersion, TmzEditRepositoryItem* AItem);
  void RemoveLookupItem(int AVersion);
  TmzEditRepositoryItem* LookupItem() const { return FLookupItems.First(); }

  // Null for no field; the lookup item for a lookup field; the currency item for a float field shown
  // as currency; otherwise ItemFor(the field's data type). Without a lookup or currency item, the
  // field's data type decides too.
  TmzEditRepositoryItem* ItemForField(const TField* AField) const;

protected:
  void RepositoryItemGone(TmzEditRepositoryItem* AItem) override;
  bool Refers(const TmzEditRepositoryItem* AItem) const override;

private:
  TmzEditRegisteredItemList FCurrencyItems;
  TmzEditRegisteredItemList FLookupItems;
};

// --- The default editors -----------------------------------------------------------------------------

// Without owner; holds the default items of both tables.
TmzEditRepository* DefaultEditRepository();
TmzEditDataRegisteredRepositoryItems& DefaultEditDataRepositoryItems();
TmzEditDBRegisteredRepositoryItems& DefaultEditDBRepositoryItems();
