/*
 * Orders, classifies and builds variants. CompareVariants and CompareVariantArrays call each
 * other: the first hands over as soon as one operand is an array, and the second comes back for
 * each pair of elements, so nested arrays are compared through all their levels. VariantsEqual is
 * the zero result of that ordering, and VariantsEqualStrict falls back on it unless a Boolean is
 * involved.
 */
#include "data/mzVariantUtils.h"

int CompareVariants(const TVariant& A, const TVariant& B) {
  if (A.IsArray() || B.IsArray()) return CompareVariantArrays(A, B);
  try {
    TVariantRelationship r = VarCompareValue(A, B);
    // Equality is answered before the Null checks, so a pair the platform calls equal gives 0 even
    // when A is Null.
    if (r == vrEqual) return 0;
    if (A.IsNull()) return -1;
    if (B.IsNull()) return 1;
    return r == vrLessThan ? -1 : 1;
  } catch (const EVariantError&) {
    return -1;
  }
}

int CompareVariantArrays(const TVariant& A, const TVariant& B) {
  bool arrayA = A.IsArray(), arrayB = B.IsArray();
  if (arrayA && !arrayB) return 1;
  if (!arrayA && arrayB) return -1;
  // Neither operand is an array here, so CompareVariants does not hand the pair back and the
  // mutual calls end.
  if (!arrayA) return CompareVariants(A, B);
  int highA = A.ArrayHighBound(), highB = B.ArrayHighBound();
  // Size decides before content: {9, 9} with high bound 1 sorts before {1, 1, 1} with high bound
  // 2.
  if (highA != highB) return highA < highB ? -1 : 1;
  // Positions 0..high bound regardless of the low bound: an element outside the array counts as
  // Empty, which the bounds check above makes rare (equal high bounds, different low bounds).
  const auto& ea = A.Elements();
  const auto& eb = B.Elements();
  int lowA = A.ArrayLowBound(), lowB = B.ArrayLowBound();
  for (int i = 0; i <= highA; ++i) {
    auto at = [](const std::vector<TVariant>& AElements, int ALow, int AIndex) -> TVariant {
      // Turns a bound-based index into a vector position. With low bound 1, index 0 gives -1 and
      // so Empty, while index 1 gives position 0, the first element. The wider type keeps the
      // subtraction from overflowing int.
      long long pos = static_cast<long long>(AIndex) - ALow;
      return pos >= 0 && pos < static_cast<long long>(AElements.size()) ? AElements[static_cast<std::size_t>(pos)]
                                                                        : TVariant();
    };
    int c = CompareVariants(at(ea, lowA, i), at(eb, lowB, i));
    if (c != 0) return c;
  }
  return 0;
}

bool VariantsEqual(const TVariant& A, const TVariant& B) { return CompareVariants(A, B) == 0; }

bool VariantsEqualStrict(const TVariant& A, const TVariant& B) {
  if (A.IsNull() || B.IsNull() || (A.VarType() != varBoolean && B.VarType() != varBoolean))
    return VariantsEqual(A, B);
  try {
    return VarEquals(A.AsType(varString), B.AsType(varString));
  } catch (const EVariantError&) {
    return false;
  }
}

bool IsDateVarType(TVarType ACode) { return ACode == varDate || ACode == varSQLTimeStamp; }
bool IsDateVariant(const TVariant& AValue) { return IsDateVarType(AValue.VarType()); }
bool IsNumericVariant(const TVariant& AValue) { return AValue.IsNumeric() || AValue.VarType() == varFMTBcd; }
bool IsCurrencyVarType(TVarType ACode) { return ACode == varCurrency || ACode == varFMTBcd; }

bool IsBlankVariant(const TVariant& AValue) {
  if (AValue.IsNull()) return true;
  // The test is for length zero, so a string holding a single space is not blank.
  if (AValue.VarType() == varString) return AValue.RawString().empty();
  if (AValue.VarType() == varOleStr) return AValue.RawWideString().empty();
  return false;
}

TVariant MakeVariantPair(const TVariant& A, const TVariant& B) { return TVariant::VarArrayOf({A, B}); }
TVariant MakeVariantList(const TVariant& A) { return TVariant::VarArrayOf({A}); }

// The longer array is built aside and moved in at the end, so AArray is still whole if a step
// before that raises. Elements keep their indexes: for bounds 1..2 the old ones go to 1 and 2 and
// AValue to 3.
void AppendToVariantArray(TVariant& AArray, const TVariant& AValue) {
  int low = AArray.ArrayLowBound();
  TVariant result = TVariant::VarArrayCreate(low, AArray.ArrayHighBound() + 1);
  const auto& elements = AArray.Elements();
  for (std::size_t i = 0; i < elements.size(); ++i) result.SetElement(low + static_cast<int>(i), elements[i]);
  result.SetElement(AArray.ArrayHighBound() + 1, AValue);
  AArray = std::move(result);
}
