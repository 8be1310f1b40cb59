#pragma once
// TRowCondition: a condition on a table's integer columns that a driver adds to its reads of row
// identities, so that a filtered dataset reads only the rows that can pass its filter. It is made
// from the filter as a necessary condition: every row the filter accepts meets it, and the dataset
// still tests each row it reads, so a condition only ever narrows what is read. Values are always
// bound as parameters; the SQL text holds only quoted column names and fixed words.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TRowCondition {
  enum TKind { rcAnd, rcOr, rcCompare, rcIsNull, rcIsNotNull };
  TKind Kind = rcAnd;
  int Column = -1;  // rcCompare, rcIsNull, rcIsNotNull: the table column
  std::string Op;   // rcCompare: "=", "<>", "<", "<=", ">", ">="
  std::int64_t Value = 0;
  std::vector<TRowCondition> Children;  // rcAnd, rcOr
};

// How a driver writes the parts of a condition: a column's value, its null tests (each taking at
// least the rows the dataset reads as null / not null), and the placeholder of the n-th value.
struct TRowConditionDialect {
  std::function<std::string(int)> Value;
  std::function<std::string(int)> IsNull;
  std::function<std::string(int)> IsNotNull;
  std::function<std::string(std::size_t)> Placeholder;
};

// The condition as SQL; its values are appended to AValues in placeholder order (from 0).
std::string RowConditionSql(const TRowCondition& ACondition, const TRowConditionDialect& ADialect,
                            std::vector<std::int64_t>& AValues);
