#pragma once
// A data provider whose answers a test sets, for the text and spin editors' fallbacks to the data.
#include "editors/mzEditProperties.h"

class TTestDataProvider : public TmzCustomEditDefaultValuesProvider {
public:
  TTestDataProvider() : TmzCustomEditDefaultValuesProvider(nullptr) {}
  int MaxLength = 0;
  double MaxValue = 0, MinValue = 0;
  std::string DisplayFormat, EditFormat;
  bool Required = false, Float = false;

  int MaxLengthOfData() const override { return MaxLength; }
  double MaxValueOfData() const override { return MaxValue; }
  double MinValueOfData() const override { return MinValue; }
  std::string DisplayFormatOfData() const override { return DisplayFormat; }
  std::string EditFormatOfData() const override { return EditFormat; }
  bool IsRequiredData() const override { return Required; }
  bool IsFloatData() const override { return Float; }
};
