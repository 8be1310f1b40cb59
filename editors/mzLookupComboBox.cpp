#include "editors/mzLookupComboBox.h"

#include "platform/base/UpdateLock.h"

void TmzLookupComboBoxProperties::SetListGridLines(TmzGridLines AValue) {
  if (FListGridLines == AValue) return;
  FListGridLines = AValue;
  Changed();
}

void TmzLookupComboBoxProperties::SetListShowHeader(bool AValue) {
  if (FListShowHeader == AValue) return;
  FListShowHeader = AValue;
  Changed();
}

void TmzLookupComboBoxProperties::SetDropDownListStyle(TmzEditDropDownListStyle AValue) {
  if (FDropDownListStyle == AValue) return;
  FDropDownListStyle = AValue;
  Changed();
}

void TmzLookupComboBoxProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzCustomEditProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzLookupComboBoxProperties*>(&ASource)) {
      SetListGridLines(source->FListGridLines);
      SetListShowHeader(source->FListShowHeader);
      SetDropDownListStyle(source->FDropDownListStyle);
    }
  });
}
