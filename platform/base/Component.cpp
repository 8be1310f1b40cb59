#include "platform/base/Component.h"

#include <algorithm>
#include <cctype>

namespace {
bool SameText(const std::string& A, const std::string& B) {
  // The characters are taken as unsigned because tolower is undefined for negative values.
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

void EraseOne(std::vector<TComponent*>& AList, TComponent* AItem) {
  auto it = std::find(AList.begin(), AList.end(), AItem);
  if (it != AList.end()) AList.erase(it);
}

// A reference by name whose target was not available yet. Holder is not owned; its destructor
// removes the entry, so Setter is not run for a freed holder from this list.
struct TPendingReference {
  TComponent* Holder;
  std::string Path;
  TReferenceSetter Setter;
};

// Created on first use and never freed: components freed during static destruction (forms the
// program left to the platform's shutdown) still find them.
std::vector<TComponent*>& GlobalRoots() {
  static auto* roots = new std::vector<TComponent*>;
  return *roots;
}

std::vector<TPendingReference>& PendingReferences() {
  static auto* pending = new std::vector<TPendingReference>;
  return *pending;
}

// The component at "Root.Child.Grandchild"; null while any part is missing or still loading.
TComponent* ResolvePath(const std::string& APath) {
  std::size_t start = 0;
  std::size_t dot = APath.find('.');
  // For "Form1.Panel1.Edit1" this finds the root Form1; the loop then looks for Panel1 among its
  // owned components and for Edit1 among those of Panel1. Without a dot the whole path is the
  // root's name.
  TComponent* current = FindGlobalComponent(APath.substr(0, dot));
  while (current && dot != std::string::npos) {
    start = dot + 1;
    dot = APath.find('.', start);
    current = current->FindComponent(APath.substr(start, dot == std::string::npos ? dot : dot - start));
  }
  if (current && current->IsLoading()) return nullptr;
  return current;
}

void Bind(TComponent* AHolder, TComponent* ATarget, const TReferenceSetter& ASetter) {
  // Links the two before the setter stores the pointer, so the holder is told when the target is
  // freed.
  AHolder->FreeNotification(ATarget);
  ASetter(ATarget);
}
}  // namespace

// A letter or underscore, then letters, digits or underscores. Dots are excluded, which keeps
// names usable as parts of a path.
bool IsValidIdent(const std::string& AName) {
  if (AName.empty()) return false;
  auto first = static_cast<unsigned char>(AName[0]);
  if (!(std::isalpha(first) || first == '_')) return false;
  return std::all_of(AName.begin() + 1, AName.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) {
    // Set before the insertion, so whoever is notified of the new component already sees it as
    // loading.
    if (AOwner->IsLoading()) FComponentState.Include(csLoading);
    AOwner->InsertComponent(this);
  }
}

TComponent::~TComponent() {
  // Marks the whole subtree first, so handlers called below can tell that these components are
  // going away.
  Destroying();
  // Partners first: they may still look at this component's owned parts while dropping references.
  while (!FFreeNotifies.empty()) {
    TComponent* partner = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    // Both ends of the link are cut before the partner is called. The handler may therefore free
    // the partner or change links without leaving this component with a stale entry.
    EraseOne(partner->FFreeNotifies, this);
    partner->Notification(this, opRemove);
  }
  DestroyComponents();
  // Still has an owner only when freed directly; DestroyComponents detaches a component before
  // deleting it.
  if (FOwner) FOwner->RemoveComponent(this);
  auto& pending = PendingReferences();
  std::erase_if(pending, [this](const TPendingReference& r) { return r.Holder == this; });
  UnregisterGlobalComponent(this);
}

void TComponent::SetName(const std::string& AValue) {
  if (FName == AValue) return;
  if (!AValue.empty() && !IsValidIdent(AValue))
    throw EComponentError("'" + AValue + "' is not a valid component name");
  // The owner checks for duplicates because it knows the siblings. Either check throws before
  // FName is assigned, so a refused name leaves the old one in place.
  if (FOwner)
    FOwner->ValidateRename(this, FName, AValue);
  else
    ValidateRename(nullptr, FName, AValue);
  FName = AValue;
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& ACurName, const std::string& ANewName) {
  // A change of case alone is allowed: the search ignores case and would find the component
  // itself.
  if (AComponent && !SameText(ACurName, ANewName) && AComponent->FOwner == this && !ANewName.empty() &&
      FindComponent(ANewName))
    throw EComponentError("A component named " + ANewName + " already exists");
}

TComponent* TComponent::Components(int AIndex) const {
  if (AIndex < 0 || AIndex >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  return FComponents[std::size_t(AIndex)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  // Unnamed components have an empty name, and an empty search must not match them.
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner == this) return;
  ValidateRename(AComponent, "", AComponent->FName);
  // Leaves the old owner first, so a component is never in two lists. The notification comes after
  // linking and therefore reaches the new component too.
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  // Sent while the component is still in the list, so it hears of its own removal and handlers can
  // still see its owner.
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  EraseOne(FComponents, AComponent);
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  // Removed before it is freed, so the other owned components hear nothing through the owner; free
  // notifications still reach whoever asked for them.
  while (!FComponents.empty()) {
    // Takes the last one first, so later components go before the earlier ones they may depend on.
    // The list is read afresh each round because a destructor may remove others.
    TComponent* instance = FComponents.back();
    Remove(instance);
    delete instance;
  }
}

void TComponent::Destroying() {
  if (IsDestroying()) return;
  TObject::Destroying();
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::BeginLoading() {
  FComponentState.Include(csLoading);
  for (TComponent* c : FComponents) c->BeginLoading();
}

void TComponent::EndLoading() {
  std::exception_ptr firstError;
  NotifyLoadedTree(firstError);
  // Runs after the whole tree has left the loading state, because ResolvePath refuses a target
  // that is still loading. An error from a Loaded handler is held back until this is done.
  if (std::find(GlobalRoots().begin(), GlobalRoots().end(), this) != GlobalRoots().end()) GlobalFixupReferences();
  if (firstError) std::rethrow_exception(firstError);
}

void TComponent::NotifyLoadedTree(std::exception_ptr& AFirstError) {
  if (IsLoading()) {
    try {
      Loaded();
    } catch (...) {
      // Only the first error is kept; the rest of the tree must still finish loading.
      if (!AFirstError) AFirstError = std::current_exception();
    }
    // Repeated here for a Loaded that threw before the flag was cleared, or an override that did
    // not clear it.
    FComponentState.Exclude(csLoading);
  }
  // Index loop: a Loaded handler may create further components.
  for (std::size_t i = 0; i < FComponents.size(); ++i) FComponents[i]->NotifyLoadedTree(AFirstError);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::SetDesigning(bool AValue) {
  FComponentState.Set(csDesigning, AValue);
  for (TComponent* c : FComponents) c->SetDesigning(AValue);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Components of one owner already hear of each other through that owner.
  if (FOwner && AComponent->FOwner == FOwner) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end()) return;
  // The link is stored on both sides, so whichever component is freed first can tell the other.
  FFreeNotifies.push_back(AComponent);
  AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  EraseOne(FFreeNotifies, AComponent);
  EraseOne(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation AOperation) {
  // The component is leaving, so this end drops its link as well and is not told a second time by
  // the destructor.
  if (AOperation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // From the last to the first, re-checking the bound: a handler may free owned components.
  for (std::size_t i = FComponents.size(); i-- > 0;) {
    // If a handler called at index 4 cuts five components down to two, indexes 3 and 2 are skipped
    // and the walk goes on at 1.
    if (i >= FComponents.size()) continue;
    FComponents[i]->Notification(AComponent, AOperation);
  }
}

// --- Roots and references by name -----------------------------------------------------------------

void RegisterGlobalComponent(TComponent* ARoot) {
  auto& roots = GlobalRoots();
  // Roots are not owned by the list, and registering one twice has no effect.
  if (ARoot && std::find(roots.begin(), roots.end(), ARoot) == roots.end()) roots.push_back(ARoot);
}

void UnregisterGlobalComponent(TComponent* ARoot) { EraseOne(GlobalRoots(), ARoot); }

TComponent* FindGlobalComponent(const std::string& AName) {
  if (AName.empty()) return nullptr;
  // If several roots share a name, the one registered first is found.
  for (TComponent* root : GlobalRoots())
    if (SameText(root->Name(), AName)) return root;
  return nullptr;
}

void ReferenceByName(TComponent* AHolder, const std::string& APath, TReferenceSetter ASetter) {
  if (!AHolder || !ASetter) return;
  if (TComponent* target = ResolvePath(APath)) {
    Bind(AHolder, target, ASetter);
    return;
  }
  // Waits here until a GlobalFixupReferences call finds the target or the holder is freed.
  PendingReferences().push_back({AHolder, APath, std::move(ASetter)});
}

void GlobalFixupReferences() {
  // Collect first: a setter may add references or free components.
  std::vector<std::pair<TPendingReference, TComponent*>> ready;
  auto& pending = PendingReferences();
  for (auto it = pending.begin(); it != pending.end();) {
    if (TComponent* target = ResolvePath(it->Path)) {
      ready.emplace_back(std::move(*it), target);
      it = pending.erase(it);
    } else {
      // Stays for a later call, so trees can refer to each other whichever is loaded first.
      ++it;
    }
  }
  for (auto& [reference, target] : ready) Bind(reference.Holder, target, reference.Setter);
}

bool HasPendingReferences(const TComponent* AHolder) {
  const auto& pending = PendingReferences();
  // A null holder asks whether anything at all is waiting.
  if (!AHolder) return !pending.empty();
  return std::any_of(pending.begin(), pending.end(),
                     [AHolder](const TPendingReference& r) { return r.Holder == AHolder; });
}
