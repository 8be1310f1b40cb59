#pragma once
// An evaluation pass over many records: the criteria tree flattened into nodes, each criterion
// with its value prepared once, its like pattern analysed once and, where the criteria can give
// typed access to the subject's column, a test on the raw stored value without variants. Every
// node answers exactly what the criterion's operator would answer for the prepared values; nodes
// that cannot be done typed go through the operator itself.
#include <cstdint>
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

// Bit buffers of the bulk evaluation, one word per 64 records. The criteria keep them across passes
// so that a refilter of many records does not allocate (and fault in) fresh blocks every time.
using TmzFilterBuffers = std::vector<std::vector<std::uint64_t>>;

class TmzFilterEvaluator {
public:
  // ABuffers (owned by the caller) must outlive the evaluator.
  TmzFilterEvaluator(TmzFilterCriteria& ACriteria, TmzFilterBuffers& ABuffers);
  TmzFilterEvaluator(const TmzFilterEvaluator&) = delete;
  TmzFilterEvaluator& operator=(const TmzFilterEvaluator&) = delete;

  bool IsValid() const { return FValid; }
  // The criteria changed: the nodes must not be used any more.
  void Invalidate() { FValid = false; }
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
  using TTypedTest = bool (*)(const TmzFilterEvaluator& AEvaluator, const TNode& ANode, int ARecordIndex);
  // The same test for the records whose bit is set in ANeed (of 0..ACount-1), one bit per record;
  // the other bits of AResults are left 0.
  using TTypedBulk = void (*)(const TmzFilterEvaluator& AEvaluator, const TNode& ANode, int ACount,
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
  static bool TypedTest(const TmzFilterEvaluator& AEvaluator, const TNode& ANode, int ARecordIndex);
  template <TmzStoredKind AKind, TTest ATest>
  static void TypedBulk(const TmzFilterEvaluator& AEvaluator, const TNode& ANode, int ACount,
                        const std::uint64_t* ANeed, std::uint64_t* AResults);
  // "Begins with" over a string column, reading the pool bytes directly.
  static void PrefixBulk(const TmzFilterEvaluator& AEvaluator, const TNode& ANode, int ACount,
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
  bool FValid = true;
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
