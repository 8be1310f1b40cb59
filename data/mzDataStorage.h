#pragma once
// Record storage: the typed values of a data controller's records.
//
// A storage has two definition lists: the main list (one TmzValueDef per column, records
// 0..RecordCount()-1) and the internal list (one shadow TmzInternalValueDef per main definition,
// records -1, -2, ... used by the controller as scratch records). Every operation takes a record
// index and a definition; a main definition passed for an internal record is mapped to its shadow,
// and a definition that cannot be mapped reads as Null / "" and stores nothing.
//
// Layout (ours): values are kept column-wise. Each definition that holds values owns a column with
// one "has a value" bit per record and the values at a fixed stride; strings are 32-bit handles into
// the storage's string pool (nil = never assigned, which sorts before an assigned ""). A record
// that was never written has no "buffer": all its values are Null and it is streamed as such.
//
// Fast access for sorting (no variants): take the view of a main column once, then read in place:
//   TmzColumnView col = storage.ColumnView(def);          // valid until records or columns change
//   bool isNull = col.IsNull(record);                      // check before reading a value
//   if (col.NullCount() == 0) ...                          // or skip the checks altogether
//   const std::int32_t* ints = col.Int32Data();            // skInt32 columns (Integer, Object)
//   std::string_view s = col.String(record);               // skString columns (UTF-8, ordinal order)
//   int c = col.Compare(r1, r2);                           // the storage order: Null first, then type
// Sorting by that order matches CompareRecordValues; the typed pointers let a sort key on the raw
// values directly (check IsNull first).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/mzBitVector.h"
#include "data/mzStringPool.h"
#include "data/mzValueTypes.h"
#include "platform/base/Object.h"
#include "platform/base/Stream.h"
#include "platform/base/Variant.h"

class TmzDataStorage;
class TmzValueDefs;

// One column's values (owned by its definition; internal to the storage and its views).
struct TmzColumn {
  TmzStoredKind Kind = TmzStoredKind::skNone;
  TVarType Code = varVariant;  // the value type's variant kind (Date and Double share skDouble)
  std::uint32_t Stride = 0;
  TmzBitVector Flags;                // per record: 0 = Null, 1 = has a value
  std::vector<std::uint8_t> Data;    // Stride bytes per record, zero when Null
  std::vector<std::uint32_t> Texts;  // display text handles, present when the column holds text
};

// Typed, read-only access to one column of the main records. Cheap to copy; becomes invalid when
// records are added or removed or the column is re-created, and its string views when any value
// or text is stored (the string pool may compact then).
class TmzColumnView {
public:
  TmzColumnView() = default;
  TmzColumnView(const TmzColumn* AColumn, const TmzStringPool* APool, const TmzValueType* AType)
      : FColumn(AColumn), FPool(APool), FType(AType) {}

  bool IsValid() const { return FColumn != nullptr; }
  const TmzValueType* Type() const { return FType; }
  TmzStoredKind Kind() const { return FColumn ? FColumn->Kind : TmzStoredKind::skNone; }
  int Count() const { return FColumn ? static_cast<int>(FColumn->Flags.size()) : 0; }
  bool IsNull(int ARecordIndex) const { return !FColumn->Flags[static_cast<std::size_t>(ARecordIndex)]; }
  // Records whose value is Null (a popcount over the bits, no per-record work): a sort can skip
  // the Null checks when it is 0.
  int NullCount() const;
  // Bit r of word r / 64 is set when record r has a value.
  const std::uint64_t* ValueBits() const { return FColumn->Flags.Words(); }

  const std::int16_t* Int16Data() const { return reinterpret_cast<const std::int16_t*>(FColumn->Data.data()); }
  const std::uint16_t* UInt16Data() const { return reinterpret_cast<const std::uint16_t*>(FColumn->Data.data()); }
  const std::int32_t* Int32Data() const { return reinterpret_cast<const std::int32_t*>(FColumn->Data.data()); }
  const std::uint8_t* BooleanData() const { return FColumn->Data.data(); }
  const double* DoubleData() const { return reinterpret_cast<const double*>(FColumn->Data.data()); }
  // skInt64 and skCurrency (count of ten-thousandths).
  const std::int64_t* Int64Data() const { return reinterpret_cast<const std::int64_t*>(FColumn->Data.data()); }
  // skString: the UTF-8 bytes (empty for Null and nil). skWideString: the UTF-16 bytes.
  std::string_view String(int ARecordIndex) const {
    return FPool->View(reinterpret_cast<const std::uint32_t*>(FColumn->Data.data())[ARecordIndex]);
  }
  // skString and skWideString: one pool handle per record, resolved by Pool().View (bulk scans
  // that keep both in registers).
  const std::uint32_t* StringHandles() const {
    return reinterpret_cast<const std::uint32_t*>(FColumn->Data.data());
  }
  const TmzStringPool& Pool() const { return *FPool; }
  // String, wide string and variant columns: true while no value was ever assigned.
  bool IsNil(int ARecordIndex) const;

  // The value as a variant (Null when Null).
  TVariant Value(int ARecordIndex) const;
  // The storage order of two records: Null before values, then the value type's order.
  int Compare(int ARecordIndex1, int ARecordIndex2) const;

private:
  const TmzColumn* FColumn = nullptr;
  const TmzStringPool* FPool = nullptr;
  const TmzValueType* FType = nullptr;
};

// One column of a storage. Owned by its definition list (TmzValueDefs::RemoveDef destroys it).
class TmzValueDef : public TObject {
public:
  TmzValueDef(TmzValueDefs* AOwner, TmzValueTypeClass ATypeClass);
  ~TmzValueDef() override;

  TmzValueDefs* Owner() const { return FOwner; }
  TmzDataStorage* Storage() const;
  TmzValueTypeClass TypeClass() const { return FTypeClass; }
  int Index() const;

  // The object the column belongs to (a data field; for a shadow, the main definition's object).
  virtual TObject* LinkObject() const { return FLink; }
  // The stored link as set (for a shadow: its main definition).
  TObject* Link() const { return FLink; }
  void SetLink(TObject* ALink) { FLink = ALink; }

  // Effective flags: HoldsValue is the flag or not the storage's OmitUnstoredValues; HoldsText is
  // false when HoldsValue is.
  virtual bool HoldsValue() const;
  bool HoldsText() const { return FHoldsText && HoldsValue(); }
  bool HoldsValueFlag() const { return FHoldsValue; }
  bool HoldsTextFlag() const { return FHoldsText; }
  // Changing a flag of a definition in a storage re-creates its column empty (all Null).
  void SetHoldsValue(bool AValue);
  void SetHoldsText(bool AValue);
  bool Streamed() const { return FStreamed; }
  void SetStreamed(bool AValue) { FStreamed = AValue; }
  // Copies the HoldsValue and HoldsText flags.
  virtual void AssignFlags(const TmzValueDef& ASource);
  bool NeedsTextConversion() const { return FTypeClass->IsTextType(); }

  TmzColumn* Column() const { return FColumn.get(); }

private:
  friend class TmzValueDefs;
  friend class TmzDataStorage;
  void RebuildColumn(int ARecordCount);

  TmzValueDefs* FOwner;
  TmzValueTypeClass FTypeClass;
  TObject* FLink = nullptr;
  bool FHoldsValue = true;
  bool FHoldsText = false;
  bool FStreamed = true;
  std::unique_ptr<TmzColumn> FColumn;  // null while the definition holds no values
};

// Shadow of a main definition in the internal records: always holds values; links to the main
// definition and answers the main definition's link object.
class TmzInternalValueDef : public TmzValueDef {
public:
  using TmzValueDef::TmzValueDef;
  TObject* LinkObject() const override;
  bool HoldsValue() const override { return true; }
  TmzValueDef* MainDef() const { return static_cast<TmzValueDef*>(Link()); }
};

// An ordered list of definitions and the records laid out by it.
class TmzValueDefs {
public:
  explicit TmzValueDefs(TmzDataStorage* AStorage) : FStorage(AStorage) {}
  virtual ~TmzValueDefs();
  TmzValueDefs(const TmzValueDefs&) = delete;
  TmzValueDefs& operator=(const TmzValueDefs&) = delete;

  TmzDataStorage* Storage() const { return FStorage; }
  // Appends a definition; every existing record gets Null in it. A main definition gets its shadow
  // in the internal list first.
  TmzValueDef* AddDef(TmzValueTypeClass ATypeClass, bool AHoldsValue, TObject* ALink, bool AHoldsText);
  // Removes and destroys the definition (and a main definition's shadow). When it was the last
  // definition holding values, every record of the list loses its buffer (becomes all Null).
  void RemoveDef(TmzValueDef* ADef);
  int DefCount() const { return static_cast<int>(FDefs.size()); }
  // Uses the streaming order while the storage streams. Null outside 0..DefCount()-1.
  TmzValueDef* DefAt(int AIndex) const;
  int IndexOf(const TmzValueDef* ADef) const;
  // Definitions that effectively hold values.
  int StoredDefCount() const;
  // Record slots of this list.
  int RecordCount() const { return static_cast<int>(FFlags.size()); }
  virtual bool IsInternal() const { return false; }

protected:
  virtual std::unique_ptr<TmzValueDef> CreateDef(TmzValueTypeClass ATypeClass);

private:
  friend class TmzDataStorage;
  friend class TmzValueDef;

  TmzDataStorage* FStorage;
  std::vector<std::unique_ptr<TmzValueDef>> FDefs;
  // Per record: bit 0 = internal slot taken, bit 1 = has a buffer.
  std::vector<std::uint8_t> FFlags;
  std::vector<std::int32_t> FIDs;
};

class TmzInternalValueDefs : public TmzValueDefs {
public:
  using TmzValueDefs::TmzValueDefs;
  bool IsInternal() const override { return true; }
  // The shadow whose link is AMainDef (searched from the last); null when none.
  TmzValueDef* FindShadow(const TmzValueDef* AMainDef) const;

protected:
  std::unique_ptr<TmzValueDef> CreateDef(TmzValueTypeClass ATypeClass) override;
};

// Supplies the values of one record to FillRecord (base of the controllers' readers).
class TmzValueDefReader {
public:
  virtual ~TmzValueDefReader() = default;
  virtual std::string ReaderText(TmzValueDef* ADef);
  virtual TVariant ReaderValue(TmzValueDef* ADef);
  virtual bool SkipsDef(TmzValueDef* ADef);
};

class TmzDataStorage : public TObject {
public:
  TmzDataStorage();
  ~TmzDataStorage() override;

  TmzValueDefs& ValueDefs() { return *FValueDefs; }
  TmzInternalValueDefs& InternalValueDefs() { return *FInternalValueDefs; }
  // The internal list for negative indexes, the main list otherwise.
  TmzValueDefs& DefsForRecord(int ARecordIndex);

  // Records. Main indexes outside 0..RecordCount()-1 and unknown internal indexes raise EListError
  // "List index out of bounds (n)".
  int AddRecord();
  void InsertRecordAt(int ARecordIndex);  // 0..RecordCount()
  void RemoveRecord(int ARecordIndex);
  int NewInternalRecord();
  int RecordCount() const { return FValueDefs->RecordCount(); }
  void SetRecordCount(int AValue);
  int InternalRecordCount() const { return FInternalValueDefs->RecordCount(); }
  // False while the record was never written (or was freed): all its values are Null.
  bool HasBuffer(int ARecordIndex) const;

  // Values and display texts.
  TVariant RecordValue(int ARecordIndex, TmzValueDef* ADef) const;
  // Raises the conversion error of the value type when AValue does not convert; the record keeps
  // its previous value then.
  void StoreValue(int ARecordIndex, TmzValueDef* ADef, const TVariant& AValue);
  // The stored display text when the definition holds text (also for Null); otherwise "" for Null
  // and the value type's default text.
  std::string RecordText(int ARecordIndex, TmzValueDef* ADef) const;
  // Stores only when the definition holds text.
  void StoreText(int ARecordIndex, TmzValueDef* ADef, std::string_view AText);
  bool IsValueNull(int ARecordIndex, TmzValueDef* ADef) const;

  // Record IDs (4 bytes per record while RecordIDsEnabled); reading or writing gives the record a
  // buffer. 0 when IDs are disabled.
  int RecordID(int ARecordIndex);
  void AssignRecordID(int ARecordIndex, int AID);
  int NextRecordID() const { return FNextID; }

  // Null first, then the value type's order; the two records may lie in different lists.
  int CompareRecordValues(int ARecordIndex1, int ARecordIndex2, TmzValueDef* ADef) const;
  // Typed access to a main column (see the top of this file); invalid view for a definition
  // without values.
  TmzColumnView ColumnView(const TmzValueDef* ADef) const;

  void FillRecord(int ARecordIndex, TmzValueDefReader& AReader);
  void ForEachDef(int ARecordIndex, const std::function<void(TmzValueDef*)>& ACallback);

  void ResetStorage(bool AKeepInternal);
  void DropInternalRecords();
  void DropRecords(bool ADeleteSlots);
  void StartLoading() {}
  // Returns the spare capacity that appending one record at a time leaves behind.
  void FinishLoading();
  // While streaming, the main list iterates in the order of ALess (a stable sort of a copy).
  void StartStreaming(const std::function<bool(const TmzValueDef*, const TmzValueDef*)>& ALess);
  void FinishStreaming();
  bool IsStreaming() const { return FStreamOrder != nullptr; }

  // The record stream: see docs/values.md. Load raises EReadError on short or corrupt input and
  // keeps what was read so far.
  void SaveRecordToStream(int ARecordIndex, TStream& AStream);
  void LoadRecordFromStream(int ARecordIndex, TStream& AStream);

  bool RecordIDsEnabled() const { return FRecordIDsEnabled; }
  void SetRecordIDsEnabled(bool AValue);
  bool OmitUnstoredValues() const { return FOmitUnstoredValues; }
  void SetOmitUnstoredValues(bool AValue);

  std::function<void(TmzDataStorage*)> OnInternalRecordsCleared;

  // Memory held by the records (columns, flags, IDs, string pool), for the benchmarks.
  std::size_t AllocatedBytes() const;
  const TmzStringPool& StringPool() const { return FStrings; }

private:
  friend class TmzValueDefs;
  friend class TmzValueDef;

  struct TSlot {
    TmzValueDefs* List;
    std::size_t Row;
  };
  TSlot SlotOf(int ARecordIndex) const;  // raises EListError
  TmzValueDef* MapDef(int ARecordIndex, TmzValueDef* ADef) const;
  void Allocate(const TSlot& ASlot);
  void FreeBuffer(const TSlot& ASlot);
  void InsertRows(TmzValueDefs& AList, std::size_t ARow, std::size_t ACount);
  void EraseRow(TmzValueDefs& AList, std::size_t ARow);
  void ReleaseCell(TmzColumn& AColumn, std::size_t ARow);  // value and display text
  void ClearValue(TmzColumn& AColumn, std::size_t ARow);   // value only
  void WriteCell(TmzColumn& AColumn, std::size_t ARow, const TmzValueType* AType, const TVariant& AStored);
  TVariant ReadCell(const TmzColumn& AColumn, std::size_t ARow) const;
  void StoreCellText(TmzColumn& AColumn, std::size_t ARow, std::string_view AText);
  void DefAdded(TmzValueDefs& AList, TmzValueDef* ADef);
  void RelayOut(TmzValueDefs& AList);
  void CompactStrings();
  void AssignNextID(const TSlot& ASlot);

  int FNextID = 1;
  std::unique_ptr<TmzInternalValueDefs> FInternalValueDefs;
  std::unique_ptr<TmzValueDefs> FValueDefs;
  bool FRecordIDsEnabled = false;
  bool FOmitUnstoredValues = false;
  std::unique_ptr<std::vector<TmzValueDef*>> FStreamOrder;
  TmzStringPool FStrings;
};
