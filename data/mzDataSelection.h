#pragma once
// The selected rows of a data controller. Entries are kept sorted by row index so that a row lookup
// is a binary search; each entry also remembers its record (or, for a group row, level -1 and the
// group index) so that the row information can find the rows again after a refilter or resort.
// Every change reports through OnChanged; the row information turns that into its selection flag.
#include <functional>
#include <vector>

struct TmzSelectionEntry {
  int Level = 0;         // -1 for a group row
  int RecordIndex = -1;  // the group index for a group row
  int RowIndex = -1;
};

class TmzDataSelection {
public:
  TmzDataSelection() = default;
  TmzDataSelection(const TmzDataSelection&) = delete;
  TmzDataSelection& operator=(const TmzDataSelection&) = delete;
  virtual ~TmzDataSelection() = default;

  int Count() const { return static_cast<int>(FEntries.size()); }
  const TmzSelectionEntry& Entry(int AIndex) const { return FEntries[static_cast<size_t>(AIndex)]; }
  const std::vector<TmzSelectionEntry>& Entries() const { return FEntries; }

  // Position of the entry of ARowIndex, or -1.
  int FindByRowIndex(int ARowIndex) const;
  bool IsRowSelected(int ARowIndex) const { return FindByRowIndex(ARowIndex) >= 0; }
  bool IsRecordSelected(int ARecordIndex) const;

  // Adds or removes the entry of a row; answers whether the selection changed.
  bool ChangeSelection(int ARowIndex, int ALevel, int ARecordIndex, bool ASelect);
  void Clear();
  // Replaces all entries at once (sorted by row here); one change report.
  void Assign(std::vector<TmzSelectionEntry> AEntries);

  // -1 when none. Removing the entry of the anchor row clears the anchor.
  int AnchorRowIndex() const { return FAnchorRowIndex; }
  void SetAnchorRowIndex(int AValue) { FAnchorRowIndex = AValue; }

  // Keeps the record indexes in step with the storage: entries of a removed record go, later
  // records move down by one; an inserted record moves the later ones up.
  void RecordRemoved(int ARecordIndex);
  void RecordInserted(int ARecordIndex);
  // Drops the data entries for whose record ARemove answers true.
  void RemoveRecordsIf(const std::function<bool(int)>& ARemove);

  std::function<void()> OnChanged;

protected:
  void Changed();

private:
  int LowerBound(int ARowIndex) const;
  void EraseAt(int AIndex);

  std::vector<TmzSelectionEntry> FEntries;
  int FAnchorRowIndex = -1;
};
