#pragma once
// Variant comparison and classification used for sorting, grouping, locating and filtering.
// CompareVariants is total and never raises for incomparable kinds: Null sorts first, arrays after
// non-arrays, and a variant error of the platform ordering (say, a string that is no number against
// a number) answers -1. All helpers take the platform's TVariant (platform/base/Variant.h).
#include "platform/base/Variant.h"

// -1, 0 or 1. Arrays go to CompareVariantArrays; otherwise platform equality gives 0, a Null first
// operand -1, a Null second operand 1, then the platform ordering; EVariantError gives -1.
int CompareVariants(const TVariant& A, const TVariant& B);
// An array is greater than a non-array; two arrays compare by high bound, then element by element
// (positions 0..high bound, whatever the low bound).
int CompareVariantArrays(const TVariant& A, const TVariant& B);
bool VariantsEqual(const TVariant& A, const TVariant& B);
// Like VariantsEqual, but a Boolean against a non-Null compares the two string forms, so True does
// not equal 1.
bool VariantsEqualStrict(const TVariant& A, const TVariant& B);

bool IsDateVarType(TVarType ACode);  // Date or SQL time stamp
bool IsDateVariant(const TVariant& AValue);
bool IsNumericVariant(const TVariant& AValue);  // ordinal, float and currency kinds, or BCD
bool IsCurrencyVarType(TVarType ACode);         // Currency or BCD
bool IsBlankVariant(const TVariant& AValue);    // Null, or a (wide) string equal to ""

// Arrays of Variant elements: bounds 0..1 holding A and B; bounds 0..0 holding A.
TVariant MakeVariantPair(const TVariant& A, const TVariant& B);
TVariant MakeVariantList(const TVariant& A);
// Replaces AArray by a copy one element longer (same low bound) with AValue last.
// EVariantError when AArray is not an array.
void AppendToVariantArray(TVariant& AArray, const TVariant& AValue);
