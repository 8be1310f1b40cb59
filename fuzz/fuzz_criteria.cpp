// Reads criteria data (a filter file) and the criteria's component stream from arbitrary bytes.
// Whatever is read must build both texts, evaluate, and write back to data that reads again into
// the same bytes. Only the project's own exceptions are expected.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/mzDataController.h"
#include "data/mzFilterCriteria.h"
#include "data/mzFilterEvaluator.h"
#include "data/mzValueTypes.h"
#include "platform/base/Exception.h"
#include "platform/base/Stream.h"

namespace {

// A criterion that needs no data behind it: the record index alone picks a null, a text, an
// integer or a date, so operators meet operands of different kinds.
class TFuzzCriterion : public TmzFilterCriteriaItem {
public:
  using TmzFilterCriteriaItem::TmzFilterCriteriaItem;
  TVariant SubjectValue(int ARecordIndex) override {
    switch (ARecordIndex) {
      case 0:
        return TVariant::Null();
      case 1:
        return TVariant("Abc");
      case 2:
        return TVariant(42);
      default:
        return TVariant::FromDate(45000.5);
    }
  }
  std::string SubjectCaption() override { return Subject() ? "Caption" : ""; }
  std::string SubjectName() override { return Subject() ? "Name" : ""; }
};

// Criteria over three plain objects, where a subject's index is its position in FSubjects. An
// unknown object maps to -1 and an index such as 3 to null.
class TFuzzCriteria : public TmzFilterCriteria {
public:
  TFuzzCriteria() {
    for (int i = 0; i < 3; ++i) FSubjects.push_back(MakeObject<TObject>());
  }
  int SubjectToIndex(TObject* ASubject) const override {
    for (std::size_t i = 0; i < FSubjects.size(); ++i)
      if (FSubjects[i].get() == ASubject) return static_cast<int>(i);
    return -1;
  }
  TObject* IndexToSubject(int AIndex) const override {
    // The bound repeats the count in the constructor. Raising only this one would read past the
    // vector, raising only the other would leave subjects unreachable.
    return AIndex >= 0 && AIndex < 3 ? FSubjects[static_cast<std::size_t>(AIndex)].get() : nullptr;
  }
  std::unique_ptr<TmzFilterCriteriaItem> CreateCriterion(TmzFilterCriteriaItemList* AParent, TObject* ASubject,
                                                         TmzFilterOperatorCode ACode, const TVariant& AValue,
                                                         const std::string& ADisplay) override {
    return MakeObject<TFuzzCriterion>(AParent, ASubject, ACode, AValue, ADisplay);
  }

private:
  std::vector<std::unique_ptr<TObject>> FSubjects;
};

void Exercise(TFuzzCriteria& ACriteria) {
  try {
    (void)ACriteria.FilterCaptionText();
    (void)ACriteria.FilterExpressionText();
  } catch (const Exception&) {
    // A value without a text form (say, a nested array) cannot be written into an expression.
  }
  // One round runs with no options, the other with the five lowest option bits set.
  for (TmzFilterCriteriaOptions options : {TmzFilterCriteriaOptions{}, TmzFilterCriteriaOptions::FromBits(0x1F)}) {
    ACriteria.SetOptions(options);
    for (int pass = 0; pass < 2; ++pass) {
      TmzFilterEvaluator evaluator(ACriteria);
      // Pass 0 evaluates without preparation, pass 1 between BeginPass and EndPass, so both paths
      // of the evaluator run on the four records.
      if (pass) evaluator.BeginPass();
      for (int record = 0; record < 4; ++record) {
        // Caught per record, so a value that cannot be compared does not keep the later records
        // from being evaluated.
        try {
          (void)evaluator.IsRecordAccepted(record);
        } catch (const EVariantError&) {}
      }
      if (pass) evaluator.EndPass();
    }
  }
  // What was read writes back to data that reads into the same bytes.
  TMemoryStream first;
  try {
    ACriteria.WriteCriteriaData(first);
  } catch (const EWriteError&) {
    return;  // a value the tagged form cannot hold
  }
  TFuzzCriteria copy;
  // Writing left the position at the end, so reading has to start over.
  first.SetPosition(0);
  // Not guarded by a try: data the criteria wrote itself has to be readable, and an exception here
  // ends the run as a finding.
  copy.ReadCriteriaData(first);
  TMemoryStream second;
  copy.WriteCriteriaData(second);
  // Two written forms are compared, not the input, because the input may have been read only in
  // part before an exception.
  if (first.Bytes() != second.Bytes()) std::abort();
}

// The same data through a data controller: the prepared pass (typed reads, tables) must answer
// exactly what plain evaluation answers, errors included.
class TFuzzItem : public TObject {};

// Member order matters: Controller binds to *FController and must follow it, and Items, declared
// first, is destroyed after the controller that was given its addresses.
struct TFuzzTable {
  TFuzzItem Items[4];
  std::unique_ptr<TmzDataController> FController = MakeObject<TmzDataController>();
  TmzDataController& Controller = *FController;
  TFuzzTable() {
    const TmzValueType* types[] = {TmzStringValueType::Instance(), TmzIntegerValueType::Instance(),
                                   TmzFloatValueType::Instance(), TmzBooleanValueType::Instance()};
    for (int i = 0; i < 4; ++i) {
      Controller.CreateItemField(&Items[i]);
      Controller.ChangeValueTypeClass(i, types[i]);
    }
    // Every column has a null in some row, and the texts include an empty one and one with the
    // wildcards % and _.
    const TVariant rows[][4] = {
        {TVariant("Abc"), TVariant(42), TVariant(2.5), TVariant(true)},
        {TVariant(""), TVariant(-1), TVariant::Null(), TVariant(false)},
        {TVariant::Null(), TVariant::Null(), TVariant(-0.5), TVariant::Null()},
        {TVariant("a%_b"), TVariant(100), TVariant(45000.5), TVariant(true)},
    };
    Controller.SetRecordCount(4);
    for (int r = 0; r < 4; ++r)
      for (int i = 0; i < 4; ++i) Controller.SetValue(r, i, rows[r][i]);
  }
};

// Turns an answer into a number, 1 accepted, 0 rejected, 2 variant error, so that errors can be
// compared too. It is a template because both the criteria and the evaluator are asked.
template <class TAnswer>
int Outcome(TAnswer& AAnswer, int ARecord) {
  try {
    return AAnswer.IsRecordAccepted(ARecord) ? 1 : 0;
  } catch (const EVariantError&) {
    return 2;
  }
}

void CompareEvaluations(const std::uint8_t* AData, std::size_t ASize) {
  // Built once and kept for later inputs; only the filter changes between them, not the rows.
  static TFuzzTable* table = new TFuzzTable();
  TmzDataFilterCriteria& filter = table->Controller.Filter();
  TMemoryStream stream(AData, ASize);
  try {
    filter.ReadCriteriaData(stream);
  } catch (const Exception&) {}
  for (TmzFilterCriteriaOptions options : {TmzFilterCriteriaOptions{}, TmzFilterCriteriaOptions::FromBits(0x1F),
                                           TmzFilterCriteriaOptions{fcoSoftNull, fcoIgnoreNull}}) {
    filter.SetOptions(options);
    for (int record = 0; record < 4; ++record) {
      const int plain = Outcome(filter, record);
      // A new evaluator for each record, so nothing prepared for an earlier record can affect this
      // answer.
      TmzFilterEvaluator evaluator(filter);
      evaluator.BeginPass();
      const int prepared = Outcome(evaluator, record);
      evaluator.EndPass();
      // If plain evaluation throws (2) and the prepared pass rejects (0), the run aborts, although
      // neither accepted the record.
      if (plain != prepared) std::abort();
    }
  }
  // The table outlives this call, so criteria left here would still be present when the next input
  // is read.
  filter.ClearCriteria();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  {
    TFuzzCriteria criteria;
    TMemoryStream stream(AData, ASize);
    try {
      criteria.ReadCriteriaData(stream);
    } catch (const Exception&) {}
    Exercise(criteria);
  }
  {
    TFuzzCriteria criteria;
    TMemoryStream stream(AData, ASize);
    try {
      criteria.LoadComponentStream(stream);
    } catch (const Exception&) {}
    Exercise(criteria);
  }
  CompareEvaluations(AData, ASize);
  return 0;
}
