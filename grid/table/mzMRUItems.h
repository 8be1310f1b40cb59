#pragma once
// Recently used lists: most recent first, at most MaxCount entries (0: no limit). Adding an entry
// that equals one already listed (IsSameEntry) moves the listed one to the front and drops the new
// one; otherwise the new one goes to the front and the entries beyond the maximum are destroyed
// from the end.
#include <memory>
#include <string>
#include <vector>

#include "data/mzFilterCriteria.h"
#include "platform/base/Object.h"
#include "platform/base/Variant.h"

class TmzMRUItem : public TObject {
public:
  virtual bool IsSameEntry(const TmzMRUItem& AOther) const = 0;
};

class TmzMRUItems {
public:
  virtual ~TmzMRUItems() = default;

  int Count() const { return int(FItems.size()); }
  // Null outside 0..Count-1.
  TmzMRUItem* Items(int AIndex) const;
  // Negative values become 0; a smaller maximum trims at once.
  int MaxCount() const { return FMaxCount; }
  void SetMaxCount(int AValue);
  // Takes AItem; returns the entry now at the front (AItem or the equal one that moved there).
  TmzMRUItem* Add(std::unique_ptr<TmzMRUItem> AItem);
  void Delete(int AIndex);
  void Clear();

protected:
  // Called after every change of the list.
  virtual void Changed() {}

private:
  void Trim();
  std::vector<std::unique_ptr<TmzMRUItem>> FItems;
  int FMaxCount = 0;
};

// A recent value of an item and its display text; equal by value (CompareVariants).
class TmzGridFilterMRUValueItem : public TmzMRUItem {
public:
  TmzGridFilterMRUValueItem(const TVariant& AValue, const std::string& ADisplayText)
      : FValue(AValue), FDisplayText(ADisplayText) {}
  bool IsSameEntry(const TmzMRUItem& AOther) const override;
  const TVariant& Value() const { return FValue; }
  const std::string& DisplayText() const { return FDisplayText; }

private:
  TVariant FValue;
  std::string FDisplayText;
};

class TmzGridFilterMRUValueItems : public TmzMRUItems {
public:
  void Add(const TVariant& AValue, const std::string& ADisplayText) {
    TmzMRUItems::Add(MakeObject<TmzGridFilterMRUValueItem>(AValue, ADisplayText));
  }
};

// A recent filter: an owned copy of a view's criteria; equal when both write the same criteria data.
class TmzGridFilterMRUItem : public TmzMRUItem {
public:
  explicit TmzGridFilterMRUItem(std::unique_ptr<TmzFilterCriteria> ACriteria) : FCriteria(std::move(ACriteria)) {}
  bool IsSameEntry(const TmzMRUItem& AOther) const override;
  TmzFilterCriteria& Criteria() const { return *FCriteria; }

private:
  std::unique_ptr<TmzFilterCriteria> FCriteria;
};

// The recent filters of a view, with the entries worth showing: those that differ from the view's
// current filter, in list order.
class TmzGridFilterMRUItems : public TmzMRUItems {
public:
  // Rebuilds the visible entries against ACurrent (the view's criteria).
  void UpdateVisibleItems(const TmzFilterCriteria& ACurrent);
  int VisibleCount() const { return int(FVisible.size()); }
  // Null outside 0..VisibleCount-1.
  TmzGridFilterMRUItem* VisibleItems(int AIndex) const;

protected:
  // Any change of the list makes the visible entries stale until the next update.
  void Changed() override { FVisible.clear(); }

private:
  std::vector<TmzGridFilterMRUItem*> FVisible;  // into the list
};
