// Record storage over columns. A record "buffer" is a flag per record (bit 1); a record without it
// has every cell zero and Null, no display texts and ID 0, which every operation keeps true, so
// freeing a buffer means releasing the record's cells. Strings and display texts live in the string
// pool; variant cells own a heap TVariant.
#include "data/mzDataStorage.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "data/mzDataStreams.h"
#include "data/mzVariantUtils.h"
#include "platform/base/Exception.h"

namespace {

constexpr std::uint8_t FlagTaken = 1;   // internal record slot in use
constexpr std::uint8_t FlagBuffer = 2;  // the record has a buffer

// Bytes per cell in a column. The size must equal that of the type which Load and Put use for the
// same kind, because a cell is found at row times stride: a pooled string takes 4 bytes for its
// 32-bit handle, and a variant cell takes one pointer.
std::uint32_t StrideOf(TmzStoredKind AKind) {
  switch (AKind) {
    case TmzStoredKind::skNone:
      return 0;
    case TmzStoredKind::skString:
    case TmzStoredKind::skWideString:
      return 4;
    case TmzStoredKind::skInt16:
    case TmzStoredKind::skUInt16:
      return 2;
    case TmzStoredKind::skInt32:
      return 4;
    case TmzStoredKind::skBoolean:
      return 1;
    case TmzStoredKind::skDouble:
    case TmzStoredKind::skCurrency:
    case TmzStoredKind::skInt64:
      return 8;
    case TmzStoredKind::skBcd:
      return sizeof(TBcd);
    case TmzStoredKind::skSQLTimeStamp:
      return sizeof(TSQLTimeStamp);
    case TmzStoredKind::skVariant:
      return sizeof(TVariant*);
  }
  return 0;
}

// Shared failure for a record index outside its list. The message shows the index as the caller
// passed it, so a negative number points to an internal record.
[[noreturn]] void IndexError(int AIndex) {
  throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
}

// Copies a cell out with memcpy because the column is a plain byte array. In an 8-byte column, row
// 3 is read from bytes 24 to 31. Neither the row nor the type is checked, so the caller must have
// validated the row and must pick T to match the column's kind.
template <class T>
T Load(const TmzColumn& AColumn, std::size_t ARow) {
  T value;
  std::memcpy(&value, AColumn.Data.data() + ARow * AColumn.Stride, sizeof(T));
  return value;
}

template <class T>
void Put(TmzColumn& AColumn, std::size_t ARow, const T& AValue) {
  std::memcpy(AColumn.Data.data() + ARow * AColumn.Stride, &AValue, sizeof(T));
}

bool IsPooled(TmzStoredKind AKind) {
  return AKind == TmzStoredKind::skString || AKind == TmzStoredKind::skWideString;
}

// Reverses the way WriteCell stores wide text, two bytes per UTF-16 unit. An odd trailing byte
// would be dropped by the division.
std::u16string WideFromBytes(std::string_view ABytes) {
  std::u16string text(ABytes.size() / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), ABytes.data(), text.size() * 2);
  return text;
}

// Turns a cell back into a variant. The column's flag bit is looked at first, so the zero bytes of
// an unset cell come back as Null and not as the number 0. Handles and pointers get a second
// check, so a nil one also reads as Null even if its flag is set.
TVariant ReadColumnCell(const TmzStringPool& APool, const TmzColumn& AColumn, std::size_t ARow) {
  if (AColumn.Flags[ARow] == 0) return TVariant::Null();
  switch (AColumn.Kind) {
    case TmzStoredKind::skNone:
      return TVariant::Null();
    case TmzStoredKind::skString: {
      auto h = Load<std::uint32_t>(AColumn, ARow);
      return h == TmzStringPool::NilHandle ? TVariant::Null() : TVariant(APool.View(h));
    }
    case TmzStoredKind::skWideString: {
      auto h = Load<std::uint32_t>(AColumn, ARow);
      return h == TmzStringPool::NilHandle ? TVariant::Null() : TVariant(WideFromBytes(APool.View(h)));
    }
    case TmzStoredKind::skInt16:
      return TVariant(Load<std::int16_t>(AColumn, ARow));
    case TmzStoredKind::skUInt16:
      return TVariant(Load<std::uint16_t>(AColumn, ARow));
    case TmzStoredKind::skInt32:
      return TVariant(static_cast<int>(Load<std::int32_t>(AColumn, ARow)));
    case TmzStoredKind::skBoolean:
      return TVariant(Load<std::uint8_t>(AColumn, ARow) != 0);
    case TmzStoredKind::skDouble: {
      double d = Load<double>(AColumn, ARow);
      // Dates share the 8-byte double layout with plain numbers. Only the column's type code tells
      // them apart, so it decides which kind of variant comes back.
      return AColumn.Code == varDate ? TVariant::FromDate(d) : TVariant(d);
    }
    case TmzStoredKind::skCurrency:
      return TVariant(TCurrency{Load<std::int64_t>(AColumn, ARow)});
    case TmzStoredKind::skInt64:
      return TVariant(static_cast<long long>(Load<std::int64_t>(AColumn, ARow)));
    case TmzStoredKind::skBcd:
      return TVariant(Load<TBcd>(AColumn, ARow));
    case TmzStoredKind::skSQLTimeStamp:
      return TVariant(Load<TSQLTimeStamp>(AColumn, ARow));
    case TmzStoredKind::skVariant: {
      auto* p = Load<TVariant*>(AColumn, ARow);
      return p ? *p : TVariant::Null();
    }
  }
  return TVariant::Null();
}

int Sign(long long A, long long B) { return A < B ? -1 : A > B ? 1 : 0; }

// Orders by UTF-16 unit value, without regard to locale. The units are copied out by memcpy since
// pool text need not be aligned for char16_t. When the common part is equal the shorter text comes
// first: "ab" (4 bytes) against "abc" (6 bytes) gives -1.
int CompareWide(std::string_view A, std::string_view B) {
  std::size_t n = std::min(A.size(), B.size()) / 2;
  for (std::size_t i = 0; i < n; ++i) {
    char16_t a, b;
    std::memcpy(&a, A.data() + 2 * i, 2);
    std::memcpy(&b, B.data() + 2 * i, 2);
    if (a != b) return a < b ? -1 : 1;
  }
  return Sign(static_cast<long long>(A.size()), static_cast<long long>(B.size()));
}

// Values of two non-Null cells of one kind (the columns may belong to different lists).
int CompareCells(const TmzStringPool& APool, const TmzColumn& A, std::size_t ARowA, const TmzColumn& B,
                 std::size_t ARowB) {
  switch (A.Kind) {
    case TmzStoredKind::skNone:
      return 0;
    case TmzStoredKind::skString:
    case TmzStoredKind::skWideString: {
      auto ha = Load<std::uint32_t>(A, ARowA), hb = Load<std::uint32_t>(B, ARowB);
      // A nil handle ranks before any text, and two nil handles are equal, so View is not needed
      // for them.
      if (ha == TmzStringPool::NilHandle || hb == TmzStringPool::NilHandle)
        return ha == hb ? 0 : ha == TmzStringPool::NilHandle ? -1 : 1;
      if (A.Kind == TmzStoredKind::skWideString) return CompareWide(APool.View(ha), APool.View(hb));
      int c = APool.View(ha).compare(APool.View(hb));
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case TmzStoredKind::skInt16:
      // The small kinds answer the plain difference, so 5 against 3 gives 2, not 1; callers may
      // rely only on the sign. Both operands are promoted to int, where even -32768 minus 32767
      // fits. The 32-bit and 64-bit kinds go through Sign because their difference could overflow.
      return Load<std::int16_t>(A, ARowA) - Load<std::int16_t>(B, ARowB);
    case TmzStoredKind::skUInt16:
      return Load<std::uint16_t>(A, ARowA) - Load<std::uint16_t>(B, ARowB);
    case TmzStoredKind::skBoolean:
      return Load<std::uint8_t>(A, ARowA) - Load<std::uint8_t>(B, ARowB);
    case TmzStoredKind::skInt32:
      return Sign(Load<std::int32_t>(A, ARowA), Load<std::int32_t>(B, ARowB));
    case TmzStoredKind::skCurrency:
    case TmzStoredKind::skInt64:
      return Sign(Load<std::int64_t>(A, ARowA), Load<std::int64_t>(B, ARowB));
    case TmzStoredKind::skDouble: {
      double a = Load<double>(A, ARowA), b = Load<double>(B, ARowB);
      if (a == b) return 0;
      return a >= b ? 1 : -1;
    }
    case TmzStoredKind::skBcd:
      return BcdCompare(Load<TBcd>(A, ARowA), Load<TBcd>(B, ARowB));
    case TmzStoredKind::skSQLTimeStamp:
      return SQLTimeStampCompare(Load<TSQLTimeStamp>(A, ARowA), Load<TSQLTimeStamp>(B, ARowB));
    case TmzStoredKind::skVariant: {
      auto* pa = Load<TVariant*>(A, ARowA);
      auto* pb = Load<TVariant*>(B, ARowB);
      if (!pa || !pb) return pa == pb ? 0 : !pa ? -1 : 1;
      return CompareVariants(*pa, *pb);
    }
  }
  return 0;
}

// Null before every value, then the cells' order.
int CompareNullAware(const TmzStringPool& APool, const TmzColumn* A, std::size_t ARowA, const TmzColumn* B,
                     std::size_t ARowB) {
  // A missing column counts as Null, just like a cleared flag bit. Two Nulls are equal and a
  // single Null sorts first, which also keeps CompareCells from meeting a null column pointer.
  bool nullA = !A || A->Flags[ARowA] == 0;
  bool nullB = !B || B->Flags[ARowB] == 0;
  if (nullA || nullB) return nullA == nullB ? 0 : nullA ? -1 : 1;
  return CompareCells(APool, *A, ARowA, *B, ARowB);
}

}  // namespace

// ---- column view ----------------------------------------------------------------------------

bool TmzColumnView::IsNil(int ARecordIndex) const {
  auto row = static_cast<std::size_t>(ARecordIndex);
  if (IsPooled(FColumn->Kind)) return Load<std::uint32_t>(*FColumn, row) == TmzStringPool::NilHandle;
  if (FColumn->Kind == TmzStoredKind::skVariant) return Load<TVariant*>(*FColumn, row) == nullptr;
  return false;
}

// Counts the set flag bits a 64-bit word at a time and subtracts them from the record count. For
// 130 records, (130 + 63) / 64 gives 3 words. The last word is counted whole, so its bits beyond
// the record count have to stay zero.
int TmzColumnView::NullCount() const {
  if (!FColumn) return 0;
  std::size_t count = FColumn->Flags.size(), set = 0;
  const std::uint64_t* words = FColumn->Flags.Words();
  for (std::size_t w = 0; w < (count + 63) / 64; ++w) set += static_cast<std::size_t>(std::popcount(words[w]));
  return static_cast<int>(count - set);
}

TVariant TmzColumnView::Value(int ARecordIndex) const {
  return ReadColumnCell(*FPool, *FColumn, static_cast<std::size_t>(ARecordIndex));
}

int TmzColumnView::Compare(int ARecordIndex1, int ARecordIndex2) const {
  return CompareNullAware(*FPool, FColumn, static_cast<std::size_t>(ARecordIndex1), FColumn,
                          static_cast<std::size_t>(ARecordIndex2));
}

// ---- definitions ----------------------------------------------------------------------------

TmzValueDef::TmzValueDef(TmzValueDefs* AOwner, TmzValueTypeClass ATypeClass)
    : FOwner(AOwner), FTypeClass(ATypeClass ? ATypeClass : TmzValueType::Instance()) {}

TmzValueDef::~TmzValueDef() = default;

TmzDataStorage* TmzValueDef::Storage() const { return FOwner ? FOwner->Storage() : nullptr; }

int TmzValueDef::Index() const { return FOwner ? FOwner->IndexOf(this) : -1; }

// A definition that does not ask for values still gets a column unless the storage omits unstored
// values. Other code should therefore ask this method and not the raw flag, and must expect a null
// Column() when the answer is false.
bool TmzValueDef::HoldsValue() const {
  TmzDataStorage* storage = Storage();
  return FHoldsValue || !(storage && storage->OmitUnstoredValues());
}

// Changing the flag lays the columns of the owning list out again, which empties a column whose
// layout no longer fits. A definition that is not in its owner's list yet only records the flag;
// its column is built when it is added.
void TmzValueDef::SetHoldsValue(bool AValue) {
  if (FHoldsValue == AValue) return;
  FHoldsValue = AValue;
  if (FOwner && FOwner->IndexOf(this) >= 0) FOwner->Storage()->RelayOut(*FOwner);
}

void TmzValueDef::SetHoldsText(bool AValue) {
  if (FHoldsText == AValue) return;
  FHoldsText = AValue;
  if (FOwner && FOwner->IndexOf(this) >= 0) FOwner->Storage()->RelayOut(*FOwner);
}

void TmzValueDef::AssignFlags(const TmzValueDef& ASource) {
  SetHoldsValue(ASource.FHoldsValue);
  SetHoldsText(ASource.FHoldsText);
}

// Builds an empty column for ARecordCount records; 10 records of a 4-byte kind get 40 zero bytes
// and 10 cleared flags. The old column is simply destroyed, which gives back neither its pool
// handles nor its heap variants, so the caller must run ReleaseCell over its rows beforehand.
void TmzValueDef::RebuildColumn(int ARecordCount) {
  if (!HoldsValue()) {
    FColumn.reset();
    return;
  }
  auto column = std::make_unique<TmzColumn>();
  column->Kind = FTypeClass->StoredKind();
  column->Code = FTypeClass->VariantTypeCode();
  column->Stride = StrideOf(column->Kind);
  auto n = static_cast<std::size_t>(ARecordCount);
  column->Flags.assign(n);
  column->Data.assign(n * column->Stride, 0);
  // Texts stays empty for a definition without display text, and much of the storage uses that as
  // its test. It is empty as well when there are no records yet.
  if (HoldsText()) column->Texts.assign(n, TmzStringPool::NilHandle);
  FColumn = std::move(column);
}

TObject* TmzInternalValueDef::LinkObject() const {
  TmzValueDef* main = MainDef();
  return main ? main->LinkObject() : nullptr;
}

TmzValueDefs::~TmzValueDefs() = default;

std::unique_ptr<TmzValueDef> TmzValueDefs::CreateDef(TmzValueTypeClass ATypeClass) {
  return MakeObject<TmzValueDef>(this, ATypeClass);
}

std::unique_ptr<TmzValueDef> TmzInternalValueDefs::CreateDef(TmzValueTypeClass ATypeClass) {
  return MakeObject<TmzInternalValueDef>(this, ATypeClass);
}

// Adding a main definition also adds a shadow to the internal list, linked back to it, so that
// internal records can hold the same fields. The shadow is created with the value flag on,
// whatever the main definition asks for. The link stays valid when the unique_ptr is moved into
// the list, since the object itself does not move.
TmzValueDef* TmzValueDefs::AddDef(TmzValueTypeClass ATypeClass, bool AHoldsValue, TObject* ALink,
                                  bool AHoldsText) {
  std::unique_ptr<TmzValueDef> def = CreateDef(ATypeClass);
  def->FLink = ALink;
  // The flags are written directly and not through the setters, because the definition has no
  // column yet and RebuildColumn reads them below.
  def->FHoldsValue = AHoldsValue;
  def->FHoldsText = AHoldsText;
  if (!IsInternal()) FStorage->FInternalValueDefs->AddDef(ATypeClass, true, def.get(), AHoldsText);
  def->RebuildColumn(RecordCount());
  FDefs.push_back(std::move(def));
  TmzValueDef* added = FDefs.back().get();
  // While a stream order is active it must list the same definitions as FDefs, since DefAt checks
  // the index against DefCount but then reads from the order.
  if (!IsInternal() && FStorage->FStreamOrder) FStorage->FStreamOrder->push_back(added);
  return added;
}

// Removes a definition in dependency order: first its shadow, found through the link to ADef, then
// its stream-order entry, then the contents of its cells, and last the object itself. The
// recursive call works on the internal list and so skips the first two steps. A definition of
// another list is ignored.
void TmzValueDefs::RemoveDef(TmzValueDef* ADef) {
  int index = IndexOf(ADef);
  if (index < 0) return;
  if (!IsInternal()) {
    if (TmzValueDef* shadow = FStorage->FInternalValueDefs->FindShadow(ADef))
      FStorage->FInternalValueDefs->RemoveDef(shadow);
    if (FStorage->FStreamOrder) std::erase(*FStorage->FStreamOrder, ADef);
  }
  // ADef is still in the list and counts itself here, so a count below 2 means that no other
  // definition holds values.
  if (ADef->HoldsValue() && StoredDefCount() < 2) {
    // The last column with values: the records lose their buffers altogether (IDs included).
    for (std::size_t row = 0; row < FFlags.size(); ++row) FStorage->FreeBuffer({this, row});
  } else if (TmzColumn* column = ADef->Column()) {
    // Destroying the column would not return pooled strings or delete heap variants, so each row
    // is released by hand first.
    for (std::size_t row = 0; row < FFlags.size(); ++row) FStorage->ReleaseCell(*column, row);
  }
  FDefs.erase(FDefs.begin() + index);
}

// During streaming the index follows the stream order, otherwise the order of creation. IndexOf
// keeps to the order of creation, so the two need not agree between StartStreaming and
// FinishStreaming. An index outside the list gives null.
TmzValueDef* TmzValueDefs::DefAt(int AIndex) const {
  if (AIndex < 0 || AIndex >= DefCount()) return nullptr;
  if (!IsInternal() && FStorage->FStreamOrder) return (*FStorage->FStreamOrder)[static_cast<std::size_t>(AIndex)];
  return FDefs[static_cast<std::size_t>(AIndex)].get();
}

int TmzValueDefs::IndexOf(const TmzValueDef* ADef) const {
  for (std::size_t i = 0; i < FDefs.size(); ++i)
    if (FDefs[i].get() == ADef) return static_cast<int>(i);
  return -1;
}

int TmzValueDefs::StoredDefCount() const {
  int n = 0;
  for (const auto& def : FDefs)
    if (def->HoldsValue()) ++n;
  return n;
}

// Finds the internal twin of a main definition by its link and not by position, so the two lists
// need not run in step.
TmzValueDef* TmzInternalValueDefs::FindShadow(const TmzValueDef* AMainDef) const {
  for (int i = DefCount() - 1; i >= 0; --i) {
    TmzValueDef* def = DefAt(i);
    if (def->Link() == AMainDef) return def;
  }
  return nullptr;
}

std::string TmzValueDefReader::ReaderText(TmzValueDef*) { return {}; }
TVariant TmzValueDefReader::ReaderValue(TmzValueDef*) { return TVariant::Null(); }
bool TmzValueDefReader::SkipsDef(TmzValueDef*) { return false; }

// ---- storage: records -----------------------------------------------------------------------

TmzDataStorage::TmzDataStorage()
    : FInternalValueDefs(std::make_unique<TmzInternalValueDefs>(this)),
      FValueDefs(std::make_unique<TmzValueDefs>(this)) {}

TmzDataStorage::~TmzDataStorage() {
  Destroying();
  // Only variant cells own heap memory outside the pool.
  for (TmzValueDefs* list :
       {static_cast<TmzValueDefs*>(FValueDefs.get()), static_cast<TmzValueDefs*>(FInternalValueDefs.get())})
    for (const auto& def : list->FDefs)
      if (TmzColumn* column = def->Column(); column && column->Kind == TmzStoredKind::skVariant)
        for (std::size_t row = 0; row < column->Flags.size(); ++row) delete Load<TVariant*>(*column, row);
}

TmzValueDefs& TmzDataStorage::DefsForRecord(int ARecordIndex) {
  if (ARecordIndex < 0) return *FInternalValueDefs;
  return *FValueDefs;
}

// Turns a record index into a list and a row, and throws when the row does not exist. Negative
// indexes name internal records: -1 is row 0 and -3 is row 2. The negation is done in 64 bits
// because the smallest int has no positive counterpart in 32 bits.
TmzDataStorage::TSlot TmzDataStorage::SlotOf(int ARecordIndex) const {
  if (ARecordIndex >= 0) {
    if (ARecordIndex >= FValueDefs->RecordCount()) IndexError(ARecordIndex);
    return {FValueDefs.get(), static_cast<std::size_t>(ARecordIndex)};
  }
  long long row = -static_cast<long long>(ARecordIndex) - 1;
  if (row >= FInternalValueDefs->RecordCount()) IndexError(ARecordIndex);
  return {FInternalValueDefs.get(), static_cast<std::size_t>(row)};
}

// Lets callers pass a main definition for either sort of record: for an internal record it is
// replaced by its shadow. An internal definition used with a main record, or a definition of
// another storage, gives null, which readers treat as Null and writers as nothing to do.
TmzValueDef* TmzDataStorage::MapDef(int ARecordIndex, TmzValueDef* ADef) const {
  if (!ADef) return nullptr;
  TmzValueDefs* list = ARecordIndex < 0 ? static_cast<TmzValueDefs*>(FInternalValueDefs.get()) : FValueDefs.get();
  if (ADef->Owner() == list) return ADef;
  if (ARecordIndex < 0 && ADef->Owner() == FValueDefs.get()) return FInternalValueDefs->FindShadow(ADef);
  return nullptr;
}

// Needs no memory work, since the row already exists in each column and is zero. The bit matters
// all the same: FreeBuffer skips a record without it, so it must be set before anything is put
// into the record's cells.
void TmzDataStorage::Allocate(const TSlot& ASlot) { ASlot.List->FFlags[ASlot.Row] |= FlagBuffer; }

// Gives back what a cell owns and returns it to the empty state, display text included. Zeroing
// the bytes is part of the contract: a stale pointer would be deleted a second time by the next
// release.
void TmzDataStorage::ReleaseCell(TmzColumn& AColumn, std::size_t ARow) {
  if (IsPooled(AColumn.Kind)) {
    FStrings.Release(Load<std::uint32_t>(AColumn, ARow));
  } else if (AColumn.Kind == TmzStoredKind::skVariant) {
    delete Load<TVariant*>(AColumn, ARow);
  }
  if (AColumn.Stride) std::memset(AColumn.Data.data() + ARow * AColumn.Stride, 0, AColumn.Stride);
  AColumn.Flags.Set(ARow, false);
  if (!AColumn.Texts.empty()) {
    FStrings.Release(AColumn.Texts[ARow]);
    AColumn.Texts[ARow] = TmzStringPool::NilHandle;
  }
}

// Null keeps the display text: it belongs to the text slot, not to the value.
void TmzDataStorage::ClearValue(TmzColumn& AColumn, std::size_t ARow) {
  if (AColumn.Texts.empty()) {
    ReleaseCell(AColumn, ARow);
    return;
  }
  // The text handle is taken out of its slot for the duration of the call, because ReleaseCell
  // would otherwise return it to the pool, and is put back afterwards.
  std::uint32_t text = AColumn.Texts[ARow];
  AColumn.Texts[ARow] = TmzStringPool::NilHandle;
  ReleaseCell(AColumn, ARow);
  AColumn.Texts[ARow] = text;
}

// Empties a record but keeps its row. Clearing the whole flag byte also removes the in-use mark of
// an internal record, which makes its slot available to NewInternalRecord again.
void TmzDataStorage::FreeBuffer(const TSlot& ASlot) {
  std::uint8_t& flags = ASlot.List->FFlags[ASlot.Row];
  if (flags & FlagBuffer) {
    for (const auto& def : ASlot.List->FDefs)
      if (TmzColumn* column = def->Column()) ReleaseCell(*column, ASlot.Row);
    if (!ASlot.List->FIDs.empty()) ASlot.List->FIDs[ASlot.Row] = 0;
  }
  flags = 0;
}

// Widens the parallel arrays of a list together, because one row number addresses them all. Two
// rows inserted at row 3 of an 8-byte column add 16 zero bytes at offset 24. The new records have
// no buffer and ID 0.
void TmzDataStorage::InsertRows(TmzValueDefs& AList, std::size_t ARow, std::size_t ACount) {
  AList.FFlags.insert(AList.FFlags.begin() + static_cast<std::ptrdiff_t>(ARow), ACount, 0);
  if (FRecordIDsEnabled) AList.FIDs.insert(AList.FIDs.begin() + static_cast<std::ptrdiff_t>(ARow), ACount, 0);
  for (const auto& def : AList.FDefs) {
    TmzColumn* column = def->Column();
    if (!column) continue;
    column->Flags.insert(ARow, ACount);
    column->Data.insert(column->Data.begin() + static_cast<std::ptrdiff_t>(ARow * column->Stride),
                        ACount * column->Stride, 0);
    // Asks the definition and not Texts.empty(), because a text column without records has an
    // empty array too and would then never get its slots.
    if (def->HoldsText())
      column->Texts.insert(column->Texts.begin() + static_cast<std::ptrdiff_t>(ARow), ACount,
                           TmzStringPool::NilHandle);
  }
}

void TmzDataStorage::EraseRow(TmzValueDefs& AList, std::size_t ARow) {
  // Has to come before the erasing: once the bytes are gone, their handles and pointers can no
  // longer be released.
  FreeBuffer({&AList, ARow});
  AList.FFlags.erase(AList.FFlags.begin() + static_cast<std::ptrdiff_t>(ARow));
  if (!AList.FIDs.empty()) AList.FIDs.erase(AList.FIDs.begin() + static_cast<std::ptrdiff_t>(ARow));
  for (const auto& def : AList.FDefs) {
    TmzColumn* column = def->Column();
    if (!column) continue;
    column->Flags.erase(ARow);
    auto at = column->Data.begin() + static_cast<std::ptrdiff_t>(ARow * column->Stride);
    column->Data.erase(at, at + column->Stride);
    if (!column->Texts.empty()) column->Texts.erase(column->Texts.begin() + static_cast<std::ptrdiff_t>(ARow));
  }
}

void TmzDataStorage::AssignNextID(const TSlot& ASlot) {
  // An ID other than 0 requires a buffer, because FreeBuffer resets the ID only of records that
  // have one. Callers must have IDs enabled, otherwise FIDs has no row to write.
  Allocate(ASlot);
  ASlot.List->FIDs[ASlot.Row] = FNextID++;
}

int TmzDataStorage::AddRecord() {
  std::size_t row = static_cast<std::size_t>(RecordCount());
  InsertRows(*FValueDefs, row, 1);
  if (FRecordIDsEnabled) AssignNextID({FValueDefs.get(), row});
  return static_cast<int>(row);
}

void TmzDataStorage::InsertRecordAt(int ARecordIndex) {
  // An index equal to the record count is allowed and appends. Records from this index on move up
  // by one.
  if (ARecordIndex < 0 || ARecordIndex > RecordCount()) IndexError(ARecordIndex);
  auto row = static_cast<std::size_t>(ARecordIndex);
  InsertRows(*FValueDefs, row, 1);
  if (FRecordIDsEnabled) AssignNextID({FValueDefs.get(), row});
}

// A main record is erased and the later ones move down by one. An internal record is only emptied,
// because the other internal indexes are derived from their row and must not shift. ID numbering
// starts again at 1 once no main record is left.
void TmzDataStorage::RemoveRecord(int ARecordIndex) {
  TSlot slot = SlotOf(ARecordIndex);
  if (ARecordIndex < 0) {
    FreeBuffer(slot);
    return;
  }
  EraseRow(*FValueDefs, slot.Row);
  if (RecordCount() == 0) FNextID = 1;
}

// Takes the first slot that lacks either flag, and adds a row only when there is none. With -1, -2
// and -3 in use, removing -2 makes the next call return -2 again. Both bits are set at once so
// that a second call cannot hand out the same slot.
int TmzDataStorage::NewInternalRecord() {
  auto& flags = FInternalValueDefs->FFlags;
  std::size_t row = 0;
  while (row < flags.size() && (flags[row] & FlagBuffer) && (flags[row] & FlagTaken)) ++row;
  if (row == flags.size()) InsertRows(*FInternalValueDefs, row, 1);
  flags[row] |= FlagBuffer | FlagTaken;
  return -static_cast<int>(row) - 1;
}

// Grows with empty records or cuts off the tail; a negative count is treated as 0. Going from 5 to
// 8 records with IDs enabled numbers rows 5 to 7.
void TmzDataStorage::SetRecordCount(int AValue) {
  if (AValue < 0) AValue = 0;
  int count = RecordCount();
  if (AValue > count) {
    InsertRows(*FValueDefs, static_cast<std::size_t>(count), static_cast<std::size_t>(AValue - count));
    if (FRecordIDsEnabled)
      for (int i = count; i < AValue; ++i) AssignNextID({FValueDefs.get(), static_cast<std::size_t>(i)});
  } else if (AValue < count) {
    auto keep = static_cast<std::size_t>(AValue);
    // The tail is released before the arrays are cut, since resizing drops handles and pointers
    // without freeing what they stand for.
    for (std::size_t row = keep; row < static_cast<std::size_t>(count); ++row) FreeBuffer({FValueDefs.get(), row});
    TmzValueDefs& list = *FValueDefs;
    list.FFlags.resize(keep);
    if (!list.FIDs.empty()) list.FIDs.resize(keep);
    for (const auto& def : list.FDefs)
      if (TmzColumn* column = def->Column()) {
        column->Flags.resize(keep);
        column->Data.resize(keep * column->Stride);
        if (!column->Texts.empty()) column->Texts.resize(keep);
      }
    if (AValue == 0) FNextID = 1;
    if (FStrings.ShouldCompact()) CompactStrings();
  }
}

bool TmzDataStorage::HasBuffer(int ARecordIndex) const {
  TSlot slot = SlotOf(ARecordIndex);
  return (slot.List->FFlags[slot.Row] & FlagBuffer) != 0;
}

// Gives back the spare capacity left by growing. Values and indexes are unchanged, so it pays off
// after a bulk load and not between single additions.
void TmzDataStorage::FinishLoading() {
  for (TmzValueDefs* list :
       {static_cast<TmzValueDefs*>(FValueDefs.get()), static_cast<TmzValueDefs*>(FInternalValueDefs.get())}) {
    list->FFlags.shrink_to_fit();
    list->FIDs.shrink_to_fit();
    for (const auto& def : list->FDefs)
      if (TmzColumn* column = def->Column()) {
        column->Flags.shrink_to_fit();
        column->Data.shrink_to_fit();
        column->Texts.shrink_to_fit();
      }
  }
}

// ---- storage: values ------------------------------------------------------------------------

TVariant TmzDataStorage::RecordValue(int ARecordIndex, TmzValueDef* ADef) const {
  // The index is checked before the definition, so a bad record index throws even when the
  // definition is null or has no column.
  TSlot slot = SlotOf(ARecordIndex);
  TmzValueDef* def = MapDef(ARecordIndex, ADef);
  if (!def || !def->Column()) return TVariant::Null();
  return ReadColumnCell(FStrings, *def->Column(), slot.Row);
}

bool TmzDataStorage::IsValueNull(int ARecordIndex, TmzValueDef* ADef) const {
  TSlot slot = SlotOf(ARecordIndex);
  TmzValueDef* def = MapDef(ARecordIndex, ADef);
  return !def || !def->Column() || def->Column()->Flags[slot.Row] == 0;
}

// Stores an already converted, non-Null value. Integers are narrowed without a range check, so
// 70000 in a 16-bit signed cell would become 4464; the conversion to the stored type has to come
// first. The flag is set last, so a conversion that throws here does not mark an empty cell as
// filled.
void TmzDataStorage::WriteCell(TmzColumn& AColumn, std::size_t ARow, const TmzValueType* AType,
                               const TVariant& AStored) {
  switch (AColumn.Kind) {
    case TmzStoredKind::skNone:
      break;
    case TmzStoredKind::skString: {
      std::uint32_t handle =
          AStored.VarType() == varString ? FStrings.Add(AStored.RawString()) : FStrings.Add(AStored.AsString());
      // The new text is added before the old handle is released, so if adding throws, the cell
      // still holds a handle it owns.
      FStrings.Release(Load<std::uint32_t>(AColumn, ARow));
      Put(AColumn, ARow, handle);
      break;
    }
    case TmzStoredKind::skWideString: {
      std::u16string wide = AStored.AsWideString();
      std::uint32_t handle =
          FStrings.Add(std::string_view(reinterpret_cast<const char*>(wide.data()), wide.size() * 2));
      FStrings.Release(Load<std::uint32_t>(AColumn, ARow));
      Put(AColumn, ARow, handle);
      break;
    }
    case TmzStoredKind::skInt16:
      Put(AColumn, ARow, static_cast<std::int16_t>(AStored.AsInt64()));
      break;
    case TmzStoredKind::skUInt16:
      Put(AColumn, ARow, static_cast<std::uint16_t>(AStored.AsInt64()));
      break;
    case TmzStoredKind::skInt32:
      Put(AColumn, ARow, static_cast<std::int32_t>(AStored.AsInt64()));
      break;
    case TmzStoredKind::skBoolean:
      Put(AColumn, ARow, static_cast<std::uint8_t>(AStored.AsBoolean() ? 1 : 0));
      break;
    case TmzStoredKind::skDouble:
      Put(AColumn, ARow, AStored.AsDouble());
      break;
    case TmzStoredKind::skCurrency:
      Put(AColumn, ARow, AStored.AsCurrency().Value);
      break;
    case TmzStoredKind::skInt64:
      Put(AColumn, ARow, AStored.AsInt64());
      break;
    case TmzStoredKind::skBcd:
      Put(AColumn, ARow, AStored.AsBcd());
      break;
    case TmzStoredKind::skSQLTimeStamp:
      Put(AColumn, ARow, AStored.AsSQLTimeStamp());
      break;
    case TmzStoredKind::skVariant: {
      // The cell owns its heap variant. An existing one is assigned in place; allocating over it
      // would lose the old object.
      auto* p = Load<TVariant*>(AColumn, ARow);
      if (p)
        *p = AStored;
      else
        Put(AColumn, ARow, new TVariant(AStored));
      break;
    }
  }
  (void)AType;
  AColumn.Flags.Set(ARow, true);
}

void TmzDataStorage::StoreValue(int ARecordIndex, TmzValueDef* ADef, const TVariant& AValue) {
  TSlot slot = SlotOf(ARecordIndex);
  TmzValueDef* def = MapDef(ARecordIndex, ADef);
  if (!def) return;
  // Marks the buffer even if the definition turns out to have no column, so the record counts as
  // present after any store to a known definition.
  Allocate(slot);
  TmzColumn* column = def->Column();
  if (!column) return;
  if (AValue.IsNull()) {
    ClearValue(*column, slot.Row);
    return;
  }
  // Converted first: a value that does not convert leaves the record as it was.
  TVariant stored = def->TypeClass()->ConvertToStored(AValue);
  WriteCell(*column, slot.Row, def->TypeClass(), stored);
  // Compaction can replace the handles in the columns, so a handle or a pool view obtained before
  // a store must not be used after it.
  if (FStrings.ShouldCompact()) CompactStrings();
}

std::string TmzDataStorage::RecordText(int ARecordIndex, TmzValueDef* ADef) const {
  TSlot slot = SlotOf(ARecordIndex);
  TmzValueDef* def = MapDef(ARecordIndex, ADef);
  if (!def || !def->Column()) return {};
  const TmzColumn& column = *def->Column();
  // A definition with a text slot answers from that slot alone, even if the value is Null or the
  // slot was never filled; formatting the value is for definitions without one.
  if (def->HoldsText() && !column.Texts.empty()) return std::string(FStrings.View(column.Texts[slot.Row]));
  if (column.Flags[slot.Row] == 0) return {};
  return def->TypeClass()->FormatValueText(ReadColumnCell(FStrings, column, slot.Row));
}

void TmzDataStorage::StoreCellText(TmzColumn& AColumn, std::size_t ARow, std::string_view AText) {
  std::uint32_t handle = FStrings.Add(AText);
  FStrings.Release(AColumn.Texts[ARow]);
  AColumn.Texts[ARow] = handle;
}

void TmzDataStorage::StoreText(int ARecordIndex, TmzValueDef* ADef, std::string_view AText) {
  TSlot slot = SlotOf(ARecordIndex);
  TmzValueDef* def = MapDef(ARecordIndex, ADef);
  // Text for a definition without a slot is dropped silently, and before Allocate, so unlike
  // StoreValue this leaves a record without a buffer as it was.
  if (!def || !def->HoldsText() || !def->Column() || def->Column()->Texts.empty()) return;
  Allocate(slot);
  StoreCellText(*def->Column(), slot.Row, AText);
  if (FStrings.ShouldCompact()) CompactStrings();
}

// Not a pure read: asking for the ID gives the record a buffer. The answer is 0 while IDs are
// disabled.
int TmzDataStorage::RecordID(int ARecordIndex) {
  TSlot slot = SlotOf(ARecordIndex);
  Allocate(slot);
  return slot.List->FIDs.empty() ? 0 : slot.List->FIDs[slot.Row];
}

// Writes the ID as given and leaves FNextID alone, so keeping IDs distinct is up to the caller.
// Without enabled IDs only the buffer is marked.
void TmzDataStorage::AssignRecordID(int ARecordIndex, int AID) {
  TSlot slot = SlotOf(ARecordIndex);
  Allocate(slot);
  if (!slot.List->FIDs.empty()) slot.List->FIDs[slot.Row] = AID;
}

int TmzDataStorage::CompareRecordValues(int ARecordIndex1, int ARecordIndex2, TmzValueDef* ADef) const {
  TSlot a = SlotOf(ARecordIndex1), b = SlotOf(ARecordIndex2);
  // The definition is mapped once per record, so a main record can be compared with an internal
  // one, for example record 4 with a copy in -1. Each side then reads its own list's column.
  TmzValueDef* defA = MapDef(ARecordIndex1, ADef);
  TmzValueDef* defB = MapDef(ARecordIndex2, ADef);
  return CompareNullAware(FStrings, defA ? defA->Column() : nullptr, a.Row, defB ? defB->Column() : nullptr,
                          b.Row);
}

TmzColumnView TmzDataStorage::ColumnView(const TmzValueDef* ADef) const {
  // Views exist for main definitions with a column; others get an empty view. The view points at
  // the column itself, so it must not be kept across a layout change, which replaces that column.
  if (!ADef || ADef->Owner() != FValueDefs.get() || !ADef->Column()) return {};
  return TmzColumnView(ADef->Column(), &FStrings, ADef->TypeClass());
}

void TmzDataStorage::FillRecord(int ARecordIndex, TmzValueDefReader& AReader) {
  // Allocated up front so that a record counts as filled even when the reader skips each
  // definition.
  Allocate(SlotOf(ARecordIndex));
  TmzValueDefs& list = DefsForRecord(ARecordIndex);
  for (int i = 0; i < list.DefCount(); ++i) {
    TmzValueDef* def = list.DefAt(i);
    if (AReader.SkipsDef(def)) continue;
    StoreValue(ARecordIndex, def, AReader.ReaderValue(def));
    if (def->HoldsText()) StoreText(ARecordIndex, def, AReader.ReaderText(def));
  }
}

void TmzDataStorage::ForEachDef(int ARecordIndex, const std::function<void(TmzValueDef*)>& ACallback) {
  TmzValueDefs& list = DefsForRecord(ARecordIndex);
  // The count is read again on each pass, so a callback that removes a definition would make the
  // loop pass over the one that moves into its place.
  for (int i = 0; i < list.DefCount(); ++i) ACallback(list.DefAt(i));
}

// ---- storage: whole lists -------------------------------------------------------------------

void TmzDataStorage::ResetStorage(bool AKeepInternal) {
  // Internal records go first when they are not kept; main records are dropped with their rows in
  // either case, while the definitions stay.
  if (!AKeepInternal) DropInternalRecords();
  DropRecords(true);
}

void TmzDataStorage::DropInternalRecords() {
  TmzValueDefs& list = *FInternalValueDefs;
  for (std::size_t row = 0; row < list.FFlags.size(); ++row) FreeBuffer({&list, row});
  list.FFlags.clear();
  list.FIDs.clear();
  for (const auto& def : list.FDefs)
    if (TmzColumn* column = def->Column()) {
      column->Flags.clear();
      column->Data.clear();
      column->Texts.clear();
    }
  // Raised after the rows are gone, so a listener can forget the negative indexes it holds; they
  // no longer name a record.
  CallEvent(OnInternalRecordsCleared, this);
}

// With ADeleteSlots the rows vanish; without it the record count stays and each record becomes
// empty.
void TmzDataStorage::DropRecords(bool ADeleteSlots) {
  int count = RecordCount();
  if (ADeleteSlots) {
    SetRecordCount(0);
  } else {
    for (std::size_t row = 0; row < static_cast<std::size_t>(count); ++row) FreeBuffer({FValueDefs.get(), row});
  }
  if (RecordCount() == 0) FNextID = 1;
  // Emptied records have lost their ID and get a new one. Numbering continues as long as rows
  // remain, so three records with IDs 1 to 3 and a next ID of 4 become 4 to 6.
  if (FRecordIDsEnabled)
    for (std::size_t row = 0; row < FValueDefs->FFlags.size(); ++row)
      if (FValueDefs->FIDs[row] == 0) AssignNextID({FValueDefs.get(), row});
  if (FStrings.ShouldCompact()) CompactStrings();
}

// Fixes the order in which DefAt hands out main definitions, and so the field order of a record
// stream. The sort is stable, so definitions that compare equal keep their order of creation;
// without ALess that order is used throughout. FinishStreaming must follow to restore it.
void TmzDataStorage::StartStreaming(const std::function<bool(const TmzValueDef*, const TmzValueDef*)>& ALess) {
  auto order = std::make_unique<std::vector<TmzValueDef*>>();
  for (const auto& def : FValueDefs->FDefs) order->push_back(def.get());
  if (ALess) std::stable_sort(order->begin(), order->end(), ALess);
  FStreamOrder = std::move(order);
}

void TmzDataStorage::FinishStreaming() { FStreamOrder.reset(); }

// Brings each column in line with its definition's flags. A column that already fits is left alone
// with its values; any other is released and rebuilt empty, so switching display text on for a
// filled column loses its values.
void TmzDataStorage::RelayOut(TmzValueDefs& AList) {
  for (const auto& def : AList.FDefs) {
    TmzColumn* column = def->Column();
    bool wantValues = def->HoldsValue();
    bool wantTexts = def->HoldsText();
    if (column && wantValues && wantTexts == !column->Texts.empty()) continue;
    if (!column && !wantValues) continue;
    if (column)
      for (std::size_t row = 0; row < column->Flags.size(); ++row) ReleaseCell(*column, row);
    def->RebuildColumn(AList.RecordCount());
  }
}

void TmzDataStorage::SetRecordIDsEnabled(bool AValue) {
  if (FRecordIDsEnabled == AValue) return;
  DropRecords(false);
  // Switched only after DropRecords, which would otherwise number records in an FIDs array that
  // has no rows yet.
  FRecordIDsEnabled = AValue;
  for (TmzValueDefs* list :
       {static_cast<TmzValueDefs*>(FValueDefs.get()), static_cast<TmzValueDefs*>(FInternalValueDefs.get())}) {
    if (AValue)
      list->FIDs.assign(list->FFlags.size(), 0);
    else
      std::vector<std::int32_t>().swap(list->FIDs);
  }
}

void TmzDataStorage::SetOmitUnstoredValues(bool AValue) {
  if (FOmitUnstoredValues == AValue) return;
  // Changing this option discards the values of the main records. The new setting is stored before
  // RelayOut because the definitions consult it there. The internal list needs no new layout, as
  // shadows are created with their value flag on.
  DropRecords(false);
  FOmitUnstoredValues = AValue;
  RelayOut(*FValueDefs);
}

// Collects the address of each handle in both lists, value cells and display texts alike, so that
// the pool can update them in place. Any new place that keeps a pool handle must be added here, or
// its handle would be missed by compaction.
void TmzDataStorage::CompactStrings() {
  std::vector<TmzStringPool::THandle*> live;
  for (TmzValueDefs* list :
       {static_cast<TmzValueDefs*>(FValueDefs.get()), static_cast<TmzValueDefs*>(FInternalValueDefs.get())})
    for (const auto& def : list->FDefs) {
      TmzColumn* column = def->Column();
      if (!column) continue;
      if (IsPooled(column->Kind))
        for (std::size_t row = 0; row < column->Flags.size(); ++row)
          live.push_back(reinterpret_cast<std::uint32_t*>(column->Data.data() + row * column->Stride));
      for (auto& text : column->Texts) live.push_back(&text);
    }
  FStrings.Compact(live);
}

// Adds up reserved capacity, not used size. For variant cells it counts the TVariant object but
// not memory the variant itself may hold, and it has to visit each row of those columns.
std::size_t TmzDataStorage::AllocatedBytes() const {
  std::size_t bytes = FStrings.AllocatedBytes();
  for (TmzValueDefs* list :
       {static_cast<TmzValueDefs*>(FValueDefs.get()), static_cast<TmzValueDefs*>(FInternalValueDefs.get())}) {
    bytes += list->FFlags.capacity() + list->FIDs.capacity() * sizeof(std::int32_t);
    for (const auto& def : list->FDefs)
      if (const TmzColumn* column = def->Column()) {
        bytes += sizeof(TmzColumn) + column->Flags.CapacityBytes() + column->Data.capacity() +
                 column->Texts.capacity() * sizeof(std::uint32_t);
        if (column->Kind == TmzStoredKind::skVariant)
          for (std::size_t row = 0; row < column->Flags.size(); ++row)
            if (Load<TVariant*>(*column, row)) bytes += sizeof(TVariant);
      }
  }
  return bytes;
}

// ---- storage: record streams ----------------------------------------------------------------

void TmzDataStorage::SaveRecordToStream(int ARecordIndex, TStream& AStream) {
  TSlot slot = SlotOf(ARecordIndex);
  bool nil = (slot.List->FFlags[slot.Row] & FlagBuffer) == 0;
  AStream.WriteBoolean(nil);
  if (nil) return;
  if (FRecordIDsEnabled) AStream.WriteInt32(slot.List->FIDs[slot.Row]);
  TmzValueDefs& list = *slot.List;
  for (int i = 0; i < list.DefCount(); ++i) {
    TmzValueDef* def = list.DefAt(i);
    if (!def->Streamed()) continue;
    const TmzColumn* column = def->Column();
    bool isNull = !column || column->Flags[slot.Row] == 0;
    AStream.WriteBoolean(isNull);
    if (!isNull) def->TypeClass()->WriteStored(AStream, ReadColumnCell(FStrings, *column, slot.Row));
    if (def->HoldsText()) WriteStreamString(AStream, FStrings.View(column->Texts[slot.Row]));
  }
}

void TmzDataStorage::LoadRecordFromStream(int ARecordIndex, TStream& AStream) {
  TSlot slot = SlotOf(ARecordIndex);
  if (AStream.ReadBoolean()) {
    // The record was saved without a buffer, so whatever the target held before is released too.
    FreeBuffer(slot);
    return;
  }
  Allocate(slot);
  if (FRecordIDsEnabled) {
    std::int32_t id = AStream.ReadInt32();
    slot.List->FIDs[slot.Row] = id;
    // Keeps later IDs clear of loaded ones: loading ID 9 while the next ID is 5 moves it to 10.
    // The addition is unsigned so that the largest ID does not overflow a signed int.
    if (id >= FNextID) FNextID = static_cast<int>(static_cast<std::uint32_t>(id) + 1u);
  }
  TmzValueDefs& list = *slot.List;
  for (int i = 0; i < list.DefCount(); ++i) {
    TmzValueDef* def = list.DefAt(i);
    if (!def->Streamed()) continue;
    TmzColumn* column = def->Column();
    const TmzValueType* type = def->TypeClass();
    if (AStream.ReadBoolean()) {
      if (column) ClearValue(*column, slot.Row);
    } else {
      // The value is read even if there is no column to take it, because the next field starts
      // right after it.
      TVariant value = type->ReadStored(AStream);
      if (column && type->StreamsValue()) {
        // WriteCell would mark the cell as filled, so a Null read for an ordinary kind clears it
        // instead. A variant cell can hold a Null variant as its value and is written.
        if (value.IsNull() && column->Kind != TmzStoredKind::skVariant) {
          ClearValue(*column, slot.Row);
        } else {
          WriteCell(*column, slot.Row, type, value);
        }
      }
    }
    if (def->HoldsText()) {
      // Read in any case to keep the stream in step, and stored only when the column has text
      // slots.
      std::string text = ReadStreamString(AStream);
      if (column && !column->Texts.empty()) StoreCellText(*column, slot.Row, text);
    }
  }
  if (FStrings.ShouldCompact()) CompactStrings();
}
