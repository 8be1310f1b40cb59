#pragma once
// The editor repository: a component holding named repository items, each owning one editor
// properties object that any number of grid items and editors share.
//
//   TmzEditRepository* repository = TComponent::Create<TmzEditRepository>(dataModule);
//   auto* gender = repository->AddNewItem<TmzEditRepositoryImageComboBoxItem>();
//   gender->Properties()->...;          // every subscriber hears ItemPropertiesChanged
//
// Flow: an item's properties report a change to the item (NotifyPropertiesChanged), which tells
// every subscribed listener, the last subscribed first. Freeing an item tells every listener
// RepositoryItemGone (last first) before the item leaves its repository and frees its properties,
// so nobody keeps a pointer to it. The repository frees its remaining items, last first, whoever
// owns them.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Component.h"

class TmzCustomEditProperties;
class TmzEditRepository;
class TmzEditRepositoryItem;

// Implemented by whatever uses a repository item (grid items, editors, the registered-items tables).
class ImzRepositoryItemListener {
public:
  virtual ~ImzRepositoryItemListener() = default;
  // AItem is being destroyed: drop every reference to it now (unsubscribing is allowed).
  virtual void RepositoryItemGone(TmzEditRepositoryItem* AItem) = 0;
  virtual void ItemPropertiesChanged(TmzEditRepositoryItem* AItem) = 0;
};

// A class reference for repository items: creates an item of one class with the given owner.
using TmzEditRepositoryItemClass = TmzEditRepositoryItem* (*)(TComponent* AOwner);

template <class T>
TmzEditRepositoryItem* CreateEditRepositoryItem(TComponent* AOwner) {
  return TComponent::Create<T>(AOwner);
}

class TmzEditRepositoryItem : public TComponent {
public:
  explicit TmzEditRepositoryItem(TComponent* AOwner);
  ~TmzEditRepositoryItem() override;
  // Creates the properties (CreateProperties) and routes their change callback here.
  void AfterConstruction() override;

  // Owned by the item; never null after construction.
  TmzCustomEditProperties* Properties() const { return FProperties.get(); }
  // Copies AValue's settings into the item's own properties.
  void SetProperties(const TmzCustomEditProperties& AValue);

  // Not owned. Setting it moves the item to the end of the new repository's list.
  TmzEditRepository* Repository() const { return FRepository; }
  void SetRepository(TmzEditRepository* AValue);

  // Stream nesting: the parent is the repository. A parent that is not a repository raises
  // EInvalidCast "Invalid class typecast"; setting it is ignored while the item is loading.
  TComponent* GetParentComponent() const;
  bool HasParent() const { return FRepository != nullptr; }
  void SetParentComponent(TComponent* AValue);

  // Tells every listener ItemPropertiesChanged, the last subscribed first. ASender: the properties.
  virtual void NotifyPropertiesChanged(TObject* ASender);
  // A listener already subscribed is not added again. Not owned.
  virtual void Subscribe(ImzRepositoryItemListener* AListener);
  virtual void Unsubscribe(ImzRepositoryItemListener* AListener);
  int ListenerCount() const { return int(FListeners.size()); }
  // The repository's name followed by the part of the class name after "TmzEditRepository"
  // ("EditRepository" + "ImageComboBoxItem"); just the repository's name when the class name does
  // not contain it, and no prefix without a repository.
  virtual std::string GetBaseName() const;

  // Raised by the designer's property editors; nothing here uses it.
  TNotifyEvent PropertiesEvents;

protected:
  // The class hook for Properties (the item's properties class); asked once in AfterConstruction
  // with the item as the owner.
  virtual std::unique_ptr<TmzCustomEditProperties> CreateProperties() = 0;

private:
  std::unique_ptr<TmzCustomEditProperties> FProperties;
  TmzEditRepository* FRepository = nullptr;
  std::vector<ImzRepositoryItemListener*> FListeners;  // not owned
};

// The items of one properties class. Properties() answers that class.
template <class TProperties>
class TmzEditRepositoryItemOf : public TmzEditRepositoryItem {
public:
  using TmzEditRepositoryItem::TmzEditRepositoryItem;
  TProperties* Properties() const { return static_cast<TProperties*>(TmzEditRepositoryItem::Properties()); }

protected:
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override { return MakeObject<TProperties>(this); }
};

class TmzEditRepository : public TComponent {
public:
  explicit TmzEditRepository(TComponent* AOwner);
  // Frees every remaining item, the last first, whoever owns it.
  ~TmzEditRepository() override;

  // An item of AClass owned by the repository (AddNewItemOwnedBy with the repository).
  virtual TmzEditRepositoryItem* AddNewItem(TmzEditRepositoryItemClass AClass);
  // An item of AClass owned by AOwner (may be null) and listed in this repository.
  virtual TmzEditRepositoryItem* AddNewItemOwnedBy(TmzEditRepositoryItemClass AClass, TComponent* AOwner);

  template <class T>
  T* AddNewItem() {
    return static_cast<T*>(AddNewItem(&CreateEditRepositoryItem<T>));
  }
  template <class T>
  T* AddNewItemOwnedBy(TComponent* AOwner) {
    return static_cast<T*>(AddNewItemOwnedBy(&CreateEditRepositoryItem<T>, AOwner));
  }

  // The items in list order (not owned through this list).
  int Count() const { return int(FItems.size()); }
  TmzEditRepositoryItem* Items(int AIndex) const { return FItems.at(size_t(AIndex)); }
  int IndexOf(const TmzEditRepositoryItem* AItem) const;

  // The children a stream writes for ARoot: the items owned by ARoot, in list order.
  std::vector<TComponent*> GetChildren(const TComponent* ARoot) const;

private:
  friend class TmzEditRepositoryItem;
  std::vector<TmzEditRepositoryItem*> FItems;  // listed, not owned
};
