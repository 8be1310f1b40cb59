#pragma once
// Filter expressions of datasets, parsed once and evaluated per record without SQL:
//   expr      := term { OR term }          term := factor { AND factor }
//   factor    := NOT factor | "(" expr ")" | operand [ comparison ]
//   comparison:= ("=" | "<>" | "<" | "<=" | ">" | ">=") operand
//              | [NOT] LIKE operand | [NOT] BETWEEN operand AND operand
//              | [NOT] IN "(" operand { "," operand } ")" | IS [NOT] NULL
//   operand   := field name | [field name] | "field name" | 'text' ('' inside for ') | number
//              | NULL | TRUE | FALSE
// "F = NULL" and "F <> NULL" test for null; any other comparison with a null side is false.
// Texts compare with dates and numbers by converting the text; LIKE takes % and _ wildcards.
// A text value ending in "*" compared with "=" matches as a prefix unless partial compare is off.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/db/RowCondition.h"

class TFilterExpression {
public:
  struct TNode;
  // Raises EDatabaseError describing the first syntax error.
  static std::unique_ptr<TFilterExpression> Parse(std::string_view AText);
  ~TFilterExpression();

  // Field names in the order of first use; operands refer to them by index.
  const std::vector<std::string>& FieldNames() const { return FFieldNames; }
  // AValueOf(i) is the value of FieldNames()[i] in the record being tested.
  bool Evaluate(const std::function<TVariant(int)>& AValueOf, bool ACaseInsensitive, bool ANoPartialCompare) const;
  // A condition on integer columns that every record the expression accepts meets (none when no
  // part of it can be said so): comparisons of such a field with an integer, null tests, BETWEEN
  // and IN, joined by AND and OR. AColumnOf(i) is the table column of FieldNames()[i] when that is
  // a stored integer field, else -1.
  std::optional<TRowCondition> NecessaryCondition(const std::function<int(int)>& AColumnOf) const;

private:
  TFilterExpression();
  std::unique_ptr<TNode> FRoot;
  std::vector<std::string> FFieldNames;
  friend class TFilterParser;
};
