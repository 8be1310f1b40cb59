/*
 * Turns a condition tree into SQL text by recursion, one call per node. Each comparison appends
 * its value to AValues and shows it in the text only as a placeholder; both grow in the same
 * left-to-right walk, so their order agrees.
 */
#include "platform/db/RowCondition.h"

std::string RowConditionSql(const TRowCondition& ACondition, const TRowConditionDialect& ADialect,
                            std::vector<std::int64_t>& AValues) {
  switch (ACondition.Kind) {
    case TRowCondition::rcAnd:
    case TRowCondition::rcOr: {
      std::string sql;
      for (const TRowCondition& child : ACondition.Children) {
        if (!sql.empty()) sql += ACondition.Kind == TRowCondition::rcAnd ? " AND " : " OR ";
        sql += RowConditionSql(child, ADialect, AValues);
      }
      // An empty OR (an IN list of nulls only) matches nothing, an empty AND everything.
      if (sql.empty()) return ACondition.Kind == TRowCondition::rcAnd ? "1 = 1" : "1 = 0";
      return "(" + sql + ")";
    }
    case TRowCondition::rcIsNull:
      return ADialect.IsNull(ACondition.Column);
    case TRowCondition::rcIsNotNull:
      return ADialect.IsNotNull(ACondition.Column);
    case TRowCondition::rcCompare: {
      static const char* const ops[] = {"=", "<>", "<", "<=", ">", ">="};
      const char* op = nullptr;
      for (const char* candidate : ops)
        if (ACondition.Op == candidate) op = candidate;
      // An unknown operator becomes a test that is true for every row, so it can widen the read
      // but not lose a row.
      if (!op) return "1 = 1";
      AValues.push_back(ACondition.Value);
      // Numbering follows the size of AValues: two comparisons get 0 and 1 if the list starts
      // empty.
      const std::string compare =
          ADialect.Value(ACondition.Column) + " " + op + " " + ADialect.Placeholder(AValues.size() - 1);
      // A filter's "<>" lets a null through, SQL's does not.
      return ACondition.Op == "<>" ? "(" + compare + " OR " + ADialect.IsNull(ACondition.Column) + ")" : compare;
    }
  }
  return "1 = 1";
}
