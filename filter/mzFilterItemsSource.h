#pragma once
// A filter source made of a plain list of items, each with its caption, field name, edit properties
// and value type; its criteria name the items themselves as subjects and travel through streams by
// item position. Tools and tests use it where no view is at hand.
//
// Example:
//   auto* source = TComponent::Create<TmzFilterItemsSource>(owner);
//   source->AddItem("Name", "NAME", MakeObject<TmzTextEditProperties>(nullptr), TmzStringValueType::Instance());
//   filterControl->SetLinkComponent(source);
#include <memory>
#include <string>
#include <vector>

#include "data/mzFilterCriteria.h"
#include "editors/mzEditProperties.h"
#include "filter/mzFilterControlSource.h"
#include "platform/base/Component.h"

class TmzFilterItemsSource;

// One item; it is the subject of its criteria.
class TmzFilterSourceItem : public TObject {
public:
  std::string Caption;
  std::string FieldName;
  std::unique_ptr<TmzCustomEditProperties> Properties;  // owned
  TmzValueTypeClass ValueType = nullptr;
};

// Criteria whose subjects are the items of a TmzFilterItemsSource.
class TmzFilterItemsSourceCriteria : public TmzFilterCriteria {
public:
  explicit TmzFilterItemsSourceCriteria(const TmzFilterItemsSource* ASource) : FSource(ASource) {}
  int SubjectToIndex(TObject* ASubject) const override;
  TObject* IndexToSubject(int AIndex) const override;
  std::string CriterionFieldText(TmzFilterCriteriaItem* ACriterion, bool AForDisplay) override;

private:
  const TmzFilterItemsSource* FSource;  // owns the criteria
};

class TmzFilterItemsSource : public TComponent, public ImzFilterControl {
public:
  explicit TmzFilterItemsSource(TComponent* AOwner);
  ~TmzFilterItemsSource() override;

  // Appends an item and returns it (owned by the source).
  TmzFilterSourceItem* AddItem(const std::string& ACaption, const std::string& AFieldName,
                               std::unique_ptr<TmzCustomEditProperties> AProperties, TmzValueTypeClass AValueType);
  TmzFilterSourceItem* Items(int AIndex) const;
  TmzFilterItemsSourceCriteria& Criteria() const { return *FCriteria; }

  int SourceItemCount() const override { return int(FItems.size()); }
  std::string SourceItemCaption(int AIndex) const override;
  TmzFilterCriteria* SourceCriteria() const override { return FCriteria.get(); }
  TObject* SourceItemSubject(int AIndex) const override { return Items(AIndex); }
  std::string SourceItemFieldName(int AIndex) const override;
  TmzCustomEditProperties* SourceItemProperties(int AIndex) const override;
  TmzValueTypeClass SourceItemValueType(int AIndex) const override;

private:
  std::vector<std::unique_ptr<TmzFilterSourceItem>> FItems;
  std::unique_ptr<TmzFilterItemsSourceCriteria> FCriteria;
};
