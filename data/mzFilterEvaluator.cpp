/*
 * Decides whether records pass a tree of filter criteria, either one record at a time or for a
 * whole range at once. Opening the outermost pass compiles the tree into a flat array of nodes; if
 * the criteria can all be tested on raw column data, one accept bit per record is computed there
 * and then. A criterion that cannot be tested that way falls back to a prepared like pattern, to
 * its operator, or to the plain evaluation by the criteria object. The evaluator owns the bit
 * buffers and lends them to the program, so the result bits are good only while the pass lasts.
 * Once the tree's change count moves, or outside a pass, records go back to the criteria object.
 */
#include "data/mzFilterEvaluator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>

#include "data/mzFilterCriteria.h"
#include "data/mzFilterOperators.h"

// --- Evaluator --------------------------------------------------------------------------------------

TmzFilterEvaluator::TmzFilterEvaluator(TmzFilterCriteria& ACriteria) : FCriteria(ACriteria) {}

TmzFilterEvaluator::~TmzFilterEvaluator() = default;

// The program exists only inside a pass, so this is false outside one as well as after an edit of
// the tree.
bool TmzFilterEvaluator::IsCurrent() const { return FProgram && FProgramChangeCount == FCriteria.ChangeCount(); }

// Only the outermost call compiles; nested calls just raise the count. A tree edited during a pass
// is therefore not recompiled by a nested BeginPass, and its records take the slower path until
// the outermost pass has ended and a new one begins.
void TmzFilterEvaluator::BeginPass() {
  if (FPassCount++ != 0) return;
  FAcceptedCount = 0;
  FProgram = std::make_unique<TmzFilterProgram>(FCriteria, FBuffers);
  FProgramChangeCount = FCriteria.ChangeCount();
  // When this answers false the accepted count stays 0, which sends each record through
  // EvaluateRecord instead of the bit table.
  if (FProgram->ComputeAll()) {
    FAcceptedBits = FProgram->Results();
    FAcceptedCount = static_cast<unsigned>(FProgram->ResultCount());
  }
}

void TmzFilterEvaluator::EndPass() {
  // An EndPass without a matching BeginPass is ignored, so the count cannot go below zero.
  if (FPassCount > 0 && --FPassCount == 0) {
    FAcceptedCount = 0;
    FProgram.reset();
    // Deep trees need a pair of buffers per level; only the shallow ones stay for the next pass.
    constexpr std::size_t kept = 8;
    // Eight buffers are the two fixed ones plus a pair for each list depth 0 to 2, since
    // ComputeAll asks for 4 + 2 * depth.
    if (FBuffers.size() > kept) FBuffers.resize(kept);
  }
}

bool TmzFilterEvaluator::EvaluateRecord(int ARecordIndex) {
  // A program compiled before the tree was edited holds pointers into the old tree: the tree is
  // then evaluated as it is.
  if (IsCurrent()) return FProgram->Evaluate(ARecordIndex);
  return FCriteria.IsRecordAccepted(ARecordIndex);
}

namespace {

// The variant comparison (CompareVariants) of two non-Null numbers of the same class: equal, less,
// otherwise greater (so an unordered NaN answers 1 both ways, as the variant ordering does).
template <class T>
int Compare3(const T& A, const T& B) {
  // Strings arrive as string_view, so they order by unsigned byte value and a proper prefix comes
  // first: "ab" is less than "abc".
  if (A == B) return 0;
  return A < B ? -1 : 1;
}

// Groups the variant types by how a typed test can compare them. None means the value has no typed
// form, which leaves its criterion to the operator.
enum class TClass { None, Int, Boolean, Double, String };

TClass ClassOfValue(const TVariant& AValue) {
  // Arrays are ruled out first: the callers unpack between and list values themselves and pass the
  // elements one by one.
  if (AValue.IsArray()) return TClass::None;
  switch (AValue.VarType()) {
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
      return TClass::Int;
    case varBoolean:
      return TClass::Boolean;
    case varSingle:
    case varDouble:
    case varDate:
      return TClass::Double;
    case varString:
      return TClass::String;
    default:
      return TClass::None;
  }
}

}  // namespace

// The option flags must be read before Build, because choosing a test already depends on
// FIgnoreNull. The record limit starts at the largest int so that each typed column can only lower
// it.
TmzFilterProgram::TmzFilterProgram(TmzFilterCriteria& ACriteria, TmzFilterBuffers& ABuffers)
    : FCriteria(ACriteria), FBuffers(ABuffers) {
  const TmzFilterCriteriaOptions options = ACriteria.Options();
  FIgnoreNull = options.Contains(fcoIgnoreNull);
  FSoftCompare = options.Contains(fcoSoftCompare);
  FSoftNull = options.Contains(fcoSoftNull);
  FTypedRecordLimit = std::numeric_limits<int>::max();
  Build(ACriteria.Root(), 0);
  bool anyTyped = false;
  // An empty tree, or one made only of empty lists, counts as pure but has no column to bound the
  // record count. Without this check ComputeAll would size its tables for the largest int.
  for (const TNode& node : FNodes) anyTyped = anyTyped || node.Mode == TMode::Typed;
  FAllTyped = anyTyped && FNodes[0].Pure;
}

// Lays the tree out in preorder, with End pointing just past each subtree. A root holding A, a
// list (B, C) and D becomes root 0, A 1, list 2, B 3, C 4, D 5; the list's End is 5, so a walk
// over the root's entries steps from 2 to 5.
void TmzFilterProgram::Build(TmzFilterCriteriaItemList* AList, std::size_t ADepth) {
  FMaxDepth = std::max(FMaxDepth, ADepth);
  // An index is kept, not a reference, because the recursion appends to FNodes and may move its
  // elements.
  const std::size_t self = FNodes.size();
  FNodes.emplace_back();
  FNodes[self].Mode = TMode::List;
  FNodes[self].Junction = AList->Junction();
  std::vector<std::size_t> children;
  for (int i = 0; i < AList->Count(); ++i) {
    TmzCustomFilterCriteriaItem* entry = AList->Items(i);
    children.push_back(FNodes.size());
    if (entry->IsList()) {
      Build(static_cast<TmzFilterCriteriaItemList*>(entry), ADepth + 1);
    } else {
      const std::size_t index = FNodes.size();
      FNodes.emplace_back();
      // The reference into FNodes holds for this call since BuildCriterion adds no nodes.
      BuildCriterion(static_cast<TmzFilterCriteriaItem*>(entry), FNodes[index]);
      FNodes[index].End = index + 1;
    }
  }
  bool pure = true;
  // Walking backwards makes RestPure cover an entry and those after it. For pure, generic, pure
  // entries it becomes false, false, true, so evaluation may stop early only before the third. The
  // final value is the purity of the whole list, and an empty list is pure.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    pure = pure && FNodes[*it].Pure;
    FNodes[*it].RestPure = pure;
  }
  FNodes[self].Pure = pure;
  FNodes[self].End = FNodes.size();
}

// Picks the fastest mode that still answers as the operator would, trying the typed test first,
// then the like pattern. Each early return leaves the node in a mode that EvaluateCriterion can
// handle.
void TmzFilterProgram::BuildCriterion(TmzFilterCriteriaItem* ACriterion, TNode& ANode) {
  ANode.Criterion = ACriterion;
  ANode.Operator = ACriterion->Operator();
  ANode.TestsForNull = ANode.Operator->TestsForNull();
  try {
    ANode.Prepared = FCriteria.PrepareValue(ACriterion->Value());
  } catch (const Exception&) {
    // Let each record meet the error as the plain evaluation would.
    ANode.Mode = TMode::Unprepared;
    return;
  }
  ANode.Mode = TMode::Generic;
  // Only the operator classes chosen by the criterion itself are known to test as below.
  const std::unique_ptr<TmzFilterOperator> standard = ACriterion->TmzFilterCriteriaItem::CreateOperator();
  const TmzFilterOperator& actual = *ANode.Operator;
  const TmzFilterOperator& expected = *standard;
  if (typeid(actual) != typeid(expected)) return;
  // A failed attempt may leave View or Operands filled, but Typed stays null, so evaluation does
  // not read them.
  if (BuildTyped(ANode)) {
    ANode.Mode = TMode::Typed;
    ANode.Pure = true;
    // The shortest typed column sets the limit: with columns of 100 and 80 records, only records 0
    // to 79 are inside both.
    FTypedRecordLimit = std::min(FTypedRecordLimit, ANode.RecordCount);
    return;
  }
  // Reached when there is no typed access, for example like on a numeric column. The pattern is
  // then matched against the text form of each value.
  const TmzFilterOperatorCode code = ACriterion->OperatorCode();
  if ((code == focLike || code == focNotLike) && !ANode.TestsForNull) {
    try {
      ANode.Pattern =
          TmzLikePattern(VarToStr(ANode.Prepared), FCriteria.PercentWildcard(), FCriteria.UnderscoreWildcard());
      ANode.Negate = code == focNotLike;
      // Set only after the pattern has been built. If the conversion or the pattern raises, the
      // node stays Generic and the operator deals with the value.
      ANode.Mode = TMode::Like;
    } catch (const Exception&) {}
  }
}

// Binds the node to the column's raw storage and picks the matching test functions. Test must
// already be set, as PickTypedTest selects by it. The pointers taken here go straight into the
// column, which is why records must not change during a pass.
bool TmzFilterProgram::SetTypedTest(TNode& ANode) {
  const TmzColumnView& view = ANode.View;
  ANode.ValueBits = view.ValueBits();
  ANode.RecordCount = view.Count();
  switch (ANode.StoredKind) {
    case TmzStoredKind::skInt16:
      ANode.Data = view.Int16Data();
      PickTypedTest<TmzStoredKind::skInt16>(ANode);
      break;
    case TmzStoredKind::skUInt16:
      ANode.Data = view.UInt16Data();
      PickTypedTest<TmzStoredKind::skUInt16>(ANode);
      break;
    case TmzStoredKind::skInt32:
      ANode.Data = view.Int32Data();
      PickTypedTest<TmzStoredKind::skInt32>(ANode);
      break;
    case TmzStoredKind::skInt64:
      ANode.Data = view.Int64Data();
      PickTypedTest<TmzStoredKind::skInt64>(ANode);
      break;
    case TmzStoredKind::skBoolean:
      ANode.Data = view.BooleanData();
      PickTypedTest<TmzStoredKind::skBoolean>(ANode);
      break;
    case TmzStoredKind::skDouble:
      ANode.Data = view.DoubleData();
      PickTypedTest<TmzStoredKind::skDouble>(ANode);
      break;
    case TmzStoredKind::skCurrency:
      // Currency values are stored as 64-bit integers scaled by 10000; TypedTest divides them
      // back.
      ANode.Data = view.Int64Data();
      PickTypedTest<TmzStoredKind::skCurrency>(ANode);
      break;
    case TmzStoredKind::skString: {
      // Data stays null for strings, whose text is reached through View.
      PickTypedTest<TmzStoredKind::skString>(ANode);
      std::string_view prefix;
      // PrefixBulk reads Null as "" and has no Null check, so it cannot serve when Nulls are
      // ignored: under not like 'ab%' it would accept a Null record that must be rejected.
      if (ANode.Test == TTest::Like && !FIgnoreNull && ANode.Pattern.IsPrefixTest(prefix))
        ANode.Bulk = &PrefixBulk;
      break;
    }
    default:
      return false;
  }
  return ANode.Typed != nullptr;
}

// Translates the criterion into a raw column test: first the kind of the record values, then the
// operands in that kind, then the test itself. Returning false at any point hands the criterion
// back to BuildCriterion, so a doubtful conversion is declined rather than approximated.
bool TmzFilterProgram::BuildTyped(TNode& ANode) {
  TmzFilterColumnAccess access;
  if (!FCriteria.GetColumnAccess(ANode.Criterion, access) || !access.View.IsValid()) return false;
  ANode.View = access.View;
  ANode.StoredKind = access.View.Kind();
  switch (ANode.StoredKind) {
    case TmzStoredKind::skInt16:
    case TmzStoredKind::skUInt16:
    case TmzStoredKind::skInt32:
    case TmzStoredKind::skInt64:
    case TmzStoredKind::skBoolean:
      ANode.RecordKind = TKind::Int;
      break;
    case TmzStoredKind::skDouble:
    case TmzStoredKind::skCurrency:
      ANode.RecordKind = TKind::Double;
      break;
    case TmzStoredKind::skString:
      // Upper-casing would cost a string per record: that stays with the operator.
      if (FCriteria.Options().Contains(fcoCaseInsensitive)) return false;
      ANode.RecordKind = TKind::String;
      break;
    default:
      return false;
  }
  const bool recordIsBoolean = ANode.StoredKind == TmzStoredKind::skBoolean;

  // Turns a criterion value into an operand comparable with the record's values, deciding whether
  // numbers compare as integers or as doubles (as the variant ordering does for the two kinds).
  auto operand = [&](const TVariant& AValue, TOperand& AOut) {
    const TClass c = ClassOfValue(AValue);
    switch (ANode.RecordKind) {
      case TKind::Int:
        if (c == TClass::Int || c == TClass::Boolean) {
          AOut.Int = AValue.RawInt();
          AOut.Double = static_cast<double>(AOut.Int);
          return true;
        }
        // An integer column against 2.5 compares as doubles, so 2 is less and 3 is greater; the
        // operand is not truncated. A Boolean column against a float is left to the operator.
        if (c == TClass::Double && !recordIsBoolean) {
          AOut.Double = AValue.AsDouble();
          AOut.AsDouble = true;
          return true;
        }
        return false;
      case TKind::Double:
        // A Boolean value against a float, date or currency column is not converted here and stays
        // with the operator.
        if (c == TClass::Int || c == TClass::Double) {
          AOut.Double = AValue.AsDouble();
          AOut.AsDouble = true;
          return true;
        }
        return false;
      case TKind::String:
        // Numbers are not turned into text for a string column, so such a criterion stays with the
        // operator.
        if (c != TClass::String) return false;
        AOut.String = std::string(AValue.RawString());
        return true;
    }
    return false;
  };

  const TmzFilterOperatorCode code = ANode.Criterion->OperatorCode();
  TmzFilterOperator* op = ANode.Operator;
  // Null tests come before the switch because they need no operand, whatever the prepared value
  // is.
  if (ANode.TestsForNull) {
    ANode.Test = TTest::Null;
    ANode.Negate = dynamic_cast<TmzFilterNotNullOperator*>(op) != nullptr;
    return SetTypedTest(ANode);
  }
  switch (code) {
    case focEqual:
    case focNotEqual:
    case focLess:
    case focLessEqual:
    case focGreater:
    case focGreaterEqual: {
      ANode.Operands.resize(1);
      if (!operand(ANode.Prepared, ANode.Operands[0])) return false;
      // Indexed by operator code, so the six comparison codes must have the values 0 to 5 in the
      // order of the cases above. For less-or-equal, 0b011: record 3 against 5 compares as -1 and
      // reads bit 0, which passes; 7 against 5 compares as 1 and reads bit 2, which fails.
      static constexpr std::uint8_t masks[] = {0b010, 0b101, 0b001, 0b011, 0b100, 0b110};
      ANode.Test = TTest::Compare;
      ANode.CompareMask = masks[code];
      break;
    }
    case focBetween:
    case focNotBetween: {
      // Only the first two elements are used as bounds. Fewer than two, or no array at all, is
      // left to the operator.
      if (!ANode.Prepared.IsArray() || ANode.Prepared.Elements().size() < 2) return false;
      ANode.Operands.resize(2);
      for (std::size_t i = 0; i < 2; ++i)
        if (!operand(ANode.Prepared.Elements()[i], ANode.Operands[i])) return false;
      ANode.Test = TTest::Between;
      ANode.Negate = code == focNotBetween;
      break;
    }
    case focInList:
    case focNotInList: {
      // One element that has no typed form sends the whole list to the operator. An empty array is
      // accepted and matches no record, so not-in-list then passes.
      if (!ANode.Prepared.IsArray()) return false;
      const std::vector<TVariant>& elements = ANode.Prepared.Elements();
      ANode.Operands.resize(elements.size());
      for (std::size_t i = 0; i < elements.size(); ++i)
        if (!operand(elements[i], ANode.Operands[i])) return false;
      ANode.Test = TTest::InList;
      ANode.Negate = code == focNotInList;
      break;
    }
    case focLike:
    case focNotLike:
      // Other column kinds are declined here but can still get the Like mode in BuildCriterion.
      if (ANode.RecordKind != TKind::String || ClassOfValue(ANode.Prepared) != TClass::String) return false;
      ANode.Pattern =
          TmzLikePattern(ANode.Prepared.RawString(), FCriteria.PercentWildcard(), FCriteria.UnderscoreWildcard());
      ANode.Test = TTest::Like;
      ANode.Negate = code == focNotLike;
      break;
    default: {
      auto* date = dynamic_cast<TmzFilterDateOperator*>(op);
      if (!date || ANode.RecordKind == TKind::String || recordIsBoolean) return false;
      ANode.Test = TTest::DateRange;
      // The bounds are read once at compile time, so the date range stays fixed for as long as the
      // program is in use.
      ANode.RangeStart = date->RangeStart();
      ANode.RangeEnd = date->RangeEnd();
      break;
    }
  }
  return SetTypedTest(ANode);
}

// Evaluates the entries of one list for a single record, stepping by End so that nested lists are
// handled by recursion and then skipped.
bool TmzFilterProgram::EvaluateList(std::size_t AIndex, int ARecordIndex) {
  const TNode& list = FNodes[AIndex];
  const auto junction = static_cast<TmzFilterJunction>(list.Junction);
  // Beyond the limit some typed column does not hold the record, and its node falls back to the
  // generic evaluation, which may raise. Skipping entries there could hide an error.
  const bool mayShortCut = ARecordIndex >= 0 && ARecordIndex < FTypedRecordLimit;
  // An empty list keeps this value and accepts the record, as ComputeList does.
  bool result = true;
  bool first = true;
  std::size_t i = AIndex + 1;
  while (i < list.End) {
    const TNode& node = FNodes[i];
    // Once the result cannot change, entries that can neither raise nor call out are skipped.
    if (!first && mayShortCut && node.RestPure) {
      // The negated junctions combine negated entries: not-or behaves like And over them and
      // settles on false, not-and like Or and settles on true. For not-and over true, false the
      // result goes false, then true, and is settled.
      const bool settled = (junction == fjAnd || junction == fjNotOr) ? !result : result;
      if (settled) break;
    }
    bool r;
    if (node.Mode == TMode::List)
      r = EvaluateList(i, ARecordIndex);
    else if (node.Typed && ARecordIndex >= 0 && ARecordIndex < node.RecordCount)
      r = node.Typed(*this, node, ARecordIndex);
    else
      r = EvaluateCriterion(node, ARecordIndex);
    result = mzCombineJunction(junction, first, result, r);
    first = false;
    i = node.End;
  }
  return result;
}

bool TmzFilterProgram::EvaluateCriterion(const TNode& ANode, int ARecordIndex) {
  if (ANode.Mode == TMode::Typed && ARecordIndex >= 0 && ARecordIndex < ANode.RecordCount)
    return ANode.Typed(*this, ANode, ARecordIndex);
  // A typed node gets here only for a record outside its column; an unprepared one repeats the
  // conversion so that its error surfaces for the record.
  if (ANode.Mode == TMode::Unprepared || ANode.Mode == TMode::Typed)
    return FCriteria.EvaluateCriterionGeneric(ANode.Criterion, ARecordIndex);
  try {
    const TVariant recordValue = FCriteria.PrepareValue(ANode.Criterion->SubjectValue(ARecordIndex));
    // Returns before any negation, so an ignored Null is rejected by negative operators such as
    // not-like too.
    if (FIgnoreNull && !ANode.TestsForNull && FCriteria.IsValueNull(recordValue)) return false;
    if (ANode.Mode == TMode::Like) {
      if (recordValue.VarType() == varString)
        return ANode.Pattern.Matches(recordValue.RawString()) != ANode.Negate;
      return ANode.Pattern.Matches(VarToStr(recordValue)) != ANode.Negate;
    }
    return ANode.Operator->Matches(recordValue, ANode.Prepared);
  } catch (const EVariantError&) {
    // With soft comparison a failed conversion rejects the record, also for negated operators.
    // Other exceptions pass through.
    if (FSoftCompare) return false;
    throw;
  }
}

namespace {

// The record's value as the typed tests see it: integers (and Booleans as 0/1) as int64, floats,
// dates and currency as double, strings as bytes.
template <TmzStoredKind AKind>
constexpr bool IsStringKind = AKind == TmzStoredKind::skString;
// Currency counts as double although it is stored as an integer, so it compares in units and not
// in ten-thousandths.
template <TmzStoredKind AKind>
constexpr bool IsDoubleKind = AKind == TmzStoredKind::skDouble || AKind == TmzStoredKind::skCurrency;

}  // namespace

// Inlined into the bulk loops; also called through a pointer for single records.
template <TmzStoredKind AKind, TmzFilterProgram::TTest ATest>
[[gnu::always_inline]] inline bool TmzFilterProgram::TypedTest(const TmzFilterProgram& AEvaluator,
                                                               const TNode& ANode, int ARecordIndex) {
  if constexpr (IsStringKind<AKind> && ATest == TTest::Like) {
    // A Null string reads as "" (its text form), which is also what the column holds for it.
    if (!AEvaluator.FIgnoreNull) return ANode.Pattern.Matches(ANode.View.String(ARecordIndex)) != ANode.Negate;
  }
  // One bit per record, 64 to a word: record 70 is bit 6 of word 1. A clear bit means Null.
  const bool isNull = ((ANode.ValueBits[ARecordIndex >> 6] >> (ARecordIndex & 63)) & 1) == 0;
  std::int64_t intValue = 0;
  double doubleValue = 0;
  std::string_view stringValue;
  if (!isNull) {
    if constexpr (AKind == TmzStoredKind::skInt16)
      intValue = static_cast<const std::int16_t*>(ANode.Data)[ARecordIndex];
    if constexpr (AKind == TmzStoredKind::skUInt16)
      intValue = static_cast<const std::uint16_t*>(ANode.Data)[ARecordIndex];
    if constexpr (AKind == TmzStoredKind::skInt32)
      intValue = static_cast<const std::int32_t*>(ANode.Data)[ARecordIndex];
    if constexpr (AKind == TmzStoredKind::skInt64)
      intValue = static_cast<const std::int64_t*>(ANode.Data)[ARecordIndex];
    if constexpr (AKind == TmzStoredKind::skBoolean)
      intValue = static_cast<const std::uint8_t*>(ANode.Data)[ARecordIndex] != 0;
    if constexpr (AKind == TmzStoredKind::skDouble)
      doubleValue = static_cast<const double*>(ANode.Data)[ARecordIndex];
    // A stored 12345 reads as 1.2345.
    if constexpr (AKind == TmzStoredKind::skCurrency)
      doubleValue = static_cast<double>(static_cast<const std::int64_t*>(ANode.Data)[ARecordIndex]) / 10000.0;
    if constexpr (IsStringKind<AKind>) stringValue = ANode.View.String(ARecordIndex);
    if constexpr (!IsStringKind<AKind> && !IsDoubleKind<AKind>) doubleValue = static_cast<double>(intValue);
  }
  bool valueNull = isNull;
  // With soft Nulls an empty string counts as Null for the Null test and for ignoring Nulls. The
  // comparisons below use isNull alone, so there it still compares as "".
  if constexpr (IsStringKind<AKind>) valueNull = isNull || (AEvaluator.FSoftNull && stringValue.empty());
  if (ATest != TTest::Null && AEvaluator.FIgnoreNull && valueNull) return false;

  // CompareVariants(record, operand) for a non-Null record value.
  auto compare = [&](const TOperand& AOperand) {
    if constexpr (IsStringKind<AKind>)
      return Compare3(stringValue, std::string_view(AOperand.String));
    else if (IsDoubleKind<AKind> || AOperand.AsDouble)
      return Compare3(doubleValue, AOperand.Double);
    else
      return Compare3(intValue, AOperand.Int);
  };
  // Not simply the opposite of compare: with a NaN both directions give 1. A NaN lower bound
  // therefore fails the "<= 0" check in Between, whereas compare(...) >= 0 would let it pass.
  auto compareReversed = [&](const TOperand& AOperand) {
    if constexpr (IsStringKind<AKind>)
      return Compare3(std::string_view(AOperand.String), stringValue);
    else if (IsDoubleKind<AKind> || AOperand.AsDouble)
      return Compare3(AOperand.Double, doubleValue);
    else
      return Compare3(AOperand.Int, intValue);
  };

  if constexpr (ATest == TTest::Compare) {
    // A Null value sorts before everything.
    const int c = isNull ? -1 : compare(ANode.Operands[0]);
    return ((ANode.CompareMask >> (c + 1)) & 1) != 0;
  } else if constexpr (ATest == TTest::Between) {
    // Both bounds are inclusive. A Null is never inside, so not-between accepts it unless Nulls
    // are ignored.
    const bool in = !isNull && compareReversed(ANode.Operands[0]) <= 0 && compare(ANode.Operands[1]) <= 0;
    return in != ANode.Negate;
  } else if constexpr (ATest == TTest::InList) {
    bool found = false;
    if (!isNull)
      for (const TOperand& operand : ANode.Operands)
        if (compare(operand) == 0) {
          found = true;
          break;
        }
    return found != ANode.Negate;
  } else if constexpr (ATest == TTest::Null) {
    return valueNull != ANode.Negate;
  } else if constexpr (ATest == TTest::Like) {
    return ANode.Pattern.Matches(stringValue) != ANode.Negate;
  } else {
    if (valueNull) return false;
    // The range includes its start and excludes its end, and a bound of 0 is open. With 10 to 11,
    // the values 10.0 and 10.99 pass and 11.0 does not.
    return (ANode.RangeStart == 0 || doubleValue >= ANode.RangeStart) &&
           (ANode.RangeEnd == 0 || doubleValue < ANode.RangeEnd);
  }
}

// Runs the single-record test over the column a word at a time and stores each word whole, so
// leftovers from an earlier use of the buffer do not survive.
template <TmzStoredKind AKind, TmzFilterProgram::TTest ATest>
void TmzFilterProgram::TypedBulk(const TmzFilterProgram& AEvaluator, const TNode& ANode, int ACount,
                                 const std::uint64_t* ANeed, std::uint64_t* AResults) {
  for (int base = 0; base < ACount; base += 64) {
    const std::size_t word = static_cast<std::size_t>(base) / 64;
    std::uint64_t need = ANeed[word];
    std::uint64_t bits = 0;
    // Full words take a plain loop without bit scanning. With 100 records, word 0 can go this way,
    // while word 1 holds only 36 and uses the loop below.
    if (need == ~std::uint64_t{0} && ACount - base >= 64) {
      for (int b = 0; b < 64; ++b)
        bits |= static_cast<std::uint64_t>(TypedTest<AKind, ATest>(AEvaluator, ANode, base + b)) << b;
    } else {
      // Only the records whose result can still matter.
      while (need) {
        const int b = std::countr_zero(need);
        // Clears the lowest set bit, for example 0b1100 to 0b1000, so the records come in
        // ascending order and the first one past the count ends the word.
        need &= need - 1;
        if (base + b >= ACount) break;
        bits |= static_cast<std::uint64_t>(TypedTest<AKind, ATest>(AEvaluator, ANode, base + b)) << b;
      }
    }
    AResults[word] = bits;
  }
}

// Does the work of the like test for patterns that are a plain prefix, comparing bytes in the
// string pool without building a view for short strings.
void TmzFilterProgram::PrefixBulk(const TmzFilterProgram&, const TNode& ANode, int ACount,
                                  const std::uint64_t* ANeed, std::uint64_t* AResults) {
  std::string_view prefix;
  // The result can be ignored because SetTypedTest picks this function only after the same call
  // has succeeded.
  ANode.Pattern.IsPrefixTest(prefix);
  const std::uint32_t* handles = ANode.View.StringHandles();
  const TmzStringPool& pool = ANode.View.Pool();
  std::vector<const std::uint8_t*> bases;
  pool.ChunkBases(bases);
  const std::size_t length = prefix.size();
  const auto* text = reinterpret_cast<const std::uint8_t*>(prefix.data());
  auto startsWith = [&](const std::uint8_t* ABytes, std::size_t ASize) -> std::uint64_t {
    // The length check must come first, since the bytes after a shorter entry belong to something
    // else.
    if (ASize < length) return 0;
    if (length == 0) return 1;
    return ABytes[0] == text[0] && (length == 1 || std::memcmp(ABytes + 1, text + 1, length - 1) == 0);
  };
  // The pool's entry layout read in place: a one-byte count below 128, else the long form through
  // View. A Null record reads as "" (its handle is nil), as in the single-record test.
  auto matches = [&](int ARecordIndex) -> std::uint64_t {
    const std::uint32_t handle = handles[ARecordIndex];
    if (handle == TmzStringPool::NilHandle) return length == 0;
    // The upper 16 bits of a handle select the chunk and the lower 16 the offset in it: 0x00020010
    // is byte 16 of chunk 2.
    const std::uint8_t* entry = bases[handle >> 16] + (handle & 0xFFFF);
    if (entry[0] < 0x80) return startsWith(entry + 1, entry[0]);
    const std::string_view value = pool.View(handle);
    return startsWith(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
  };
  for (int base = 0; base < ACount; base += 64) {
    const std::size_t word = static_cast<std::size_t>(base) / 64;
    std::uint64_t need = ANeed[word];
    std::uint64_t bits = 0;
    std::uint64_t tested = ~std::uint64_t{0};
    if (need == ~std::uint64_t{0} && ACount - base >= 64) {
      for (int b = 0; b < 64; ++b) bits |= matches(base + b) << b;
    } else {
      tested = 0;
      while (need) {
        const int b = std::countr_zero(need);
        need &= need - 1;
        if (base + b >= ACount) break;
        bits |= matches(base + b) << b;
        tested |= std::uint64_t{1} << b;
      }
    }
    // Inverting would also set the bits of records that were not tested, so they are masked off.
    // With tested 0b0101 and bits 0b0001 the negated result is 0b0100.
    AResults[word] = ANode.Negate ? ~bits & tested : bits;
  }
}

// Turns the run-time test into pointers to functions specialised for the column kind, so the
// choice is made once per node and not per record. A test without a case would leave Typed null,
// and SetTypedTest then reports failure.
template <TmzStoredKind AKind>
void TmzFilterProgram::PickTypedTest(TNode& ANode) {
  switch (ANode.Test) {
    case TTest::Compare:
      ANode.Typed = &TypedTest<AKind, TTest::Compare>;
      ANode.Bulk = &TypedBulk<AKind, TTest::Compare>;
      break;
    case TTest::Between:
      ANode.Typed = &TypedTest<AKind, TTest::Between>;
      ANode.Bulk = &TypedBulk<AKind, TTest::Between>;
      break;
    case TTest::InList:
      ANode.Typed = &TypedTest<AKind, TTest::InList>;
      ANode.Bulk = &TypedBulk<AKind, TTest::InList>;
      break;
    case TTest::Null:
      ANode.Typed = &TypedTest<AKind, TTest::Null>;
      ANode.Bulk = &TypedBulk<AKind, TTest::Null>;
      break;
    case TTest::Like:
      ANode.Typed = &TypedTest<AKind, TTest::Like>;
      ANode.Bulk = &TypedBulk<AKind, TTest::Like>;
      break;
    case TTest::DateRange:
      ANode.Typed = &TypedTest<AKind, TTest::DateRange>;
      ANode.Bulk = &TypedBulk<AKind, TTest::DateRange>;
      break;
  }
}

bool TmzFilterProgram::Evaluate(int ARecordIndex) { return FNodes.empty() ? true : EvaluateList(0, ARecordIndex); }

// Fills the bit table for the records that lie inside all typed columns; records past the limit
// still need Evaluate.
bool TmzFilterProgram::ComputeAll() {
  // Nothing in such a tree can raise or call out, so answering from a table is the same.
  if (!FAllTyped) return false;
  // Rounds up to whole words: 100 records need 2.
  const std::size_t words = (static_cast<std::size_t>(FTypedRecordLimit) + 63) / 64;
  // Buffer 0 takes the results, 1 says "every record", 2 + 2d and 3 + 2d serve the lists at depth
  // d. Sized first: pointers into the buffers are held down the recursion.
  if (FBuffers.size() < 4 + 2 * FMaxDepth) FBuffers.resize(4 + 2 * FMaxDepth);
  std::uint64_t* all = Buffer(1, words);
  std::fill(all, all + words, ~std::uint64_t{0});
  std::uint64_t* results = Buffer(0, words);
  ComputeList(0, FTypedRecordLimit, all, results, 0);
  FResults = results;
  return true;
}

// Buffers only grow here and keep their old contents, so callers must write a word before reading
// it.
std::uint64_t* TmzFilterProgram::Buffer(std::size_t AIndex, std::size_t AWords) {
  std::vector<std::uint64_t>& buffer = FBuffers[AIndex];
  if (buffer.size() < AWords) buffer.resize(AWords);
  return buffer.data();
}

// Entries are computed one after the other over all records, each only where the list's result
// is not settled yet (an And list skips the records already false, an Or list those already true).
void TmzFilterProgram::ComputeList(std::size_t AIndex, int ACount, const std::uint64_t* ANeed,
                                   std::uint64_t* AResult, std::size_t ADepth) {
  const TNode& list = FNodes[AIndex];
  const auto junction = static_cast<TmzFilterJunction>(list.Junction);
  // Or and not-and are settled once true, the other two once false, as in EvaluateList.
  const bool keepsTrue = junction == fjOr || junction == fjNotAnd;
  // Negated junctions invert each entry as it is merged, which turns not-and into an Or and not-or
  // into an And of the inverted bits.
  const std::uint64_t flip = junction == fjNotAnd || junction == fjNotOr ? ~std::uint64_t{0} : 0;
  const std::size_t words = (static_cast<std::size_t>(ACount) + 63) / 64;
  // This pair belongs to the depth. A nested list writes its result into this entry buffer but
  // works in the pair one level down, so siblings can share buffers while a parent's stay intact.
  std::uint64_t* need = Buffer(2 + 2 * ADepth, words);
  std::uint64_t* entry = Buffer(3 + 2 * ADepth, words);
  bool first = true;
  for (std::size_t i = AIndex + 1; i < list.End; i = FNodes[i].End) {
    const TNode& node = FNodes[i];
    const std::uint64_t* entryNeed = ANeed;
    if (!first) {
      // Records whose result the entry can still change.
      std::uint64_t any = 0;
      for (std::size_t w = 0; w < words; ++w) {
        // In an And list with 0b1111 needed and 0b0110 true so far, only 0b0110 goes on to the
        // next entry.
        need[w] = ANeed[w] & (keepsTrue ? ~AResult[w] : AResult[w]);
        any |= need[w];
      }
      if (!any) break;
      entryNeed = need;
    }
    if (node.Mode == TMode::List)
      ComputeList(i, ACount, entryNeed, entry, ADepth + 1);
    else
      node.Bulk(*this, node, ACount, entryNeed, entry);
    if (first) {
      // There is no earlier result to merge with yet, so the words are taken over whole; bits
      // outside ANeed carry no meaning.
      for (std::size_t w = 0; w < words; ++w) AResult[w] = entry[w] ^ flip;
    } else {
      // Where the entry was not needed the result stands; where it was, the entry decides.
      for (std::size_t w = 0; w < words; ++w)
        AResult[w] = (AResult[w] & ~entryNeed[w]) | ((entry[w] ^ flip) & entryNeed[w]);
    }
    first = false;
  }
  if (first) std::fill(AResult, AResult + words, ~std::uint64_t{0});  // an empty list is true
}
