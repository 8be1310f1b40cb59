/*
 * Holds a filter as a tree of lists joined by a junction, with criteria as leaves, and evaluates
 * it per record, renders it as text and streams it. Edits climb the parent chain to the owning
 * criteria, whose MarkChanged counts them and, once no update lock is held, prepares the operators
 * and notifies. Larger edits run inside CriteriaUpdateLocked so that they end in one notification.
 * A criterion's operator object is rebuilt when its code or value changes, and both evaluation and
 * text building depend on it. Trees are copied through their binary form, so writing and reading
 * must keep the same field order.
 */
#include "data/mzFilterCriteria.h"

#include <algorithm>

#include "data/mzDataStreams.h"
#include "data/mzFilterEvaluator.h"
#include "data/mzFilterText.h"
#include "data/mzFilterValueList.h"
#include "data/mzVariantUtils.h"
#include "platform/base/DateUtils.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Stream.h"
#include "platform/base/UpdateLock.h"

namespace {

constexpr const char* GReadError = "Stream read error";
constexpr const char* GFormatError = "Invalid stream format";
// Deeper nesting than any editor builds; bounds the recursion of forged data.
constexpr int GMaxNesting = 200;

// The byte is checked before the cast so that evaluation and text building never meet a junction
// beyond fjNotOr.
TmzFilterJunction ReadJunction(TStream& AStream) {
  const std::uint8_t value = AStream.ReadByte();
  if (value > fjNotOr) throw EReadError(GReadError);
  return static_cast<TmzFilterJunction>(value);
}

// Runs AWork inside an update of ACriteria (UpdateLocked with the criteria's lock operations).
template <class TWork>
void CriteriaUpdateLocked(TmzFilterCriteria& ACriteria, TWork&& AWork) {
  // Locks nest: changes made by AWork only raise the changed flag, and the EndUpdating that brings
  // the count back to zero reports them together.
  UpdateLocked(ACriteria, std::forward<TWork>(AWork), &TmzFilterCriteria::BeginUpdating,
               &TmzFilterCriteria::EndUpdating);
}

}  // namespace

// --- Entries ----------------------------------------------------------------------------------------

TmzCustomFilterCriteriaItem::~TmzCustomFilterCriteriaItem() {
  // An entry deleted directly takes itself out of its parent. The release() matters: the returned
  // pointer owns this very object and would otherwise delete it a second time.
  if (FParent) FParent->RemoveEntry(this).release();
}

// An entry outside any tree has no owning criteria, so its changes go unreported.
void TmzCustomFilterCriteriaItem::MarkChanged() {
  if (TmzFilterCriteria* criteria = OwnerCriteria()) criteria->MarkChanged();
}

TmzFilterCriteria* TmzCustomFilterCriteriaItem::OwnerCriteria() const {
  return FParent ? FParent->OwnerCriteria() : nullptr;
}

// The leading boolean is what ReadEntries branches on; the overrides call this first and then add
// their own fields.
void TmzCustomFilterCriteriaItem::WriteTo(TStream& AStream) const { AStream.WriteBoolean(IsList()); }

TmzFilterCriteriaItemList::TmzFilterCriteriaItemList(TmzFilterCriteriaItemList* AParent,
                                                     TmzFilterJunction AJunction)
    : TmzCustomFilterCriteriaItem(AParent), FJunction(AJunction) {}

// Makes the root list: it has no parent and holds the direct link to the criteria that
// OwnerCriteria of every entry below finally reaches.
TmzFilterCriteriaItemList::TmzFilterCriteriaItemList(TmzFilterCriteria* ACriteria)
    : TmzCustomFilterCriteriaItem(nullptr), FJunction(fjAnd), FCriteria(ACriteria) {}

TmzFilterCriteriaItemList::~TmzFilterCriteriaItemList() {
  // Leave the tree first, so the children's removal is not reported once per child.
  if (Parent()) Parent()->RemoveEntry(this).release();
  FCriteria = nullptr;
  // Each child is moved out and unlinked before its destructor runs, so that destructor does not
  // look for itself in a list that is being emptied.
  while (!FEntries.empty()) {
    std::unique_ptr<TmzCustomFilterCriteriaItem> entry = std::move(FEntries.back());
    FEntries.pop_back();
    entry->FParent = nullptr;
  }
}

// The root answers from its own link; other lists ask their parent, so the lookup climbs one level
// per call.
TmzFilterCriteria* TmzFilterCriteriaItemList::OwnerCriteria() const {
  return FCriteria ? FCriteria : TmzCustomFilterCriteriaItem::OwnerCriteria();
}

// Writes the list flag, junction, entry count and then the entries, recursively. ReadEntries takes
// the fields in the same order, so both must change together.
void TmzFilterCriteriaItemList::WriteTo(TStream& AStream) const {
  TmzCustomFilterCriteriaItem::WriteTo(AStream);
  AStream.WriteByte(FJunction);
  AStream.WriteInt32(Count());
  for (const auto& entry : FEntries) entry->WriteTo(AStream);
}

TmzFilterCriteriaItem* TmzFilterCriteriaItemList::AddCriterion(TObject* ASubject,
                                                               TmzFilterOperatorCode AOperatorCode,
                                                               const TVariant& AValue,
                                                               const std::string& ADisplayValue) {
  TmzFilterCriteria* criteria = OwnerCriteria();
  // Criteria create and validate criterions, so a detached list cannot do it alone.
  // AddCriteriaList has no such need and works on a detached list too.
  if (!criteria) throw EInvalidOperation("The list belongs to no filter criteria");
  return criteria->AddCriterion(this, ASubject, AOperatorCode, AValue, ADisplayValue);
}

TmzFilterCriteriaItemList* TmzFilterCriteriaItemList::AddCriteriaList(TmzFilterJunction AJunction) {
  auto list = MakeObject<TmzFilterCriteriaItemList>(this, AJunction);
  // The raw pointer is taken before ownership moves into the list; the caller gets a borrowed
  // pointer.
  TmzFilterCriteriaItemList* result = list.get();
  AppendEntry(std::move(list));
  return result;
}

void TmzFilterCriteriaItemList::Clear() {
  TmzFilterCriteria* criteria = OwnerCriteria();
  // Every removal marks the criteria changed, so clearing under the lock turns a notification per
  // entry into one. A list without criteria has no lock to take. Taking entries from the back
  // avoids shifting the rest.
  auto clear = [&] {
    while (!FEntries.empty()) DestroyEntry(FEntries.back().get());
  };
  if (criteria)
    CriteriaUpdateLocked(*criteria, clear);
  else
    clear();
}

// An index out of range gives null instead of an error.
TmzCustomFilterCriteriaItem* TmzFilterCriteriaItemList::Items(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FEntries[static_cast<std::size_t>(AIndex)].get() : nullptr;
}

int TmzFilterCriteriaItemList::IndexOf(const TmzCustomFilterCriteriaItem* AEntry) const {
  for (std::size_t i = 0; i < FEntries.size(); ++i)
    if (FEntries[i].get() == AEntry) return static_cast<int>(i);
  return -1;
}

void TmzFilterCriteriaItemList::SetJunction(TmzFilterJunction AValue) {
  if (FJunction == AValue) return;
  FJunction = AValue;
  MarkChanged();
}

// Hands ownership to the caller, who may keep the entry, move it to another list or let it be
// destroyed.
std::unique_ptr<TmzCustomFilterCriteriaItem> TmzFilterCriteriaItemList::RemoveEntry(
    TmzCustomFilterCriteriaItem* AEntry) {
  const int index = IndexOf(AEntry);
  // A new entry knows its parent before AppendEntry stores it. If it is destroyed in between, its
  // destructor asks for a removal that finds nothing and gets null.
  if (index < 0) return nullptr;
  std::unique_ptr<TmzCustomFilterCriteriaItem> entry = std::move(FEntries[static_cast<std::size_t>(index)]);
  FEntries.erase(FEntries.begin() + index);
  entry->FParent = nullptr;
  // Reported last, because without a lock this notifies at once and handlers must find the entry
  // already gone from the list.
  MarkChanged();
  return entry;
}

void TmzFilterCriteriaItemList::AppendEntry(std::unique_ptr<TmzCustomFilterCriteriaItem> AEntry) {
  // Set here as well as in the constructors, since an entry moved from another list arrives with
  // its parent cleared by RemoveEntry.
  AEntry->FParent = this;
  FEntries.push_back(std::move(AEntry));
  MarkChanged();
}

// --- Criterion ----------------------------------------------------------------------------------------

TmzFilterCriteriaItem::TmzFilterCriteriaItem(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                             TmzFilterOperatorCode AOperatorCode, const TVariant& AValue,
                                             const std::string& ADisplayValue)
    : TmzCustomFilterCriteriaItem(AParent),
      FDisplayValue(ADisplayValue),
      FSubject(ASubject),
      FOperatorCode(AOperatorCode),
      FValue(AValue) {}

TmzFilterCriteriaItem::~TmzFilterCriteriaItem() = default;

void TmzFilterCriteriaItem::WriteTo(TStream& AStream) const {
  TmzCustomFilterCriteriaItem::WriteTo(AStream);
  AStream.WriteByte(FOperatorCode);
  WriteStreamString(AStream, FDisplayValue);
  const TmzFilterCriteria* criteria = OwnerCriteria();
  // A subject pointer means nothing in a stream, so its index is written; -1 stands for a
  // criterion without criteria.
  AStream.WriteInt32(criteria ? criteria->SubjectToIndex(Subject()) : -1);
  WriteStreamVariant(AStream, FValue);
}

TVariant TmzFilterCriteriaItem::SubjectValue(int) { return TVariant::Null(); }

std::string TmzFilterCriteriaItem::DisplayValueText() {
  // The operator adjusts a copy; the stored display value stays as it was set.
  std::string text = FDisplayValue;
  if (FOperator) FOperator->AdjustDisplayValue(text);
  return text;
}

std::string TmzFilterCriteriaItem::ValueText(bool AForDisplay) {
  if (AForDisplay) return DisplayValueText();
  return FOperator ? FOperator->ValueToExpression(FValue) : VarToStr(FValue);
}

std::unique_ptr<TmzFilterOperator> TmzFilterCriteriaItem::CreateOperator() {
  const TmzFilterOperatorCode code = FOperatorCode;
  // Comparing with a null value becomes a test for null: focEqual or focLike with Null gives
  // TmzFilterNullOperator, focNotEqual or focNotLike gives TmzFilterNotNullOperator. Other codes
  // keep their own operator even with a null value.
  if ((code == focEqual || code == focNotEqual || code == focLike || code == focNotLike) && IsValueNull(FValue)) {
    if (code == focNotEqual || code == focNotLike) return std::make_unique<TmzFilterNotNullOperator>(this);
    return std::make_unique<TmzFilterNullOperator>(this);
  }
  return mzCreateFilterOperator(code, this);
}

void TmzFilterCriteriaItem::RecreateOperator() {
  FOperator.reset();
  FOperator = CreateOperator();
  // Must follow the creation: without a lock this runs PrepareOperators, which uses the new
  // operator.
  MarkChanged();
}

bool TmzFilterCriteriaItem::IsValueNull(const TVariant& AValue) const {
  const TmzFilterCriteria* criteria = OwnerCriteria();
  // The criteria decide when there are any, because their fcoSoftNull option widens what counts as
  // null; a detached criterion accepts only Null itself.
  return criteria ? criteria->IsValueNull(AValue) : AValue.IsNull();
}

void TmzFilterCriteriaItem::SetOperatorCode(TmzFilterOperatorCode AValue) {
  // Refused before anything is stored, so a bad code leaves the criterion and its operator
  // unchanged.
  if (!mzIsValidFilterOperatorCode(AValue)) throw EInvalidOperation("Invalid filter operator code");
  if (FOperatorCode == AValue) return;
  FOperatorCode = AValue;
  RecreateOperator();
}

void TmzFilterCriteriaItem::SetValue(const TVariant& AValue) {
  if (FValue == AValue) return;
  FValue = AValue;
  RecreateOperator();
}

void TmzFilterCriteriaItem::SetDisplayValue(const std::string& AValue) {
  if (FDisplayValue == AValue) return;
  FDisplayValue = AValue;
  // The operator is built from the code and value alone, so a new display text needs no rebuild,
  // only the report.
  MarkChanged();
}

// --- Criteria: life, settings, changes ----------------------------------------------------------------

TmzFilterCriteria::TmzFilterCriteria() : FRoot(MakeObject<TmzFilterCriteriaItemList>(this)) {}

TmzFilterCriteria::~TmzFilterCriteria() {
  // Tearing down the tree reports nothing.
  ++FLockCount;
  FRoot.reset();
}

void TmzFilterCriteria::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzFilterCriteria*>(&ASource);
  if (!source) {
    TPersistent::Assign(ASource);
    return;
  }
  if (source == this) return;
  CriteriaUpdateLocked(*this, [&] {
    // The settings go before the tree: rebuilding the criteria creates operators, and the choice
    // of a null operator reads FOptions through IsValueNull.
    SetDateTimeFormat(source->FDateTimeFormat);
    SetMaxValueListCount(source->FMaxValueListCount);
    SetOptions(source->FOptions);
    SetPercentWildcard(source->FPercentWildcard);
    SetTranslateBetween(source->FTranslateBetween);
    SetTranslateLike(source->FTranslateLike);
    SetTranslateIn(source->FTranslateIn);
    SetSupportedLike(source->FSupportedLike);
    SetUnderscoreWildcard(source->FUnderscoreWildcard);
    AssignCriteria(*source);
    // Copied while the lock is still held, so the closing notification reaches the handler taken
    // from the source.
    CopyEvents(*source);
  });
}

void TmzFilterCriteria::CheckChanged() {
  if (!FChanged || FLockCount != 0) return;
  // Cleared before the operators and handlers run, so a change made by a handler raises the flag
  // again and gets its own report instead of being lost. Operators are prepared first, so handlers
  // see them ready.
  FChanged = false;
  PrepareOperators();
  NotifyChanged();
}

void TmzFilterCriteria::EndUpdating() {
  --FLockCount;
  CheckChanged();
}

// The count grows on every call, even under a lock, while the notification waits: three settings
// changed in one update add three to the count and notify once.
void TmzFilterCriteria::MarkChanged() {
  FChanged = true;
  // Evaluators compiled the tree as it was: they see the change by the count.
  ++FChangeCount;
  CheckChanged();
}

void TmzFilterCriteria::NotifyChanged() { CallEvent(OnChanged, this); }

void TmzFilterCriteria::CopyEvents(const TmzFilterCriteria& ASource) { OnChanged = ASource.OnChanged; }

// Like the other setters here, it returns early on an equal value, so repeating a setting neither
// advances the change count nor notifies.
void TmzFilterCriteria::SetDateTimeFormat(const std::string& AValue) {
  if (FDateTimeFormat == AValue) return;
  FDateTimeFormat = AValue;
  MarkChanged();
}

void TmzFilterCriteria::SetOptions(TmzFilterCriteriaOptions AValue) {
  if (FOptions == AValue) return;
  FOptions = AValue;
  MarkChanged();
}

void TmzFilterCriteria::SetPercentWildcard(char AValue) {
  if (FPercentWildcard == AValue) return;
  FPercentWildcard = AValue;
  MarkChanged();
}

void TmzFilterCriteria::SetUnderscoreWildcard(char AValue) {
  if (FUnderscoreWildcard == AValue) return;
  FUnderscoreWildcard = AValue;
  MarkChanged();
}

// The date format, the value list limit and the tree itself are left as they are.
void TmzFilterCriteria::RestoreDefaults() {
  CriteriaUpdateLocked(*this, [&] {
    SetOptions({});
    SetPercentWildcard('%');
    SetSupportedLike(true);
    SetTranslateBetween(false);
    SetTranslateLike(false);
    SetTranslateIn(false);
    SetUnderscoreWildcard('_');
  });
}

// --- Tree operations --------------------------------------------------------------------------------

std::unique_ptr<TmzFilterCriteriaItem> TmzFilterCriteria::CreateCriterion(TmzFilterCriteriaItemList* AParent,
                                                                          TObject* ASubject,
                                                                          TmzFilterOperatorCode AOperatorCode,
                                                                          const TVariant& AValue,
                                                                          const std::string& ADisplayValue) {
  // The parent goes into the constructor so that the criterion can reach its criteria, and with
  // them IsValueNull, before it is stored in the tree.
  return MakeObject<TmzFilterCriteriaItem>(AParent, ASubject, AOperatorCode, AValue, ADisplayValue);
}

TmzFilterCriteriaItem* TmzFilterCriteria::AddCriterion(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                                       TmzFilterOperatorCode AOperatorCode, const TVariant& AValue,
                                                       const std::string& ADisplayValue) {
  // Checked before the lock is taken, so an invalid code changes and reports nothing.
  if (!mzIsValidFilterOperatorCode(AOperatorCode)) throw EInvalidOperation("Invalid filter operator code");
  TmzFilterCriteriaItem* result = nullptr;
  CriteriaUpdateLocked(*this, [&] {
    // A null parent means the root list.
    TmzFilterCriteriaItemList* parent = AParent ? AParent : FRoot.get();
    std::unique_ptr<TmzFilterCriteriaItem> criterion =
        CreateCriterion(parent, ASubject, AOperatorCode, AValue, ADisplayValue);
    // The operator is built before the criterion enters the tree, because evaluation and text
    // building use it without checking for null.
    criterion->RecreateOperator();
    // A null test given without a display text shows the Blank text, for example focEqual with
    // Null and an empty display value.
    if (criterion->FDisplayValue.empty() && criterion->FOperator->TestsForNull())
      criterion->FDisplayValue = mzFilterText(TmzFilterTextId::Blank);
    result = criterion.get();
    parent->AppendEntry(std::move(criterion));
  });
  return result;
}

void TmzFilterCriteria::ClearCriteria() {
  CriteriaUpdateLocked(*this, [&] {
    // The root list object survives; emptied and set back to fjAnd, it makes HasCriteriaData
    // false.
    FRoot->Clear();
    FRoot->SetJunction(fjAnd);
  });
}

namespace {
// Searches depth first in stored order and compares subjects by address. A null subject matches
// criteria that have none.
TmzFilterCriteriaItem* FindInList(const TmzFilterCriteriaItemList& AList, const TObject* ASubject) {
  for (int i = 0; i < AList.Count(); ++i) {
    TmzCustomFilterCriteriaItem* entry = AList.Items(i);
    if (entry->IsList()) {
      if (auto* found = FindInList(static_cast<TmzFilterCriteriaItemList&>(*entry), ASubject)) return found;
    } else if (static_cast<TmzFilterCriteriaItem*>(entry)->SubjectObject() == ASubject) {
      return static_cast<TmzFilterCriteriaItem*>(entry);
    }
  }
  return nullptr;
}

// Visits nested lists too and has each operator update its range; CheckChanged runs this before
// handlers are called.
void PrepareList(TmzFilterCriteriaItemList& AList) {
  for (int i = 0; i < AList.Count(); ++i) {
    TmzCustomFilterCriteriaItem* entry = AList.Items(i);
    if (entry->IsList())
      PrepareList(static_cast<TmzFilterCriteriaItemList&>(*entry));
    else if (TmzFilterOperator* op = static_cast<TmzFilterCriteriaItem*>(entry)->Operator())
      op->UpdateRange();
  }
}
}  // namespace

TmzFilterCriteriaItem* TmzFilterCriteria::FindCriterionBySubject(TObject* ASubject) const {
  return FindInList(*FRoot, ASubject);
}

void TmzFilterCriteria::PrepareOperators() { PrepareList(*FRoot); }

bool TmzFilterCriteria::IsEmpty() const { return FRoot->Count() == 0; }

// Unlike IsEmpty, this also counts an empty root whose junction is not fjAnd, so
// SaveComponentStream does not lose that junction.
bool TmzFilterCriteria::HasCriteriaData() const { return FRoot->Junction() != fjAnd || FRoot->Count() > 0; }

void TmzFilterCriteria::RemoveCriteriaBySubject(TObject* ASubject) {
  CriteriaUpdateLocked(*this, [&] {
    TmzFilterCriteriaItemList* root = FRoot.get();
    // The search restarts from the root after each deletion, since the clean-up below moves and
    // destroys lists. Example: root [A=1, [A=2, B=3]] without subject A first loses A=1; then A=2
    // goes, B=3 moves up, and its old list is destroyed, leaving root [B=3].
    while (TmzFilterCriteriaItem* criterion = FindCriterionBySubject(ASubject)) {
      TmzFilterCriteriaItemList* list = criterion->Parent();
      list->DestroyEntry(criterion);
      // The root is never removed or collapsed, however few entries it keeps.
      if (list == root) continue;
      if (list->Count() == 0) {
        // The emptied list goes, and so does every ancestor below the root it leaves empty.
        TmzFilterCriteriaItemList* parent = list->Parent();
        parent->DestroyEntry(list);
        while (parent != root && parent->Count() == 0) {
          // Read before the destruction, after which the emptied list can no longer be asked for
          // its parent.
          TmzFilterCriteriaItemList* grandParent = parent->Parent();
          grandParent->DestroyEntry(parent);
          parent = grandParent;
        }
      } else if (list->Count() == 1) {
        // A list of one entry is replaced by that entry, which moves to the end of the parent.
        TmzFilterCriteriaItemList* parent = list->Parent();
        // The entry must leave the list before the list is destroyed, or it would be destroyed
        // with it.
        parent->AppendEntry(list->RemoveEntry(list->Items(0)));
        parent->DestroyEntry(list);
      }
    }
  });
}

// --- Values -------------------------------------------------------------------------------------------

bool TmzFilterCriteria::IsValueNull(const TVariant& AValue) const {
  // With fcoSoftNull, whatever IsBlankVariant accepts counts as null; otherwise only Null does.
  return FOptions.Contains(fcoSoftNull) ? IsBlankVariant(AValue) : AValue.IsNull();
}

// Evaluation passes both the record value and the criterion value through here, so they meet in
// the same form: under fcoCaseInsensitive, "abc" and "Abc" both become "ABC". Arrays are converted
// element by element and keep their bounds.
TVariant TmzFilterCriteria::PrepareValue(const TVariant& AValue) const {
  if (AValue.IsArray()) {
    const int low = AValue.ArrayLowBound(), high = AValue.ArrayHighBound();
    TVariant result = TVariant::VarArrayCreate(low, high);
    for (int i = low; i <= high; ++i) result.SetElement(i, PrepareValue(AValue.Element(i)));
    return result;
  }
  // Currency becomes a double, so both sides compare as ordinary floating-point numbers.
  if (AValue.VarType() == varCurrency) return TVariant(AValue.AsDouble());
  if (AValue.IsString() && FOptions.Contains(fcoCaseInsensitive))
    return TVariant(
        AnsiUpperCase(AValue.VarType() == varString ? std::string(AValue.RawString()) : AValue.AsString()));
  return AValue;
}

std::string TmzFilterCriteria::BooleanToText(const TVariant& AValue) { return VarToStr(AValue); }

std::string TmzFilterCriteria::DateToText(const TVariant& AValue) {
  // Without a format of its own, the date gets the general variant text.
  if (FDateTimeFormat.empty()) return VarToStr(AValue);
  return FormatDateTime(FDateTimeFormat, AValue.AsDate());
}

void TmzFilterCriteria::FormatExpressionValue(TmzFilterCriteriaItem*, const TVariant&, std::string&) {}

// These two must be inverses: WriteTo stores what SubjectToIndex returns and ReadEntries passes it
// to IndexToSubject. Here every subject gives -1 and every index gives null.
int TmzFilterCriteria::SubjectToIndex(TObject*) const { return -1; }
TObject* TmzFilterCriteria::IndexToSubject(int) const { return nullptr; }

std::unique_ptr<TmzFilterValueList> TmzFilterCriteria::CreateValueList() {
  return std::make_unique<TmzFilterValueList>(this);
}

// --- Evaluation ---------------------------------------------------------------------------------------

bool TmzFilterCriteria::EvaluateList(TmzFilterCriteriaItemList* AList, int ARecordIndex) {
  const TmzFilterJunction junction = AList->Junction();
  // A list without entries keeps this start value, so an empty filter accepts every record,
  // whatever its junction.
  bool result = true;
  // Every entry is evaluated (no short cut), so errors surface whatever the earlier results.
  for (int i = 0; i < AList->Count(); ++i) {
    TmzCustomFilterCriteriaItem* entry = AList->Items(i);
    const bool r = entry->IsList()
                       ? EvaluateList(static_cast<TmzFilterCriteriaItemList*>(entry), ARecordIndex)
                       : EvaluateCriterionGeneric(static_cast<TmzFilterCriteriaItem*>(entry), ARecordIndex);
    // The i == 0 flag tells mzCombineJunction that no earlier entry has contributed to the result
    // yet.
    result = mzCombineJunction(junction, i == 0, result, r);
  }
  return result;
}

bool TmzFilterCriteria::EvaluateCriterionGeneric(TmzFilterCriteriaItem* ACriterion, int ARecordIndex) {
  try {
    const TVariant recordValue = PrepareValue(ACriterion->SubjectValue(ARecordIndex));
    const TVariant criterionValue = PrepareValue(ACriterion->Value());
    TmzFilterOperator* op = ACriterion->Operator();
    // With fcoIgnoreNull, a null record value fails every comparison except the null tests, and
    // Matches is not asked.
    if (FOptions.Contains(fcoIgnoreNull) && !op->TestsForNull() && IsValueNull(recordValue)) return false;
    return op->Matches(recordValue, criterionValue);
  } catch (const EVariantError&) {
    // Values that cannot be converted or compared count as no match under fcoSoftCompare;
    // otherwise the error leaves the whole evaluation.
    if (FOptions.Contains(fcoSoftCompare)) return false;
    throw;
  }
}

// Returns false without filling in the access structure, so a caller must not read it after this
// answer.
bool TmzFilterCriteria::GetColumnAccess(TmzFilterCriteriaItem*, TmzFilterColumnAccess&) { return false; }

// --- Texts --------------------------------------------------------------------------------------------

std::string TmzFilterCriteria::BuildFilterText(bool AForDisplay) { return ListText(FRoot.get(), AForDisplay); }

std::string TmzFilterCriteria::ListText(TmzFilterCriteriaItemList* AList, bool AForDisplay) {
  const TmzFilterJunction junction = AList->Junction();
  const bool isOr = junction == fjOr || junction == fjNotOr;
  // The expression form uses fixed words, the display form the texts from mzFilterText.
  const std::string word = AForDisplay ? mzFilterText(isOr ? TmzFilterTextId::BoolOr : TmzFilterTextId::BoolAnd)
                                       : std::string(isOr ? "OR" : "AND");
  std::string text;
  for (int i = 0; i < AList->Count(); ++i) {
    if (i > 0) text += " " + word + " ";
    TmzCustomFilterCriteriaItem* entry = AList->Items(i);
    // Every entry gets its own brackets, so nested lists need no precedence rules. Entries x and y
    // give "(x) AND (y)" under fjAnd and "NOT ((x) OR (y))" under fjNotOr.
    text += "(";
    text += entry->IsList() ? ListText(static_cast<TmzFilterCriteriaItemList*>(entry), AForDisplay)
                            : CriterionText(static_cast<TmzFilterCriteriaItem*>(entry), AForDisplay);
    text += ")";
  }
  if (junction == fjNotAnd || junction == fjNotOr)
    text = (AForDisplay ? mzFilterText(TmzFilterTextId::BoolNot) : std::string("NOT")) + " (" + text + ")";
  return text;
}

std::string TmzFilterCriteria::CriterionText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay) {
  // Such an operator supplies the whole expression, field included; the display form is still put
  // together from the parts below.
  if (!AForDisplay && ACriterion->Operator()->WritesOwnExpression())
    return ACriterion->Operator()->OwnExpression(ACriterion->Value());
  std::string text =
      CriterionFieldText(ACriterion, AForDisplay) + " " + CriterionOperatorText(ACriterion, AForDisplay);
  const std::string value = CriterionValueText(ACriterion, AForDisplay);
  // An empty value text adds no trailing blank.
  if (!value.empty()) text += " " + value;
  return text;
}

std::string TmzFilterCriteria::CriterionFieldText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay) {
  return AForDisplay ? ACriterion->SubjectCaption() : ACriterion->SubjectName();
}

std::string TmzFilterCriteria::CriterionOperatorText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay) {
  TmzFilterOperator* op = ACriterion->Operator();
  // Display text uses the caption instead of the symbol for value-list operators, or for all
  // operators when the option asks for it.
  if (AForDisplay && (op->TakesValueList() || FOptions.Contains(fcoShowOperatorDescription)))
    return op->OperatorCaption();
  return op->SymbolText();
}

std::string TmzFilterCriteria::CriterionValueText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay) {
  return ACriterion->ValueText(AForDisplay);
}

// --- Streams and copies ---------------------------------------------------------------------------------

void TmzFilterCriteria::WriteCriteriaData(TStream& AStream) const {
  // No real count is negative, so -1 tells the reader that a junction byte follows. The root's
  // fields are written here without the list flag, since the root is always a list.
  AStream.WriteInt32(-1);
  AStream.WriteByte(FRoot->Junction());
  AStream.WriteInt32(FRoot->Count());
  for (int i = 0; i < FRoot->Count(); ++i) FRoot->Items(i)->WriteTo(AStream);
}

void TmzFilterCriteria::ReadCriteriaData(TStream& AStream) {
  CriteriaUpdateLocked(*this, [&] {
    // The old tree goes before anything is read, so input that fails midway leaves only the
    // entries read up to then.
    ClearCriteria();
    std::int32_t count = AStream.ReadInt32();
    // Data written without the marker starts with the root count and keeps the junction And.
    if (count == -1) {
      FRoot->SetJunction(ReadJunction(AStream));
      count = AStream.ReadInt32();
    }
    ReadEntries(AStream, FRoot.get(), count, 0);
  });
}

// Depth counts lists below the root, which is 0: 200 nested levels are read and the 201st raises
// EReadError. A count of zero is valid and adds nothing.
void TmzFilterCriteria::ReadEntries(TStream& AStream, TmzFilterCriteriaItemList* AList, int ACount, int ADepth) {
  // Every entry takes at least one byte: a larger count is forged.
  if (ACount < 0 || ACount > AStream.Remaining() || ADepth > GMaxNesting) throw EReadError(GReadError);
  for (int i = 0; i < ACount; ++i) {
    if (AStream.ReadBoolean()) {
      const TmzFilterJunction junction = ReadJunction(AStream);
      const std::int32_t count = AStream.ReadInt32();
      TmzFilterCriteriaItemList* list = AList->AddCriteriaList(junction);
      ReadEntries(AStream, list, count, ADepth + 1);
      // Called after the list's own entries have been read, so the list is complete by then.
      list->ReadFinished();
    } else {
      const std::uint8_t code = AStream.ReadByte();
      // Checked here so that bad data raises EReadError like other bad input, not the
      // EInvalidOperation of AddCriterion.
      if (!mzIsValidFilterOperatorCode(code)) throw EReadError(GReadError);
      // Each field is read in a statement of its own: as call arguments the reads would run in no
      // fixed order and could mix up the fields.
      const std::string displayValue = ReadStreamString(AStream);
      const std::int32_t subjectIndex = AStream.ReadInt32();
      const TVariant value = ReadStreamVariant(AStream);
      TmzFilterCriteriaItem* criterion = AddCriterion(
          AList, IndexToSubject(subjectIndex), static_cast<TmzFilterOperatorCode>(code), value, displayValue);
      criterion->ReadFinished();
    }
  }
}

// Compares the trees by their written bytes, so junctions, display texts and entry order all
// count: [x, y] differs from [y, x]. Settings such as the options are not compared.
bool TmzFilterCriteria::IsEqualTo(const TmzFilterCriteria& AOther) const {
  TMemoryStream mine, theirs;
  WriteCriteriaData(mine);
  AOther.WriteCriteriaData(theirs);
  return mine.Bytes() == theirs.Bytes();
}

void TmzFilterCriteria::AssignCriteria(const TmzFilterCriteria& ASource) {
  // An equal tree is left alone, which keeps the existing criterion objects and raises no change.
  if (IsEqualTo(ASource)) return;
  CriteriaUpdateLocked(*this, [&] {
    ClearCriteria();
    TMemoryStream data;
    ASource.WriteCriteriaData(data);
    // Writing leaves the position at the end, so it is rewound before reading. Subjects cross as
    // indexes: the source turns them into numbers and this object resolves them with its own
    // IndexToSubject.
    data.SetPosition(0);
    ReadCriteriaData(data);
  });
}

// The component stream: the wrapper's class name and property name, then (name, tagged value) pairs
// closed by an empty name; the tree travels as the "Criteria" binary value.
void TmzFilterCriteria::SaveComponentStream(TStream& AStream) {
  WriteStreamString(AStream, "TFilterWrapper");
  WriteStreamString(AStream, "Filter");
  std::vector<std::pair<std::string, TVariant>> properties;
  WriteComponentProperties(properties);
  // Left out when there is nothing to keep; loading clears the tree first, so the missing value
  // reads as an empty filter. It comes after the settings, so the options are in place when
  // loading rebuilds the operators.
  if (HasCriteriaData()) {
    TMemoryStream data;
    WriteCriteriaData(data);
    properties.emplace_back(
        "Criteria", TVariant(std::string_view(reinterpret_cast<const char*>(data.Memory()), data.Bytes().size())));
  }
  for (const auto& [name, value] : properties) {
    WriteStreamString(AStream, name);
    WriteStreamVariant(AStream, value);
  }
  WriteStreamString(AStream, "");
}

void TmzFilterCriteria::LoadComponentStream(TStream& AStream) {
  // The two names are read in this order, as || evaluates left to right. The check precedes the
  // lock, so a stream with another header leaves the filter untouched.
  if (ReadStreamString(AStream) != "TFilterWrapper" || ReadStreamString(AStream) != "Filter")
    throw EReadError(GFormatError);
  CriteriaUpdateLocked(*this, [&] {
    ClearCriteria();
    for (;;) {
      const std::string name = ReadStreamString(AStream);
      // The empty name is the end mark. Settings the stream does not mention keep their current
      // values.
      if (name.empty()) break;
      const TVariant value = ReadStreamVariant(AStream);
      if (name == "Criteria") {
        // The tree's bytes travel as a byte string; a value of another type cannot hold them.
        if (value.VarType() != varString) throw EReadError(GFormatError);
        const std::string_view bytes = value.RawString();
        TMemoryStream data(bytes.data(), bytes.size());
        ReadCriteriaData(data);
        continue;
      }
      // An unknown name, a wildcard of the wrong length and a value that will not convert all end
      // in the same format error.
      bool known = false;
      try {
        known = ReadComponentProperty(name, value);
      } catch (const EVariantError&) {
        known = false;
      }
      if (!known) throw EReadError(GFormatError);
    }
  });
}

// Every name written here needs a branch in ReadComponentProperty, or loading the saved stream
// fails.
void TmzFilterCriteria::WriteComponentProperties(std::vector<std::pair<std::string, TVariant>>& AProperties) {
  AProperties.emplace_back("DateTimeFormat", TVariant(FDateTimeFormat));
  AProperties.emplace_back("MaxValueListCount", TVariant(FMaxValueListCount));
  AProperties.emplace_back("Options", TVariant(static_cast<int>(FOptions.Bits())));
  AProperties.emplace_back("PercentWildcard", TVariant(std::string(1, FPercentWildcard)));
  AProperties.emplace_back("SupportedLike", TVariant(FSupportedLike));
  AProperties.emplace_back("TranslateBetween", TVariant(FTranslateBetween));
  AProperties.emplace_back("TranslateLike", TVariant(FTranslateLike));
  AProperties.emplace_back("TranslateIn", TVariant(FTranslateIn));
  AProperties.emplace_back("UnderscoreWildcard", TVariant(std::string(1, FUnderscoreWildcard)));
}

bool TmzFilterCriteria::ReadComponentProperty(const std::string& AName, const TVariant& AValue) {
  // A wildcard is stored as a string of exactly one character; an empty or longer text is refused
  // and the setter is not called.
  auto wildcard = [&](void (TmzFilterCriteria::*ASetter)(char)) {
    const std::string text = AValue.AsString();
    if (text.size() != 1) return false;
    (this->*ASetter)(text[0]);
    return true;
  };
  // Only the low five bits of Options are taken, so 0x25 is read as 0x05. Conversion errors from
  // the values pass to LoadComponentStream, which turns them into its format error.
  if (AName == "DateTimeFormat")
    SetDateTimeFormat(AValue.AsString());
  else if (AName == "MaxValueListCount")
    SetMaxValueListCount(AValue.AsInteger());
  else if (AName == "Options")
    SetOptions(TmzFilterCriteriaOptions::FromBits(AValue.AsInteger() & 0x1F));
  else if (AName == "PercentWildcard")
    return wildcard(&TmzFilterCriteria::SetPercentWildcard);
  else if (AName == "SupportedLike")
    SetSupportedLike(AValue.AsBoolean());
  else if (AName == "TranslateBetween")
    SetTranslateBetween(AValue.AsBoolean());
  else if (AName == "TranslateLike")
    SetTranslateLike(AValue.AsBoolean());
  else if (AName == "TranslateIn")
    SetTranslateIn(AValue.AsBoolean());
  else if (AName == "UnderscoreWildcard")
    return wildcard(&TmzFilterCriteria::SetUnderscoreWildcard);
  else
    return false;
  return true;
}
