#pragma once
// Small general classes of the pack: the component base with its design-time links, the owned
// persistent base of settings objects, an owning object list, the registry of classes offered to
// design tools, and the free notificator. Destruction guards are the object base's
// (TDestructionGuard in platform/base/Object.h).
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Component.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Object.h"

// --- TmzComponent --------------------------------------------------------------------------------

class TmzComponent : public TComponent {
public:
  explicit TmzComponent(TComponent* AOwner);
  ~TmzComponent() override;

  // Design-time links (not stored): up to three components this one depends on, so a designer keeps
  // them together.
  TComponent* FakeComponentLink1() const { return FFakeComponentLinks[0]; }
  TComponent* FakeComponentLink2() const { return FFakeComponentLinks[1]; }
  TComponent* FakeComponentLink3() const { return FFakeComponentLinks[2]; }

protected:
  // The components to link (the first three are used); none by default.
  virtual void GetFakeComponentLinks(std::vector<TComponent*>& AList);
  // Refreshes the links when the component is loaded in design mode with an owner.
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;
  // Fills the links again from GetFakeComponentLinks (in design mode, for an owned component).
  void RefreshFakeComponentLinks();

private:
  void UpdateFakeLinks();
  TComponent* FFakeComponentLinks[3] = {nullptr, nullptr, nullptr};
};

// --- TmzInterfacedPersistent ---------------------------------------------------------------------

// Settings objects that belong to another object (a view, an item, a control).
class TmzInterfacedPersistent : public TPersistent {
public:
  // AOwner is not owned.
  explicit TmzInterfacedPersistent(TPersistent* AOwner) : FOwner(AOwner) {}
  TPersistent* GetOwner() const { return FOwner; }

private:
  TPersistent* FOwner;
};

// --- TmzObjectList -------------------------------------------------------------------------------

// A list that owns its items; Clear and Delete free them.
template <class T = TObject>
class TmzObjectList {
public:
  int Count() const { return int(FItems.size()); }
  // Raises EListError for an index outside the list.
  T* Items(int AIndex) const {
    CheckIndex(AIndex);
    return FItems[size_t(AIndex)].get();
  }
  T* operator[](int AIndex) const { return Items(AIndex); }
  int Add(std::unique_ptr<T> AItem) {
    FItems.push_back(std::move(AItem));
    return Count() - 1;
  }
  void Insert(int AIndex, std::unique_ptr<T> AItem) {
    if (AIndex < 0 || AIndex > Count()) ThrowIndex(AIndex);
    FItems.insert(FItems.begin() + AIndex, std::move(AItem));
  }
  int IndexOf(const T* AItem) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].get() == AItem) return int(i);
    return -1;
  }
  void Delete(int AIndex) {
    CheckIndex(AIndex);
    FItems.erase(FItems.begin() + AIndex);
  }
  // Frees AItem when listed; returns its former index or -1.
  int Remove(const T* AItem) {
    const int index = IndexOf(AItem);
    if (index >= 0) Delete(index);
    return index;
  }
  // Takes AItem out of the list without freeing it (null when not listed).
  std::unique_ptr<T> Extract(const T* AItem) {
    const int index = IndexOf(AItem);
    if (index < 0) return nullptr;
    std::unique_ptr<T> result = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    return result;
  }
  void Clear() {
    // Items are freed last first; an item's destructor may still look at the list.
    while (!FItems.empty()) {
      std::unique_ptr<T> item = std::move(FItems.back());
      FItems.pop_back();
    }
  }
  ~TmzObjectList() { Clear(); }

private:
  void CheckIndex(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) ThrowIndex(AIndex);
  }
  [[noreturn]] static void ThrowIndex(int AIndex) {
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  }
  std::vector<std::unique_ptr<T>> FItems;
};

// --- TmzRegisteredClasses ------------------------------------------------------------------------

// Class references with descriptions "Name|Hint", for design tools. TClassRef is whatever the
// registry's users take as a class (a class-reference object, a factory); it must be comparable.
template <class TClassRef>
class TmzRegisteredClasses {
public:
  explicit TmzRegisteredClasses(bool ARegisterClasses = false, bool ASorted = false)
      : FRegisterClasses(ARegisterClasses), FSorted(ASorted) {}
  virtual ~TmzRegisteredClasses() = default;

  int Count() const { return int(FItems.size()); }
  TClassRef Items(int AIndex) const { return FItems.at(size_t(AIndex)).second; }
  // The name part of the description (before the first "|"; all of it when there is none).
  std::string Descriptions(int AIndex) const {
    const std::string& text = FItems.at(size_t(AIndex)).first;
    return text.substr(0, text.find('|'));
  }
  // The whole description as registered.
  const std::string& Strings(int AIndex) const { return FItems.at(size_t(AIndex)).first; }
  // The hint part (after the first "|"; empty when there is none).
  std::string Hints(int AIndex) const {
    const std::string& text = FItems.at(size_t(AIndex)).first;
    const size_t bar = text.find('|');
    return bar == std::string::npos ? std::string() : text.substr(bar + 1);
  }

  bool RegisterClasses() const { return FRegisterClasses; }
  void SetRegisterClasses(bool AValue) { FRegisterClasses = AValue; }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool AValue) {
    if (FSorted == AValue) return;
    FSorted = AValue;
    if (FSorted) Sort();
  }

  int FindByClass(TClassRef AClass) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].second == AClass) return int(i);
    return -1;
  }
  // The class whose description's name part is ADescription (case-insensitive); TClassRef{} if none.
  TClassRef FindByDescription(const std::string& ADescription) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (AnsiCompareText(Descriptions(int(i)), ADescription) == 0) return FItems[i].second;
    return TClassRef{};
  }
  std::string GetDescriptionByClass(TClassRef AClass) const {
    const int index = FindByClass(AClass);
    return index < 0 ? std::string() : Descriptions(index);
  }
  // A class already listed is left as it is.
  void Register(TClassRef AClass, const std::string& ADescription) {
    if (FindByClass(AClass) >= 0) return;
    if (FRegisterClasses) RegisterClassForStreaming(AClass);
    if (!FSorted) {
      FItems.emplace_back(ADescription, AClass);
      return;
    }
    auto it =
        std::upper_bound(FItems.begin(), FItems.end(), ADescription,
                         [this](const std::string& A, const auto& B) { return CompareItems(A, B.first) < 0; });
    FItems.emplace(it, ADescription, AClass);
  }
  void Unregister(TClassRef AClass) {
    const int index = FindByClass(AClass);
    if (index >= 0) FItems.erase(FItems.begin() + index);
  }
  void Clear() { FItems.clear(); }

protected:
  // Sorting order of two descriptions: case-insensitive in the locale's order.
  virtual int CompareItems(const std::string& A, const std::string& B) const { return AnsiCompareText(A, B); }
  // Makes AClass known to whatever streams components by class; nothing by default.
  virtual void RegisterClassForStreaming(TClassRef) {}
  void Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [this](const auto& A, const auto& B) { return CompareItems(A.first, B.first) < 0; });
  }

private:
  bool FRegisterClasses;
  bool FSorted;
  std::vector<std::pair<std::string, TClassRef>> FItems;
};

// --- TmzFreeNotificator --------------------------------------------------------------------------

// Forwards the removal notification of every component it was attached to to OnFreeNotification.
class TmzFreeNotificator : public TComponent {
public:
  explicit TmzFreeNotificator(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  // Null components are ignored.
  void AddSender(TComponent* ASender);
  void RemoveSender(TComponent* ASender);

  TEvent<TComponent*> OnFreeNotification;

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override;
};
