#pragma once
// Incremental search and record location of a data controller.
//
// StartSearch looks, from the focused record's position to the end and then from the top, for the
// first row whose display text of the search item begins with the text (case-insensitive); the match
// is focused and becomes the only selected row. Focusing another record, editing the focused one or
// removing the search item's field stops the search (the controller calls StopSearch).
//
// The locate objects find records by values: the key locate object compares every record, in
// storage order, with key values kept in an internal record; the group locate object finds the first
// record of a group through the sorted record list.
#include <memory>
#include <string>
#include <vector>

#include "data/mzDataControllerTypes.h"
#include "data/mzDataStorage.h"
#include "platform/base/Variant.h"

class TmzCustomDataController;
class TmzCustomDataField;

// Both texts upper-cased with the locale's mapping; an empty pattern or APrefix false compares the
// whole texts, otherwise AText must start with APattern.
bool TextMatches(const std::string& AText, const std::string& APattern, bool APrefix);

class TmzDataControllerSearch {
public:
  explicit TmzDataControllerSearch(TmzCustomDataController* AController) : FController(AController) {}
  TmzDataControllerSearch(const TmzDataControllerSearch&) = delete;
  TmzDataControllerSearch& operator=(const TmzDataControllerSearch&) = delete;
  virtual ~TmzDataControllerSearch() = default;

  // False for an empty text, without rows, or when nothing matches (the state then stays as it was).
  virtual bool StartSearch(int AItemIndex, const std::string& AText);
  // Next (AForward) or previous match from the focused record, without wrapping.
  virtual bool ContinueSearch(bool AForward);
  void StopSearch();

  bool Searching() const { return FSearching; }
  const std::string& SearchText() const { return FSearchText; }
  int SearchItemIndex() const { return FItemIndex; }
  bool Locked() const { return FLockCount > 0; }
  // The search item's field was removed (AItemIndex) or later items moved down.
  void ItemRemoved(int AItemIndex);
  // The item at AFrom moved to ATo.
  void ItemMoved(int AFrom, int ATo) {
    if (FItemIndex >= 0) FItemIndex = MovedIndex(FItemIndex, AFrom, ATo);
  }

protected:
  // Grid mode: the provider locates (base: nothing found).
  virtual bool GridModeLocate(int AItemIndex, const std::string& AText, bool AContinue, bool AForward);
  bool Matches(int APosition, const std::string& AText) const;
  void FocusMatch(int ARecordIndex, const std::string& AText);

  TmzCustomDataController* FController;

private:
  int FItemIndex = -1;
  std::string FSearchText;
  bool FSearching = false;
  int FLockCount = 0;
};

// Finds the first record (in storage order) whose values of the fields equal the key values.
class TmzDataControllerKeyLocateObject {
public:
  explicit TmzDataControllerKeyLocateObject(TmzCustomDataController* AController);
  TmzDataControllerKeyLocateObject(const TmzDataControllerKeyLocateObject&) = delete;
  TmzDataControllerKeyLocateObject& operator=(const TmzDataControllerKeyLocateObject&) = delete;
  virtual ~TmzDataControllerKeyLocateObject();

  // Key fields and their values (same count); values go into an internal record of the storage.
  void SetKeys(const std::vector<TmzCustomDataField*>& AFields, const std::vector<TVariant>& AValues);
  // Key fields whose values a reader supplies (a dataset reader gives the current record's keys).
  void SetKeys(const std::vector<TmzCustomDataField*>& AFields, TmzValueDefReader& AReader);
  void Clear();
  // The first matching record, -1 when none.
  virtual int FindRecordIndex();

protected:
  TmzCustomDataController* FController;
  std::vector<TmzCustomDataField*> FFields;
  int FKeyRecordIndex = 0;  // internal record, 0 when none
};

// A reader over (definition, value) pairs; a shadow definition of an internal record reads the value
// of its main definition, and definitions without a pair are skipped.
class TmzValueDefUnboundReader : public TmzValueDefReader {
public:
  void Add(TmzValueDef* ADef, const TVariant& AValue) { FValues.emplace_back(ADef, AValue); }
  TVariant ReaderValue(TmzValueDef* ADef) override;
  bool SkipsDef(TmzValueDef* ADef) override { return Find(ADef) == nullptr; }

private:
  const TVariant* Find(TmzValueDef* ADef) const;
  std::vector<std::pair<TmzValueDef*, TVariant>> FValues;
};

// Finds the first record of the group whose grouping values equal the given ones.
class TmzDataControllerGroupLocateObject : public TmzDataControllerKeyLocateObject {
public:
  using TmzDataControllerKeyLocateObject::TmzDataControllerKeyLocateObject;
  int FindRecordIndex() override;
};
