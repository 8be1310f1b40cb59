#pragma once
// Lookup combo box properties (placeholder: only the settings the default lookup item sets).
#include <memory>

#include "editors/mzComboBox.h"
#include "editors/mzEditProperties.h"

enum TmzGridLines { glBoth, glNone, glVertical, glHorizontal };

class TmzLookupComboBoxProperties : public TmzCustomEditProperties {
public:
  using TmzCustomEditProperties::TmzCustomEditProperties;

  // Grid lines of the drop-down list; glBoth by default.
  TmzGridLines ListGridLines() const { return FListGridLines; }
  void SetListGridLines(TmzGridLines AValue);
  // Whether the drop-down list shows its header; true by default.
  bool ListShowHeader() const { return FListShowHeader; }
  void SetListShowHeader(bool AValue);
  TmzEditDropDownListStyle DropDownListStyle() const { return FDropDownListStyle; }
  void SetDropDownListStyle(TmzEditDropDownListStyle AValue);

  void Assign(const TPersistent& ASource) override;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }

private:
  TmzGridLines FListGridLines = glBoth;
  bool FListShowHeader = true;
  TmzEditDropDownListStyle FDropDownListStyle = lsEditFixedList;
};
