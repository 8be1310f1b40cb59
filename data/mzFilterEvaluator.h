#pragma once
// Evaluating criteria over many records.
//
// TmzFilterEvaluator is the evaluation state of one user of a criteria tree (the data controller
// filtering its rows, a dialog counting matches): the criteria hold only the tree, its texts and
// its stream formats. An evaluator brackets a walk over records with BeginPass / EndPass; inside a
// pass the tree is compiled once into a TmzFilterProgram and, when every test is typed, answered
// for all records at once. Every answer is checked against the criteria's change count, so a tree
// edited meanwhile is evaluated as it now is, never from stale compiled state; two evaluators over
// one tree do not share anything.
//
// TmzFilterProgram is the compiled tree: nodes, each criterion with its value prepared once, its
// like pattern analysed once and, where the criteria can give typed access to the subject's column,
// a test on the raw stored value without variants. Every node answers exactly what the criterion's
// operator would answer for the prepared values; nodes that cannot be done typed go through the
// operator itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/mzDataStorage.h"
#include "data/mzFilterText.h"
#include "platform/base/Variant.h"

class TmzFilterCriteria;
class TmzFilterCriteriaItem;
class TmzFilterCriteriaItemList;
class TmzFilterOperator;

// Where a criterion may read its record values straight from storage.
struct TmzFilterColumnAccess {
  TmzColumnView View;
};

// Bit buffers of the bulk evaluation, one word per 64 records. An evaluator keeps them across passes
// so that a refilter of many records does not allocate (and fault in) fresh blocks every time.
using TmzFilterBuffers = std::vector<std::vector<std::uint64_t>>;

class TmzFilterProgram;

class TmzFilterEvaluator {
public:
  // ACriteria is not owned and must outlive the evaluator.
  explicit TmzFilterEvaluator(TmzFilterCriteria& ACriteria);
  ~TmzFilterEvaluator();
  TmzFilterEvaluator(const TmzFilterEvaluator&) = delete;
  TmzFilterEvaluator& operator=(const TmzFilterEvaluator&) = delete;

  TmzFilterCriteria& Criteria() const { return FCriteria; }
  // Brackets many IsRecordAccepted calls (nestable); the records must not change meanwhile.
  void BeginPass();
  void EndPass();
  bool InPass() const { return FPassCount > 0; }
  // Whether the criteria accept the record. Errors other than absorbed conversion errors propagate.
  bool IsRecordAccepted(int ARecordIndex) {
    // Inside a pass whose whole tree could be answered column by column, the answer is a bit.
    if (static_cast<unsigned>(ARecordIndex) < FAcceptedCount && IsCurrent())
      return ((FAcceptedBits[static_cast<unsigned>(ARecordIndex) / 64] >> (ARecordIndex % 64)) & 1) != 0;
    return EvaluateRecord(ARecordIndex);
  }
  // Inside a pass whose whole tree was answered at once (and not edited since): bit r of word r / 64
  // is the answer for record r below AcceptedCount() (bits past it are undefined); null, and a count
  // of 0, otherwise.
  const std::uint64_t* AcceptedBits() const { return AcceptedCount() ? FAcceptedBits : nullptr; }
  int AcceptedCount() const { return IsCurrent() ? static_cast<int>(FAcceptedCount) : 0; }

private:
  // The compiled program matches the tree as it is now.
  bool IsCurrent() const;
  bool EvaluateRecord(int ARecordIndex);

  TmzFilterCriteria& FCriteria;
  TmzFilterBuffers FBuffers;
  std::unique_ptr<TmzFilterProgram> FProgram;
  unsigned FProgramChangeCount = 0;
  int FPassCount = 0;
  const std::uint64_t* FAcceptedBits = nullptr;  // points into FBuffers
  unsigned FAcceptedCount = 0;
};

class TmzFilterProgram {
public:
  // ABuffers (owned by the caller) must outlive the evaluator.
  TmzFilterProgram(TmzFilterCriteria& ACriteria, TmzFilterBuffers& ABuffers);
  TmzFilterProgram(const TmzFilterProgram&) = delete;
  TmzFilterProgram& operator=(const TmzFilterProgram&) = delete;

  bool Evaluate(int ARecordIndex);
  // When every criterion is typed, evaluates the whole tree for records 0..ResultCount()-1 at
  // once (bit r of word r / 64 in Results(); bits past ResultCount() are undefined) and returns
  // true; otherwise false.
  bool ComputeAll();
  const std::uint64_t* Results() const { return FResults; }
  int ResultCount() const { return FTypedRecordLimit; }

private:
  enum class TMode : std::uint8_t { List, Generic, Unprepared, Like, Typed };
  enum class TTest : std::uint8_t { Compare, Between, InList, Null, Like, DateRange };
  enum class TKind : std::uint8_t { Int, Double, String };

  // A typed operand: the criterion's value (or one of its elements) in the record's terms.
  struct TOperand {
    std::int64_t Int = 0;
    double Double = 0;
    std::string String;
    bool AsDouble = false;  // numbers compare as doubles (an integer against a float or a date)
  };

  struct TNode;
  // A typed test specialised for the column's stored kind and the operator's test.
  using TTypedTest = bool (*)(const TmzFilterProgram& AEvaluator, const TNode& ANode, int ARecordIndex);
  // The same test for the records whose bit is set in ANeed (of 0..ACount-1), one bit per record;
  // the other bits of AResults are left 0.
  using TTypedBulk = void (*)(const TmzFilterProgram& AEvaluator, const TNode& ANode, int ACount,
                              const std::uint64_t* ANeed, std::uint64_t* AResults);

  struct TNode {
    TMode Mode = TMode::List;
    std::uint8_t Junction = 0;  // lists
    bool Pure = false;          // cannot raise and has no side effects
    bool RestPure = false;      // this entry and the later ones of its list are pure
    std::size_t End = 0;        // one past the node's subtree
    TmzFilterCriteriaItem* Criterion = nullptr;
    TmzFilterOperator* Operator = nullptr;
    bool TestsForNull = false;
    TVariant Prepared;
    TmzLikePattern Pattern;
    bool Negate = false;
    // Typed
    TTest Test = TTest::Compare;
    TKind RecordKind = TKind::Int;
    TmzStoredKind StoredKind = TmzStoredKind::skNone;
    std::uint8_t CompareMask = 0;  // bit 0: result < 0 passes, bit 1: = 0, bit 2: > 0
    TmzColumnView View;
    TTypedTest Typed = nullptr;
    TTypedBulk Bulk = nullptr;
    const std::uint64_t* ValueBits = nullptr;  // bit r set: record r has a value
    const void* Data = nullptr;
    int RecordCount = 0;
    std::vector<TOperand> Operands;
    double RangeStart = 0;
    double RangeEnd = 0;
  };

  void Build(TmzFilterCriteriaItemList* AList, std::size_t ADepth);
  void BuildCriterion(TmzFilterCriteriaItem* ACriterion, TNode& ANode);
  bool BuildTyped(TNode& ANode);
  bool SetTypedTest(TNode& ANode);
  bool EvaluateList(std::size_t AIndex, int ARecordIndex);
  bool EvaluateCriterion(const TNode& ANode, int ARecordIndex);
  template <TmzStoredKind AKind, TTest ATest>
  static bool TypedTest(const TmzFilterProgram& AEvaluator, const TNode& ANode, int ARecordIndex);
  template <TmzStoredKind AKind, TTest ATest>
  static void TypedBulk(const TmzFilterProgram& AEvaluator, const TNode& ANode, int ACount,
                        const std::uint64_t* ANeed, std::uint64_t* AResults);
  // "Begins with" over a string column, reading the pool bytes directly.
  static void PrefixBulk(const TmzFilterProgram& AEvaluator, const TNode& ANode, int ACount,
                         const std::uint64_t* ANeed, std::uint64_t* AResults);
  template <TmzStoredKind AKind>
  static void PickTypedTest(TNode& ANode);
  // Writes the list's result for the records whose bit is set in ANeed into AResult (the other
  // bits are undefined); ADepth picks the list's scratch buffers.
  void ComputeList(std::size_t AIndex, int ACount, const std::uint64_t* ANeed, std::uint64_t* AResult,
                   std::size_t ADepth);
  std::uint64_t* Buffer(std::size_t AIndex, std::size_t AWords);

  TmzFilterCriteria& FCriteria;
  std::vector<TNode> FNodes;
  bool FIgnoreNull = false;
  bool FSoftCompare = false;
  bool FSoftNull = false;
  // Records below this index are inside every typed column: short cuts are safe there.
  int FTypedRecordLimit = 0;
  bool FAllTyped = false;
  std::size_t FMaxDepth = 0;
  TmzFilterBuffers& FBuffers;
  const std::uint64_t* FResults = nullptr;
};
