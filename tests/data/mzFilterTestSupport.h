/*
 * Lets a filter criteria run on plain vectors: subjects stand for columns, criterion items read
 * one cell, and the criteria owns both the subjects and the records. A subject's position in
 * Subjects is its column number in a record, which is what links an item to its value. Accepts
 * loads one record and evaluates it directly, while AcceptedInPass takes a record already in
 * Records through an evaluator's pass.
 */
#pragma once
// A small criteria over a table of test records: subjects are named columns, a record is a row of
// variants. Used by the filter tests that need no data controller.
#include <memory>
#include <string>
#include <vector>

#include "data/mzFilterCriteria.h"
#include "data/mzFilterEvaluator.h"
#include "platform/base/Stream.h"

class TTestSubject : public TObject {
public:
  TTestSubject(std::string ACaption, std::string AName) : Caption(std::move(ACaption)), Name(std::move(AName)) {}
  std::string Caption;
  std::string Name;
};

class TTestCriteria;

class TTestCriterion : public TmzFilterCriteriaItem {
public:
  using TmzFilterCriteriaItem::TmzFilterCriteriaItem;
  // Defined below TTestCriteria, because the body needs that class complete.
  TVariant SubjectValue(int ARecordIndex) override;
  std::string SubjectCaption() override {
    // The cast is unchecked: a subject must be a TTestSubject or null, and null gives an empty
    // caption.
    auto* s = static_cast<TTestSubject*>(Subject());
    return s ? s->Caption : std::string();
  }
  std::string SubjectName() override {
    auto* s = static_cast<TTestSubject*>(Subject());
    return s ? s->Name : std::string();
  }
};

class TTestCriteria : public TmzFilterCriteria {
public:
  // Columns are subjects 0..ACount-1, named "F0".. unless given.
  explicit TTestCriteria(std::vector<std::pair<std::string, std::string>> AColumns = {{"Name", "Name"},
                                                                                      {"Age", "Age"}}) {
    for (auto& [caption, name] : AColumns) Subjects.push_back(MakeObject<TTestSubject>(caption, name));
  }
  // AIndex must name an existing column; IndexToSubject is the variant that checks the range.
  TTestSubject* S(int AIndex) const { return Subjects[static_cast<std::size_t>(AIndex)].get(); }

  int SubjectToIndex(TObject* ASubject) const override {
    // Subjects are compared by address, so two columns with equal names stay distinct.
    for (std::size_t i = 0; i < Subjects.size(); ++i)
      if (Subjects[i].get() == ASubject) return static_cast<int>(i);
    return -1;
  }
  TObject* IndexToSubject(int AIndex) const override {
    return AIndex >= 0 && AIndex < static_cast<int>(Subjects.size())
               ? Subjects[static_cast<std::size_t>(AIndex)].get()
               : nullptr;
  }
  std::unique_ptr<TmzFilterCriteriaItem> CreateCriterion(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                                         TmzFilterOperatorCode ACode, const TVariant& AValue,
                                                         const std::string& ADisplay) override {
    // Items must be of this class, since its SubjectValue is what reads Records.
    return MakeObject<TTestCriterion>(AParent, ASubject, ACode, AValue, ADisplay);
  }

  // Evaluates against one record given as its column values.
  bool Accepts(std::vector<TVariant> ARecord) {
    // Replaces whatever Records held, so 0 is the only valid index afterwards.
    Records = {std::move(ARecord)};
    return IsRecordAccepted(0);
  }

  std::vector<std::unique_ptr<TTestSubject>> Subjects;
  std::vector<std::vector<TVariant>> Records;
  int Notifications = 0;

  void NotifyChanged() override {
    ++Notifications;
    TmzFilterCriteria::NotifyChanged();
  }
};

inline TVariant TTestCriterion::SubjectValue(int ARecordIndex) {
  auto* criteria = static_cast<TTestCriteria*>(OwnerCriteria());
  const int column = criteria->SubjectToIndex(Subject());
  // An unknown subject (-1) or a record out of range reads as Null, and so does a short record:
  // with columns Name and Age, the record {"Ann"} has size 1, so Age at column 1 gives Null.
  if (column < 0 || ARecordIndex < 0 || ARecordIndex >= static_cast<int>(criteria->Records.size()))
    return TVariant::Null();
  const auto& record = criteria->Records[static_cast<std::size_t>(ARecordIndex)];
  return column < static_cast<int>(record.size()) ? record[static_cast<std::size_t>(column)] : TVariant::Null();
}

inline std::vector<std::uint8_t> CriteriaBytes(const TmzFilterCriteria& ACriteria) {
  TMemoryStream stream;
  ACriteria.WriteCriteriaData(stream);
  return stream.Bytes();
}

// The answer for one record from a prepared evaluation pass (compiled tree, typed tests).
inline bool AcceptedInPass(TmzFilterCriteria& ACriteria, int ARecordIndex) {
  TmzFilterEvaluator evaluator(ACriteria);
  evaluator.BeginPass();
  // The destructor ends the pass after the answer is computed, and also when the evaluation
  // throws.
  struct TEnd {
    TmzFilterEvaluator& E;
    ~TEnd() { E.EndPass(); }
  } end{evaluator};
  return evaluator.IsRecordAccepted(ARecordIndex);
}
