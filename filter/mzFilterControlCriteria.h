#pragma once
// The criteria the filter control edits: its own copy of the source's criteria, whose subjects are
// the source's item subjects and travel through streams by item position. Its criteria have no
// record values (the control never evaluates them); their captions and field names are the
// source's.
#include <memory>
#include <string>

#include "data/mzFilterCriteria.h"
#include "platform/base/Exception.h"

class TmzCustomFilterControl;

class EmzFilterControlError : public Exception {
public:
  using Exception::Exception;
};

class TmzFilterControlCriteria : public TmzFilterCriteria {
public:
  // AControl owns the criteria.
  explicit TmzFilterControlCriteria(TmzCustomFilterControl* AControl) : FControl(AControl) {}
  TmzCustomFilterControl* Control() const { return FControl; }

  // The position of the source item whose subject ASubject is; -1 when none (or unlinked).
  int SubjectToIndex(TObject* ASubject) const override;
  // The subject of source item AIndex; null outside the items (or unlinked).
  TObject* IndexToSubject(int AIndex) const override;
  std::unique_ptr<TmzFilterCriteriaItem> CreateCriterion(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                                         TmzFilterOperatorCode AOperatorCode,
                                                         const TVariant& AValue,
                                                         const std::string& ADisplayValue) override;
  // The control's criteria keep no handlers of the source's.
  void CopyEvents(const TmzFilterCriteria&) override {}

private:
  TmzCustomFilterControl* FControl;
};

class TmzFilterControlCriteriaItem : public TmzFilterCriteriaItem {
public:
  using TmzFilterCriteriaItem::TmzFilterCriteriaItem;
  TVariant SubjectValue(int) override { return TVariant::Null(); }
  std::string SubjectCaption() override;
  std::string SubjectName() override;
  // The source item of the subject, -1 when none.
  int ItemIndex() const;

private:
  TmzFilterControlCriteria* ControlCriteria() const;
};
