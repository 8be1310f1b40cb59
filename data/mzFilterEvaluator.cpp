#include "data/mzFilterEvaluator.h"

#include <cmath>
#include <limits>
#include <typeinfo>

#include "data/mzFilterCriteria.h"
#include "data/mzFilterOperators.h"

namespace {

// The variant comparison (CompareVariants) of two non-Null numbers of the same class: equal, less,
// otherwise greater (so an unordered NaN answers 1 both ways, as the variant ordering does).
template <class T>
int Compare3(const T& A, const T& B) {
  if (A == B) return 0;
  return A < B ? -1 : 1;
}

enum class TClass { None, Int, Boolean, Double, String };

TClass ClassOfValue(const TVariant& AValue) {
  if (AValue.IsArray()) return TClass::None;
  switch (AValue.VarType()) {
    case varShortInt: case varByte: case varSmallint: case varWord: case varInteger:
    case varLongWord: case varInt64:
      return TClass::Int;
    case varBoolean: return TClass::Boolean;
    case varSingle: case varDouble: case varDate: return TClass::Double;
    case varString: return TClass::String;
    default: return TClass::None;
  }
}

}  // namespace

TmzFilterEvaluator::TmzFilterEvaluator(TmzFilterCriteria& ACriteria) : FCriteria(ACriteria) {
  const TmzFilterCriteriaOptions options = ACriteria.Options();
  FIgnoreNull = options.Contains(fcoIgnoreNull);
  FSoftCompare = options.Contains(fcoSoftCompare);
  FSoftNull = options.Contains(fcoSoftNull);
  FTypedRecordLimit = std::numeric_limits<int>::max();
  Build(ACriteria.Root());
}

void TmzFilterEvaluator::Build(TmzFilterCriteriaItemList* AList) {
  const std::size_t self = FNodes.size();
  FNodes.emplace_back();
  FNodes[self].Mode = TMode::List;
  FNodes[self].Junction = AList->Junction();
  std::vector<std::size_t> children;
  for (int i = 0; i < AList->Count(); ++i) {
    TmzCustomFilterCriteriaItem* entry = AList->Items(i);
    children.push_back(FNodes.size());
    if (entry->IsList()) {
      Build(static_cast<TmzFilterCriteriaItemList*>(entry));
    } else {
      const std::size_t index = FNodes.size();
      FNodes.emplace_back();
      BuildCriterion(static_cast<TmzFilterCriteriaItem*>(entry), FNodes[index]);
      FNodes[index].End = index + 1;
    }
  }
  bool pure = true;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    pure = pure && FNodes[*it].Pure;
    FNodes[*it].RestPure = pure;
  }
  FNodes[self].Pure = pure;
  FNodes[self].End = FNodes.size();
}

void TmzFilterEvaluator::BuildCriterion(TmzFilterCriteriaItem* ACriterion, TNode& ANode) {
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
  if (typeid(*ANode.Operator) != typeid(*standard)) return;
  if (BuildTyped(ANode)) {
    ANode.Mode = TMode::Typed;
    ANode.Pure = true;
    FTypedRecordLimit = std::min(FTypedRecordLimit, ANode.View.Count());
    return;
  }
  const TmzFilterOperatorCode code = ACriterion->OperatorCode();
  if ((code == focLike || code == focNotLike) && !ANode.TestsForNull) {
    try {
      ANode.Pattern = TmzLikePattern(VarToStr(ANode.Prepared), FCriteria.PercentWildcard(),
                                     FCriteria.UnderscoreWildcard());
      ANode.Negate = code == focNotLike;
      ANode.Mode = TMode::Like;
    } catch (const Exception&) {
    }
  }
}

bool TmzFilterEvaluator::BuildTyped(TNode& ANode) {
  TmzFilterColumnAccess access;
  if (!FCriteria.GetColumnAccess(ANode.Criterion, access) || !access.View.IsValid()) return false;
  ANode.View = access.View;
  ANode.StoredKind = access.View.Kind();
  switch (ANode.StoredKind) {
    case TmzStoredKind::skInt16: case TmzStoredKind::skUInt16: case TmzStoredKind::skInt32:
    case TmzStoredKind::skInt64: case TmzStoredKind::skBoolean:
      ANode.RecordKind = TKind::Int;
      break;
    case TmzStoredKind::skDouble: case TmzStoredKind::skCurrency:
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
        if (c == TClass::Double && !recordIsBoolean) {
          AOut.Double = AValue.AsDouble();
          AOut.AsDouble = true;
          return true;
        }
        return false;
      case TKind::Double:
        if (c == TClass::Int || c == TClass::Double) {
          AOut.Double = AValue.AsDouble();
          AOut.AsDouble = true;
          return true;
        }
        return false;
      case TKind::String:
        if (c != TClass::String) return false;
        AOut.String = std::string(AValue.RawString());
        return true;
    }
    return false;
  };

  const TmzFilterOperatorCode code = ANode.Criterion->OperatorCode();
  TmzFilterOperator* op = ANode.Operator;
  if (ANode.TestsForNull) {
    ANode.Test = TTest::Null;
    ANode.Negate = dynamic_cast<TmzFilterNotNullOperator*>(op) != nullptr;
    return true;
  }
  switch (code) {
    case focEqual: case focNotEqual: case focLess: case focLessEqual: case focGreater:
    case focGreaterEqual: {
      ANode.Operands.resize(1);
      if (!operand(ANode.Prepared, ANode.Operands[0])) return false;
      static constexpr std::uint8_t masks[] = {0b010, 0b101, 0b001, 0b011, 0b100, 0b110};
      ANode.Test = TTest::Compare;
      ANode.CompareMask = masks[code];
      break;
    }
    case focBetween: case focNotBetween: {
      if (!ANode.Prepared.IsArray() || ANode.Prepared.Elements().size() < 2) return false;
      ANode.Operands.resize(2);
      for (std::size_t i = 0; i < 2; ++i)
        if (!operand(ANode.Prepared.Elements()[i], ANode.Operands[i])) return false;
      ANode.Test = TTest::Between;
      ANode.Negate = code == focNotBetween;
      break;
    }
    case focInList: case focNotInList: {
      if (!ANode.Prepared.IsArray()) return false;
      const std::vector<TVariant>& elements = ANode.Prepared.Elements();
      ANode.Operands.resize(elements.size());
      for (std::size_t i = 0; i < elements.size(); ++i)
        if (!operand(elements[i], ANode.Operands[i])) return false;
      ANode.Test = TTest::InList;
      ANode.Negate = code == focNotInList;
      break;
    }
    case focLike: case focNotLike:
      if (ANode.RecordKind != TKind::String || ClassOfValue(ANode.Prepared) != TClass::String) return false;
      ANode.Pattern = TmzLikePattern(ANode.Prepared.RawString(), FCriteria.PercentWildcard(),
                                     FCriteria.UnderscoreWildcard());
      ANode.Test = TTest::Like;
      ANode.Negate = code == focNotLike;
      break;
    default: {
      auto* date = dynamic_cast<TmzFilterDateOperator*>(op);
      if (!date || ANode.RecordKind == TKind::String || recordIsBoolean) return false;
      ANode.Test = TTest::DateRange;
      ANode.RangeStart = date->RangeStart();
      ANode.RangeEnd = date->RangeEnd();
      break;
    }
  }
  return true;
}

bool TmzFilterEvaluator::EvaluateList(std::size_t AIndex, int ARecordIndex) {
  const TNode& list = FNodes[AIndex];
  const auto junction = static_cast<TmzFilterJunction>(list.Junction);
  const bool mayShortCut = ARecordIndex >= 0 && ARecordIndex < FTypedRecordLimit;
  bool result = true;
  bool first = true;
  std::size_t i = AIndex + 1;
  while (i < list.End) {
    const TNode& node = FNodes[i];
    // Once the result cannot change, entries that can neither raise nor call out are skipped.
    if (!first && mayShortCut && node.RestPure) {
      const bool settled = (junction == fjAnd || junction == fjNotOr) ? !result : result;
      if (settled) break;
    }
    const bool r = node.Mode == TMode::List ? EvaluateList(i, ARecordIndex) : EvaluateCriterion(node, ARecordIndex);
    result = mzCombineJunction(junction, first, result, r);
    first = false;
    i = node.End;
  }
  return result;
}

bool TmzFilterEvaluator::EvaluateCriterion(const TNode& ANode, int ARecordIndex) {
  if (ANode.Mode == TMode::Typed && ARecordIndex >= 0 && ARecordIndex < ANode.View.Count())
    return EvaluateTyped(ANode, ARecordIndex);
  if (ANode.Mode == TMode::Unprepared || ANode.Mode == TMode::Typed)
    return FCriteria.EvaluateCriterionGeneric(ANode.Criterion, ARecordIndex);
  try {
    const TVariant recordValue = FCriteria.PrepareValue(ANode.Criterion->SubjectValue(ARecordIndex));
    if (FIgnoreNull && !ANode.TestsForNull && FCriteria.IsValueNull(recordValue)) return false;
    if (ANode.Mode == TMode::Like) {
      if (recordValue.VarType() == varString) return ANode.Pattern.Matches(recordValue.RawString()) != ANode.Negate;
      return ANode.Pattern.Matches(VarToStr(recordValue)) != ANode.Negate;
    }
    return ANode.Operator->Matches(recordValue, ANode.Prepared);
  } catch (const EVariantError&) {
    if (FSoftCompare) return false;
    throw;
  }
}

bool TmzFilterEvaluator::EvaluateTyped(const TNode& ANode, int ARecordIndex) const {
  const TmzColumnView& view = ANode.View;
  const bool isNull = view.IsNull(ARecordIndex);
  std::int64_t intValue = 0;
  double doubleValue = 0;
  std::string_view stringValue;
  if (!isNull) {
    switch (ANode.StoredKind) {
      case TmzStoredKind::skInt16: intValue = view.Int16Data()[ARecordIndex]; break;
      case TmzStoredKind::skUInt16: intValue = view.UInt16Data()[ARecordIndex]; break;
      case TmzStoredKind::skInt32: intValue = view.Int32Data()[ARecordIndex]; break;
      case TmzStoredKind::skInt64: intValue = view.Int64Data()[ARecordIndex]; break;
      case TmzStoredKind::skBoolean: intValue = view.BooleanData()[ARecordIndex] != 0; break;
      case TmzStoredKind::skDouble: doubleValue = view.DoubleData()[ARecordIndex]; break;
      case TmzStoredKind::skCurrency: doubleValue = static_cast<double>(view.Int64Data()[ARecordIndex]) / 10000.0; break;
      case TmzStoredKind::skString: stringValue = view.String(ARecordIndex); break;
      default: break;
    }
    if (ANode.RecordKind == TKind::Int) doubleValue = static_cast<double>(intValue);
  }
  const bool valueNull = isNull || (FSoftNull && ANode.RecordKind == TKind::String && stringValue.empty());
  if (FIgnoreNull && !ANode.TestsForNull && valueNull) return false;

  // The value against an operand, as CompareVariants(record, operand) answers for non-Null values.
  auto compare = [&](const TOperand& AOperand) {
    if (ANode.RecordKind == TKind::String) return Compare3(stringValue, std::string_view(AOperand.String));
    if (AOperand.AsDouble) return Compare3(doubleValue, AOperand.Double);
    return Compare3(intValue, AOperand.Int);
  };
  auto compareReversed = [&](const TOperand& AOperand) {
    if (ANode.RecordKind == TKind::String) return Compare3(std::string_view(AOperand.String), stringValue);
    if (AOperand.AsDouble) return Compare3(AOperand.Double, doubleValue);
    return Compare3(AOperand.Int, intValue);
  };

  switch (ANode.Test) {
    case TTest::Compare: {
      const int c = isNull ? -1 : compare(ANode.Operands[0]);
      return ((ANode.CompareMask >> (c + 1)) & 1) != 0;
    }
    case TTest::Between: {
      // A Null value sorts before the lower bound.
      const bool in = !isNull && compareReversed(ANode.Operands[0]) <= 0 && compare(ANode.Operands[1]) <= 0;
      return in != ANode.Negate;
    }
    case TTest::InList: {
      bool found = false;
      if (!isNull)
        for (const TOperand& operand : ANode.Operands)
          if (compare(operand) == 0) { found = true; break; }
      return found != ANode.Negate;
    }
    case TTest::Null: return valueNull != ANode.Negate;
    case TTest::Like: return ANode.Pattern.Matches(stringValue) != ANode.Negate;
    case TTest::DateRange:
      if (valueNull) return false;
      return (ANode.RangeStart == 0 || doubleValue >= ANode.RangeStart) &&
             (ANode.RangeEnd == 0 || doubleValue < ANode.RangeEnd);
  }
  return false;
}
