#pragma once
// The value list a filter dropdown shows for an item: fixed entries ((All), (Custom...), (Blanks),
// (NonBlanks)), entries an application adds, recent values in front, and the item's distinct
// values sorted ascending. Created on demand by whoever shows a dropdown (CreateValueList of the
// criteria) and owned by it; it keeps no reference to records.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Variant.h"

class TmzFilterCriteria;
class TmzFilterCriteriaItem;
class TmzDataFilterCriteria;
class TmzCustomDataField;

enum TmzFilterValueKind : std::uint8_t {
  fvkAll,             // "(All)": remove the item's criteria
  fvkCustom,          // "(Custom...)": open the custom filter dialog
  fvkBlanks,          // "(Blanks)"
  fvkNonBlanks,       // "(NonBlanks)"
  fvkUserChoice,      // added by the application; choosing it raises the item's OnUserFiltering
  fvkValue,           // one distinct value
  fvkRecentValue,     // a recently used value
  fvkRecentSeparator  // after the recent values
};

struct TmzFilterValueItem {
  TmzFilterValueKind Kind = fvkValue;
  TVariant Value;
  std::string DisplayText;
};

class TmzFilterValueList {
public:
  // ACriteria is not owned.
  explicit TmzFilterValueList(TmzFilterCriteria* ACriteria) : FCriteria(ACriteria) {}
  virtual ~TmzFilterValueList() = default;
  TmzFilterValueList(const TmzFilterValueList&) = delete;
  TmzFilterValueList& operator=(const TmzFilterValueList&) = delete;

  // Negative, 0 or positive as entry AIndex sorts before, with or after (AValue, AText).
  virtual int CompareEntry(int AIndex, const TVariant& AValue, const std::string& AText);
  // Recent values go in front (before a separator), kinds All..UserChoice before the first value,
  // values at their sorted place unless equal to one present (or at the end with AAppendUnsorted).
  virtual void AddEntry(TmzFilterValueKind AKind, const TVariant& AValue, bool AAppendUnsorted,
                        const std::string& AText);
  virtual void ClearEntries() { FEntries.clear(); }
  // The recent values one by one, then a binary search of the values; AIndex is the entry found
  // or the insertion point.
  virtual bool FindEntry(const TVariant& AValue, const std::string& AText, int& AIndex);
  // The entry that stands for ACriterion (null: (All)); -1 when the list has no such entry.
  virtual int EntryIndexOfCriterion(TmzFilterCriteriaItem* ACriterion);
  // The first entry of AKind whose value equals AValue (any value when AValue is Null); -1 if none.
  int FindEntryByKind(TmzFilterValueKind AKind, const TVariant& AValue = TVariant::Null()) const;

  int Count() const { return static_cast<int>(FEntries.size()); }
  const TmzFilterValueItem& Items(int AIndex) const { return FEntries.at(static_cast<std::size_t>(AIndex)); }
  // For OnGetValueList handlers.
  void DeleteEntry(int AIndex) { FEntries.erase(FEntries.begin() + AIndex); }

  bool SortsByDisplayText() const { return FSortsByDisplayText; }
  void SetSortsByDisplayText(bool AValue) { FSortsByDisplayText = AValue; }
  TmzFilterCriteria* Criteria() const { return FCriteria; }

protected:
  int FirstValueIndex() const;
  std::vector<TmzFilterValueItem> FEntries;

private:
  TmzFilterCriteria* FCriteria;
  bool FSortsByDisplayText = false;
};

class TmzDataFilterValueList : public TmzFilterValueList {
public:
  explicit TmzDataFilterValueList(TmzDataFilterCriteria* ACriteria);

  // Fills the list for item AItemIndex: (All), (Custom...), (Blanks) / (NonBlanks) when they apply
  // and the distinct values of the records (of the filtered records with AFilteredOnly, when any
  // pass), the first record winning among equal values; then the criteria's OnGetValueList.
  virtual void LoadValues(int AItemIndex, bool AUseItemSorting = true, bool AFilteredOnly = false);

  TmzDataFilterCriteria* DataCriteria() const;

private:
  struct TCandidate {
    TVariant Value;
    int RecordIndex;
  };
  // Adds the candidates as AddEntry would one by one, by sorting when the values allow it.
  void AddValues(std::vector<TCandidate>& ACandidates, int AItemIndex);
  bool AddValuesSorted(std::vector<TCandidate>& ACandidates, int AItemIndex);
  bool LoadTypedValues(int AItemIndex, TmzCustomDataField* AField, bool AFiltered, int ACount, bool& ABlanks);
};
