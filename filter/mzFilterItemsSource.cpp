#include "filter/mzFilterItemsSource.h"

int mzFilterSourceItemIndex(const ImzFilterControl& ASource, const TObject* ASubject) {
  if (!ASubject) return -1;
  for (int i = 0; i < ASource.SourceItemCount(); ++i)
    if (ASource.SourceItemSubject(i) == ASubject) return i;
  return -1;
}

int TmzFilterItemsSourceCriteria::SubjectToIndex(TObject* ASubject) const {
  return mzFilterSourceItemIndex(*FSource, ASubject);
}

TObject* TmzFilterItemsSourceCriteria::IndexToSubject(int AIndex) const { return FSource->Items(AIndex); }

std::string TmzFilterItemsSourceCriteria::CriterionFieldText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay) {
  const int index = SubjectToIndex(ACriterion->Subject());
  if (index < 0) return TmzFilterCriteria::CriterionFieldText(ACriterion, AForDisplay);
  return AForDisplay ? FSource->SourceItemCaption(index) : FSource->SourceItemFieldName(index);
}

TmzFilterItemsSource::TmzFilterItemsSource(TComponent* AOwner)
    : TComponent(AOwner), FCriteria(MakeObject<TmzFilterItemsSourceCriteria>(this)) {}

TmzFilterItemsSource::~TmzFilterItemsSource() = default;

TmzFilterSourceItem* TmzFilterItemsSource::AddItem(const std::string& ACaption, const std::string& AFieldName,
                                                   std::unique_ptr<TmzCustomEditProperties> AProperties,
                                                   TmzValueTypeClass AValueType) {
  auto item = MakeObject<TmzFilterSourceItem>();
  item->Caption = ACaption;
  item->FieldName = AFieldName;
  item->Properties = std::move(AProperties);
  item->ValueType = AValueType;
  FItems.push_back(std::move(item));
  return FItems.back().get();
}

TmzFilterSourceItem* TmzFilterItemsSource::Items(int AIndex) const {
  return AIndex >= 0 && AIndex < SourceItemCount() ? FItems[size_t(AIndex)].get() : nullptr;
}

std::string TmzFilterItemsSource::SourceItemCaption(int AIndex) const {
  const TmzFilterSourceItem* item = Items(AIndex);
  return item ? item->Caption : std::string();
}

std::string TmzFilterItemsSource::SourceItemFieldName(int AIndex) const {
  const TmzFilterSourceItem* item = Items(AIndex);
  return item ? item->FieldName : std::string();
}

TmzCustomEditProperties* TmzFilterItemsSource::SourceItemProperties(int AIndex) const {
  const TmzFilterSourceItem* item = Items(AIndex);
  return item ? item->Properties.get() : nullptr;
}

TmzValueTypeClass TmzFilterItemsSource::SourceItemValueType(int AIndex) const {
  const TmzFilterSourceItem* item = Items(AIndex);
  return item ? item->ValueType : nullptr;
}
