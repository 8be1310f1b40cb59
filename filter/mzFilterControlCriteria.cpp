/*
 * Translates between the subjects held by the control's criteria and item positions in the linked
 * source. The source is asked for anew on every call, so linking another one needs no update here.
 * Captions and field names go from subject to index, then from index to the source's text.
 */
#include "filter/mzFilterControlCriteria.h"

#include "filter/mzFilterControl.h"

int TmzFilterControlCriteria::SubjectToIndex(TObject* ASubject) const {
  const ImzFilterControl* source = FControl->Source();
  return source ? mzFilterSourceItemIndex(*source, ASubject) : -1;
}

TObject* TmzFilterControlCriteria::IndexToSubject(int AIndex) const {
  const ImzFilterControl* source = FControl->Source();
  // A position from a filter stream may not fit the linked source: index 7 with 5 items gives null
  // instead of reaching SourceItemSubject.
  if (!source || AIndex < 0 || AIndex >= source->SourceItemCount()) return nullptr;
  return source->SourceItemSubject(AIndex);
}

std::unique_ptr<TmzFilterCriteriaItem> TmzFilterControlCriteria::CreateCriterion(
    TmzFilterCriteriaItemList* AParent, TObject* ASubject, TmzFilterOperatorCode AOperatorCode,
    const TVariant& AValue, const std::string& ADisplayValue) {
  return MakeObject<TmzFilterControlCriteriaItem>(AParent, ASubject, AOperatorCode, AValue, ADisplayValue);
}

TmzFilterControlCriteria* TmzFilterControlCriteriaItem::ControlCriteria() const {
  return dynamic_cast<TmzFilterControlCriteria*>(OwnerCriteria());
}

int TmzFilterControlCriteriaItem::ItemIndex() const {
  const TmzFilterControlCriteria* criteria = ControlCriteria();
  return criteria ? criteria->SubjectToIndex(Subject()) : -1;
}

std::string TmzFilterControlCriteriaItem::SubjectCaption() {
  const int index = ItemIndex();
  // An index of 0 or more proves that ControlCriteria() is not null, since ItemIndex returns -1 in
  // that case.
  const ImzFilterControl* source = index >= 0 ? ControlCriteria()->Control()->Source() : nullptr;
  return source ? source->SourceItemCaption(index) : std::string();
}

std::string TmzFilterControlCriteriaItem::SubjectName() {
  const int index = ItemIndex();
  const ImzFilterControl* source = index >= 0 ? ControlCriteria()->Control()->Source() : nullptr;
  return source ? source->SourceItemFieldName(index) : std::string();
}
