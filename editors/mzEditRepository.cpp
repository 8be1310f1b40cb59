/*
 * Keeps the links between repositories and their items in step and passes an item's property
 * changes on to its listeners. SetRepository is the one place that edits a repository's list, so
 * FRepository and FItems agree. An item is usable once AfterConstruction has run, because its
 * properties do not exist before that. Teardown goes from the outside in: listeners, then the
 * repository link, then the properties.
 */
#include "editors/mzEditRepository.h"

#include <algorithm>

#include "editors/mzEditProperties.h"
#include "platform/base/Exception.h"

// --- TmzEditRepositoryItem ------------------------------------------------------------------------

TmzEditRepositoryItem::TmzEditRepositoryItem(TComponent* AOwner) : TComponent(AOwner) {}

TmzEditRepositoryItem::~TmzEditRepositoryItem() {
  // Listeners run while the item goes away: guards must already see it gone, and its properties
  // must not report changes any more.
  ClearDestructionGuards();
  Destroying();
  // Each listener is popped before it is called, so one that unsubscribes itself or others during
  // the call does not upset the loop.
  while (!FListeners.empty()) {
    ImzRepositoryItemListener* listener = FListeners.back();
    FListeners.pop_back();
    listener->RepositoryItemGone(this);
  }
  SetRepository(nullptr);
  FProperties.reset();
}

// CreateProperties is pure virtual and its override cannot be reached from the base constructor,
// so the properties are made here.
void TmzEditRepositoryItem::AfterConstruction() {
  TComponent::AfterConstruction();
  FProperties = CreateProperties();
  FProperties->OnPropertiesChanged = [this](TObject* ASender) { NotifyPropertiesChanged(ASender); };
}

void TmzEditRepositoryItem::SetProperties(const TmzCustomEditProperties& AValue) { FProperties->Assign(AValue); }

void TmzEditRepositoryItem::SetRepository(TmzEditRepository* AValue) {
  if (FRepository == AValue) return;
  // The old list lets go before the new one takes the item, so it is never in two lists. A null
  // AValue leaves it in none.
  if (FRepository) std::erase(FRepository->FItems, this);
  FRepository = AValue;
  if (FRepository) FRepository->FItems.push_back(this);
}

TComponent* TmzEditRepositoryItem::GetParentComponent() const { return FRepository; }

void TmzEditRepositoryItem::SetParentComponent(TComponent* AValue) {
  if (IsLoading()) return;
  auto* repository = dynamic_cast<TmzEditRepository*>(AValue);
  // A null AValue also casts to null, so it is tested apart: it takes the item out of its
  // repository instead of throwing.
  if (AValue && !repository) throw EInvalidCast("Invalid class typecast");
  SetRepository(repository);
}

void TmzEditRepositoryItem::NotifyPropertiesChanged(TObject*) {
  // A listener may unsubscribe others or free the item: walk a copy and skip whoever left.
  const TDestructionGuard guard(this);
  const std::vector<ImzRepositoryItemListener*> listeners = FListeners;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    // This test must come before FListeners is read, since a freed item no longer has that member.
    if (!guard.Alive()) return;
    if (std::find(FListeners.begin(), FListeners.end(), *it) != FListeners.end())
      (*it)->ItemPropertiesChanged(this);
  }
}

void TmzEditRepositoryItem::Subscribe(ImzRepositoryItemListener* AListener) {
  if (AListener && std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
    FListeners.push_back(AListener);
}

void TmzEditRepositoryItem::Unsubscribe(ImzRepositoryItemListener* AListener) {
  std::erase(FListeners, AListener);
}

std::string TmzEditRepositoryItem::GetBaseName() const {
  static const std::string prefix = "TmzEditRepository";
  const std::string className = ClassName();
  const size_t pos = className.find(prefix);
  const std::string suffix = pos == std::string::npos ? std::string() : className.substr(pos + prefix.size());
  return (FRepository ? FRepository->Name() : std::string()) + suffix;
}

// --- TmzEditRepository ----------------------------------------------------------------------------

TmzEditRepository::TmzEditRepository(TComponent* AOwner) : TComponent(AOwner) {}

// The loop belongs in this body: each item's destructor erases itself from FItems, which must
// still exist then.
TmzEditRepository::~TmzEditRepository() {
  // Freeing an item takes it out of the list (and out of its owner's components).
  while (!FItems.empty()) delete FItems.back();
}

TmzEditRepositoryItem* TmzEditRepository::AddNewItem(TmzEditRepositoryItemClass AClass) {
  return AddNewItemOwnedBy(AClass, this);
}

TmzEditRepositoryItem* TmzEditRepository::AddNewItemOwnedBy(TmzEditRepositoryItemClass AClass,
                                                            TComponent* AOwner) {
  TmzEditRepositoryItem* item = AClass(AOwner);
  // Listing is separate from owning: AOwner was handed to the class function, and this call just
  // adds the item to FItems.
  item->SetRepository(this);
  return item;
}

int TmzEditRepository::IndexOf(const TmzEditRepositoryItem* AItem) const {
  const auto it = std::find(FItems.begin(), FItems.end(), AItem);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}

std::vector<TComponent*> TmzEditRepository::GetChildren(const TComponent* ARoot) const {
  std::vector<TComponent*> children;
  for (TmzEditRepositoryItem* item : FItems)
    if (item->Owner() == ARoot) children.push_back(item);
  return children;
}
