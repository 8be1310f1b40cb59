/*
 * Turns filter text into a tree and tests records against that tree, or derives from it a simpler
 * condition on integer columns. Parse makes TFilterParser split the whole text into tokens and
 * then descend through the grammar, filling the result's field name list as operands turn up.
 * Evaluate walks the tree with Eval, fetching field values through the caller's callback by index
 * into that list. NecessaryCondition walks the same tree without values and may accept more than
 * Evaluate does, so it can narrow the records but does not replace the evaluation. The parser
 * settles how many children a node has, and both walks index Children relying on that.
 */
#include "platform/db/FilterExpression.h"

#include <cctype>
#include <cstdlib>

#include "platform/base/FormatSettings.h"
#include "platform/db/DBTypes.h"
#include "platform/db/TableFile.h"

// One struct serves all kinds, and the kind fixes the layout of Children: two for nkOr, nkAnd,
// nkCompare and nkLike, one for nkNot and nkIsNull, three for nkBetween (value, low, high), and
// for nkIn the tested value followed by at least one list item. Eval and Necessary index Children
// without checking the size, so a change to the parser here must be matched in both.
struct TFilterExpression::TNode {
  enum TKind { nkOr, nkAnd, nkNot, nkField, nkConst, nkCompare, nkLike, nkBetween, nkIn, nkIsNull };
  TKind Kind;
  std::string Op;        // comparison operator
  bool Negated = false;  // NOT LIKE, NOT BETWEEN, NOT IN, IS NOT NULL
  // Index into FFieldNames, set for nkField nodes; it stays -1 for the other kinds.
  int FieldIndex = -1;
  // Set for nkConst nodes only.
  TVariant Value;
  std::vector<std::unique_ptr<TNode>> Children;
  explicit TNode(TKind AKind) : Kind(AKind) {}
};

namespace {

using TNode = TFilterExpression::TNode;

// Quoted names have a kind of their own because keywords are looked for in tkName alone, so [Like]
// or "Order" can name a field whatever the word is.
enum TTokenKind { tkEnd, tkName, tkQuotedName, tkString, tkNumber, tkOp, tkLParen, tkRParen, tkComma };

struct TToken {
  TTokenKind Kind = tkEnd;
  std::string Text;
  // Zero-based byte offset in the filter text; SyntaxError adds 1 for the message.
  std::size_t Pos = 0;
};

// Works byte by byte; the cast to unsigned char is needed because toupper is undefined for
// negative char values.
std::string Upper(std::string_view AText) {
  std::string out(AText);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The dot makes "Table.Field" a single name, and accepting bytes from 0x80 up keeps UTF-8 letters
// in a name together. Digits count too, but Tokenize tries numbers first, so an unquoted name
// cannot begin with one.
bool IsNameChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '.' || u >= 0x80;
}

// Being noreturn, it lets ParseOperand end its default case without returning a node.
[[noreturn]] void SyntaxError(const std::string& AWhat, std::size_t APos) {
  DatabaseError("Filter expression: " + AWhat + " at position " + std::to_string(APos + 1));
}

// The order of the branches matters: a number is tried before a name, since digits and "." are
// name characters as well. The list ends with a tkEnd token even for empty text, which Peek and
// Take rely on.
std::vector<TToken> Tokenize(std::string_view AText) {
  std::vector<TToken> tokens;
  std::size_t i = 0;
  while (i < AText.size()) {
    char c = AText[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    TToken t;
    t.Pos = i;
    if (c == '\'') {
      t.Kind = tkString;
      ++i;
      for (;;) {
        if (i >= AText.size()) SyntaxError("unterminated text", t.Pos);
        if (AText[i] == '\'') {
          // A doubled quote stands for one quote and does not end the text: 'O''Brien' gives
          // O'Brien.
          if (i + 1 < AText.size() && AText[i + 1] == '\'') {
            t.Text += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        t.Text += AText[i++];
      }
    } else if (c == '[' || c == '"') {
      const char close = c == '[' ? ']' : '"';
      // There is no escape inside a quoted name, so the name ends at the first closing character.
      std::size_t end = AText.find(close, i + 1);
      if (end == std::string_view::npos) SyntaxError("unterminated field name", i);
      t.Kind = tkQuotedName;
      t.Text = std::string(AText.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               ((c == '-' || c == '+' || c == '.') && i + 1 < AText.size() &&
                std::isdigit(static_cast<unsigned char>(AText[i + 1])))) {
      t.Kind = tkNumber;
      // Steps over the first character, which may be a sign or a dot; a sign belongs to the number
      // only when a digit follows it directly. There is no arithmetic, so "A-1" becomes the name A
      // and the number -1, which the parser then rejects.
      std::size_t start = i++;
      while (i < AText.size() && (std::isdigit(static_cast<unsigned char>(AText[i])) || AText[i] == '.')) ++i;
      if (i < AText.size() && (AText[i] == 'e' || AText[i] == 'E')) {
        // Looks ahead with j and moves i only once a digit is found, so an "e" without an exponent
        // is not swallowed: "1e5" is one number, while "1e" gives the number 1 and the name e.
        std::size_t j = i + 1;
        if (j < AText.size() && (AText[j] == '+' || AText[j] == '-')) ++j;
        if (j < AText.size() && std::isdigit(static_cast<unsigned char>(AText[j]))) {
          i = j;
          while (i < AText.size() && std::isdigit(static_cast<unsigned char>(AText[i]))) ++i;
        }
      }
      t.Text = std::string(AText.substr(start, i - start));
    } else if (IsNameChar(c)) {
      t.Kind = tkName;
      std::size_t start = i;
      while (i < AText.size() && IsNameChar(AText[i])) ++i;
      t.Text = std::string(AText.substr(start, i - start));
    } else if (c == '(') {
      t.Kind = tkLParen;
      ++i;
    } else if (c == ')') {
      t.Kind = tkRParen;
      ++i;
    } else if (c == ',') {
      t.Kind = tkComma;
      ++i;
    } else if (c == '=' || c == '<' || c == '>' || c == '!') {
      t.Kind = tkOp;
      std::string op(1, c);
      if (i + 1 < AText.size() && (AText[i + 1] == '=' || (c == '<' && AText[i + 1] == '>'))) op += AText[i + 1];
      if (op == "!") SyntaxError("unexpected '!'", i);
      i += op.size();
      // Both spellings of "not equal" become "<>", the only one Eval and Necessary test for.
      t.Text = op == "!=" ? "<>" : op;
    } else {
      SyntaxError(std::string("unexpected '") + c + "'", i);
    }
    tokens.push_back(std::move(t));
  }
  // The end token keeps the default kind tkEnd; its position lets "unexpected end" point just past
  // the text.
  TToken end;
  end.Pos = AText.size();
  tokens.push_back(end);
  return tokens;
}

}  // namespace

// Stands outside the unnamed namespaces because the header's friend declaration names a class in
// the global namespace; moved into one, it would be a different class without access to
// FFieldNames.
class TFilterParser {
public:
  // The whole text is split here, so a bad character or an unterminated text is raised before any
  // grammar error.
  TFilterParser(std::string_view AText, TFilterExpression& AResult) : FTokens(Tokenize(AText)), FResult(AResult) {}

  std::unique_ptr<TNode> ParseAll() {
    auto node = ParseOr();
    // ParseOr stops at the first token it cannot use, so anything left over, such as a second ")"
    // or two operands side by side, has to be rejected here.
    if (Peek().Kind != tkEnd) SyntaxError("unexpected '" + Peek().Text + "'", Peek().Pos);
    return node;
  }

private:
  const TToken& Peek() const { return FTokens[FPos]; }
  // Does not step past the final tkEnd token, so Peek has a valid token however often Take is
  // called. The reference stays good because FTokens does not change after construction.
  const TToken& Take() { return FTokens[FPos < FTokens.size() - 1 ? FPos++ : FPos]; }
  bool IsKeyword(const char* AWord) const { return Peek().Kind == tkName && Upper(Peek().Text) == AWord; }
  bool TakeKeyword(const char* AWord) {
    if (!IsKeyword(AWord)) return false;
    Take();
    return true;
  }
  void Expect(TTokenKind AKind, const char* AWhat) {
    if (Peek().Kind != AKind) SyntaxError(std::string("expected ") + AWhat, Peek().Pos);
    Take();
  }

  std::unique_ptr<TNode> Binary(TNode::TKind AKind, std::unique_ptr<TNode> A, std::unique_ptr<TNode> B) {
    auto node = std::make_unique<TNode>(AKind);
    node->Children.push_back(std::move(A));
    node->Children.push_back(std::move(B));
    return node;
  }

  // Precedence comes from the nesting: ParseOr calls ParseAnd, which calls ParseFactor, so AND
  // binds tighter than OR. Chains group to the left: "a OR b OR c" becomes Or(Or(a, b), c).
  std::unique_ptr<TNode> ParseOr() {
    auto left = ParseAnd();
    while (TakeKeyword("OR")) left = Binary(TNode::nkOr, std::move(left), ParseAnd());
    return left;
  }

  std::unique_ptr<TNode> ParseAnd() {
    auto left = ParseFactor();
    while (TakeKeyword("AND")) left = Binary(TNode::nkAnd, std::move(left), ParseFactor());
    return left;
  }

  std::unique_ptr<TNode> ParseFactor() {
    if (TakeKeyword("NOT")) {
      auto node = std::make_unique<TNode>(TNode::nkNot);
      // NOT takes one factor, so "NOT A = 1 AND B = 2" reads as (NOT A = 1) AND B = 2.
      node->Children.push_back(ParseFactor());
      return node;
    }
    // Parentheses enclose whole conditions, not operands: after ")" no comparison is looked for,
    // so "(A) = 1" is a syntax error.
    if (Peek().Kind == tkLParen) {
      Take();
      auto inner = ParseOr();
      Expect(tkRParen, "')'");
      return inner;
    }
    auto operand = ParseOperand();
    return ParseComparison(std::move(operand));
  }

  // Takes the operand already read and wraps it in whatever comparison follows. The NOT read here
  // belongs to LIKE, BETWEEN or IN and is kept as a flag on the node, unlike a leading NOT, which
  // gets a node of its own.
  std::unique_ptr<TNode> ParseComparison(std::unique_ptr<TNode> ALeft) {
    if (Peek().Kind == tkOp) {
      auto node = std::make_unique<TNode>(TNode::nkCompare);
      node->Op = Take().Text;
      node->Children.push_back(std::move(ALeft));
      node->Children.push_back(ParseOperand());
      return node;
    }
    if (TakeKeyword("IS")) {
      auto node = std::make_unique<TNode>(TNode::nkIsNull);
      node->Negated = TakeKeyword("NOT");
      if (!TakeKeyword("NULL")) SyntaxError("expected NULL", Peek().Pos);
      node->Children.push_back(std::move(ALeft));
      return node;
    }
    bool negated = false;
    if (IsKeyword("NOT")) {
      Take();
      negated = true;
    }
    if (TakeKeyword("LIKE")) {
      auto node = std::make_unique<TNode>(TNode::nkLike);
      node->Negated = negated;
      node->Children.push_back(std::move(ALeft));
      node->Children.push_back(ParseOperand());
      return node;
    }
    if (TakeKeyword("BETWEEN")) {
      auto node = std::make_unique<TNode>(TNode::nkBetween);
      node->Negated = negated;
      node->Children.push_back(std::move(ALeft));
      node->Children.push_back(ParseOperand());
      // This AND is consumed here, before ParseAnd can see it, so "A BETWEEN 1 AND 5 AND B = 2"
      // splits at the second AND.
      if (!TakeKeyword("AND")) SyntaxError("expected AND", Peek().Pos);
      node->Children.push_back(ParseOperand());
      return node;
    }
    if (TakeKeyword("IN")) {
      auto node = std::make_unique<TNode>(TNode::nkIn);
      node->Negated = negated;
      node->Children.push_back(std::move(ALeft));
      Expect(tkLParen, "'('");
      do {
        node->Children.push_back(ParseOperand());
      } while (Peek().Kind == tkComma && (Take(), true));
      Expect(tkRParen, "')'");
      return node;
    }
    if (negated) SyntaxError("expected LIKE, BETWEEN or IN", Peek().Pos);
    return ALeft;  // a Boolean operand on its own
  }

  std::unique_ptr<TNode> ParseOperand() {
    const TToken& t = Peek();
    switch (t.Kind) {
      case tkString: {
        auto node = std::make_unique<TNode>(TNode::nkConst);
        node->Value = TVariant(Take().Text);
        return node;
      }
      case tkNumber: {
        auto node = std::make_unique<TNode>(TNode::nkConst);
        const std::string text = Take().Text;
        // Without a dot or exponent the number is stored as an integer, otherwise as a double.
        // Necessary depends on the difference: "ID = 5" can become a column condition, "ID = 5.0"
        // cannot.
        if (text.find_first_of(".eE") == std::string::npos)
          node->Value = TVariant(std::atoll(text.c_str()));
        else
          node->Value = TVariant(std::strtod(text.c_str(), nullptr));
        return node;
      }
      case tkName: {
        const std::string word = Upper(t.Text);
        if (word == "NULL" || word == "TRUE" || word == "FALSE") {
          Take();
          auto node = std::make_unique<TNode>(TNode::nkConst);
          node->Value = word == "NULL" ? TVariant::Null() : TVariant(word == "TRUE");
          return node;
        }
        // These words are reserved as unquoted names, which turns a missing operand, as in "A =
        // AND B = 1", into an error at the right place and not into a field called AND.
        if (word == "AND" || word == "OR" || word == "NOT" || word == "LIKE" || word == "BETWEEN" ||
            word == "IN" || word == "IS")
          SyntaxError("unexpected " + word, t.Pos);
        return FieldNode(Take().Text);
      }
      case tkQuotedName:
        return FieldNode(Take().Text);
      default:
        SyntaxError(t.Kind == tkEnd ? std::string("unexpected end") : "unexpected '" + t.Text + "'", t.Pos);
    }
  }

  // Returns a node for the field and adds the name on first use. Names match without regard to
  // ASCII case, so "Name" and "[NAME]" share one index, and the list keeps the spelling met first.
  std::unique_ptr<TNode> FieldNode(const std::string& AName) {
    auto node = std::make_unique<TNode>(TNode::nkField);
    auto& names = FResult.FFieldNames;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (Upper(names[i]) == Upper(AName)) node->FieldIndex = static_cast<int>(i);
    if (node->FieldIndex < 0) {
      node->FieldIndex = static_cast<int>(names.size());
      names.push_back(AName);
    }
    return node;
  }

  std::vector<TToken> FTokens;
  std::size_t FPos = 0;
  TFilterExpression& FResult;
};

namespace {

// Holds the callback by reference, so it must not outlive the Evaluate call that builds it.
struct TContext {
  const std::function<TVariant(int)>& ValueOf;
  bool CaseInsensitive;
  bool NoPartialCompare;
};

TVariant OperandValue(const TNode& ANode, const TContext& AContext) {
  if (ANode.Kind == TNode::nkField) return AContext.ValueOf(ANode.FieldIndex);
  return ANode.Value;
}

// Null and unassigned variants are treated alike wherever the evaluation asks for null.
bool Blank(const TVariant& AValue) { return AValue.IsNull() || AValue.IsEmpty(); }

// A text compared with a date is read as a date: ISO form first, then the short date format.
bool TextToDate(const TVariant& AText, TVariant& AResult) {
  // The text is copied out before AResult is written, which allows Compare to pass the same
  // variant as both arguments.
  std::string text = AText.AsString();
  TDateTime d = 0;
  if (TryIsoTextToDateTime(text, d) || TryStrToDateTime(text, d)) {
    AResult = TVariant::FromDate(d);
    return true;
  }
  return false;
}

// Orders A against B; false when they cannot be compared.
bool Compare(TVariant A, TVariant B, bool ACaseInsensitive, int& AResult) {
  // Two texts are compared as texts, even if both look like numbers or dates: '10' sorts before
  // '9'.
  if (A.IsString() && B.IsString()) {
    const std::string a = A.AsString(), b = B.AsString();
    AResult = ACaseInsensitive ? AnsiCompareText(a, b) : a.compare(b);
    AResult = AResult < 0 ? -1 : AResult > 0 ? 1 : 0;
    return true;
  }
  // Only a text facing a date is converted, and as A and B are copies the caller's values do not
  // change. A text that is no date makes the pair incomparable.
  if (VarTypeOf(A) == varDate && B.IsString() && !TextToDate(B, B)) return false;
  if (VarTypeOf(B) == varDate && A.IsString() && !TextToDate(A, A)) return false;
  try {
    switch (VarCompareValue(A, B)) {
      case vrEqual:
        AResult = 0;
        return true;
      case vrLessThan:
        AResult = -1;
        return true;
      case vrGreaterThan:
        AResult = 1;
        return true;
      default:
        return false;
    }
  } catch (const Exception&) {
    return false;
  }
}

bool LikeMatch(std::string_view AText, std::string_view APattern) {
  // Iterative wildcard match with backtracking to the last "%".
  std::size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  while (t < AText.size()) {
    if (p < APattern.size() && (APattern[p] == '_' || APattern[p] == AText[t])) {
      if (APattern[p] == '_') {
        // "_" stands for one character, which may take several UTF-8 bytes.
        ++t;
        while (t < AText.size() && (static_cast<unsigned char>(AText[t]) & 0xC0) == 0x80) ++t;
      } else {
        ++t;
      }
      ++p;
    } else if (p < APattern.size() && APattern[p] == '%') {
      starP = p++;
      starT = t;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last "%" takes one more character and matching resumes after it. With
      // text "abcb" and pattern "%b", the "b" at 1 matches but text remains, so starT moves on to
      // 2 and then 3, where the final "b" uses up both.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < APattern.size() && APattern[p] == '%') ++p;
  // The text is used up, so what is left of the pattern may only be "%" signs: "ab" matches "ab%"
  // but not "ab_".
  return p == APattern.size();
}

bool Eval(const TNode& ANode, const TContext& AContext);

// Equality as used by "=", "<>" and IN, so null handling and prefix matching are the same for all
// three.
bool Equal(const TVariant& A, const TNode& ARight, const TContext& AContext) {
  const TVariant B = OperandValue(ARight, AContext);
  // Two nulls are equal and a null never equals a value, which is what makes "F = NULL" a null
  // test.
  if (Blank(A) || Blank(B)) return Blank(A) && Blank(B);
  // Only a constant written in the filter can be a prefix pattern; a field whose value ends in "*"
  // is compared literally. 'Sm*' gives the prefix "Sm" and accepts "Smith", and '*' alone accepts
  // any value that is not null.
  if (B.IsString() && ARight.Kind == TNode::nkConst && !AContext.NoPartialCompare) {
    const std::string pattern = B.AsString();
    if (!pattern.empty() && pattern.back() == '*') {
      std::string prefix = pattern.substr(0, pattern.size() - 1);
      std::string text = A.AsString();
      if (AContext.CaseInsensitive) {
        prefix = AnsiUpperCase(prefix);
        text = AnsiUpperCase(text);
      }
      return text.compare(0, prefix.size(), prefix) == 0;
    }
  }
  int c = 0;
  // A pair that cannot be compared counts as not equal.
  return Compare(A, B, AContext.CaseInsensitive, c) && c == 0;
}

bool Eval(const TNode& ANode, const TContext& AContext) {
  switch (ANode.Kind) {
    case TNode::nkOr:
      return Eval(*ANode.Children[0], AContext) || Eval(*ANode.Children[1], AContext);
    case TNode::nkAnd:
      return Eval(*ANode.Children[0], AContext) && Eval(*ANode.Children[1], AContext);
    case TNode::nkNot:
      // Logic is two-valued: a null Boolean field evaluates to false below, so NOT of it is true,
      // where SQL would give unknown.
      return !Eval(*ANode.Children[0], AContext);
    case TNode::nkField:
    case TNode::nkConst: {
      TVariant v = OperandValue(ANode, AContext);
      // A bare operand must be usable as a Boolean; null and values that cannot be converted count
      // as false.
      if (Blank(v)) return false;
      try {
        return v.AsBoolean();
      } catch (const Exception&) {
        return false;
      }
    }
    case TNode::nkIsNull:
      // Comparing with Negated flips the result for IS NOT NULL; LIKE, BETWEEN and IN below do the
      // same.
      return Blank(OperandValue(*ANode.Children[0], AContext)) != ANode.Negated;
    case TNode::nkCompare: {
      const TVariant a = OperandValue(*ANode.Children[0], AContext);
      if (ANode.Op == "=") return Equal(a, *ANode.Children[1], AContext);
      if (ANode.Op == "<>") return !Equal(a, *ANode.Children[1], AContext);
      const TVariant b = OperandValue(*ANode.Children[1], AContext);
      // Ordering against null is false in either direction, so "F < 5" and "F >= 5" both reject a
      // null F.
      if (Blank(a) || Blank(b)) return false;
      int c = 0;
      if (!Compare(a, b, AContext.CaseInsensitive, c)) return false;
      if (ANode.Op == "<") return c < 0;
      if (ANode.Op == "<=") return c <= 0;
      if (ANode.Op == ">") return c > 0;
      return c >= 0;
    }
    case TNode::nkLike: {
      const TVariant a = OperandValue(*ANode.Children[0], AContext);
      const TVariant b = OperandValue(*ANode.Children[1], AContext);
      // Tested before Negated is applied, so a null side fails NOT LIKE as well as LIKE. BETWEEN
      // and IN keep the same order for a null tested value.
      if (Blank(a) || Blank(b)) return false;
      std::string text = a.AsString(), pattern = b.AsString();
      if (AContext.CaseInsensitive) {
        text = AnsiUpperCase(text);
        pattern = AnsiUpperCase(pattern);
      }
      return LikeMatch(text, pattern) != ANode.Negated;
    }
    case TNode::nkBetween: {
      const TVariant a = OperandValue(*ANode.Children[0], AContext);
      const TVariant low = OperandValue(*ANode.Children[1], AContext);
      const TVariant high = OperandValue(*ANode.Children[2], AContext);
      if (Blank(a) || Blank(low) || Blank(high)) return false;
      int c1 = 0, c2 = 0;
      bool inside = Compare(a, low, AContext.CaseInsensitive, c1) && c1 >= 0 &&
                    Compare(a, high, AContext.CaseInsensitive, c2) && c2 <= 0;
      return inside != ANode.Negated;
    }
    case TNode::nkIn: {
      const TVariant a = OperandValue(*ANode.Children[0], AContext);
      if (Blank(a)) return false;
      bool found = false;
      // The list starts at child 1, after the tested value. As that value is not null here, a NULL
      // in the list equals nothing: 2 NOT IN (1, NULL) is true, unlike in SQL.
      for (std::size_t i = 1; i < ANode.Children.size() && !found; ++i)
        found = Equal(a, *ANode.Children[i], AContext);
      return found != ANode.Negated;
    }
  }
  return false;
}

}  // namespace

// Constructor and destructor are defined here and not in the header because destroying FRoot needs
// the complete TNode.
TFilterExpression::TFilterExpression() = default;
TFilterExpression::~TFilterExpression() = default;

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(std::string_view AText) {
  // Uses new because the constructor is private and make_unique could not reach it. If parsing
  // raises, the half-filled result is freed with this pointer.
  std::unique_ptr<TFilterExpression> result(new TFilterExpression());
  TFilterParser parser(AText, *result);
  result->FRoot = parser.ParseAll();
  return result;
}

bool TFilterExpression::Evaluate(const std::function<TVariant(int)>& AValueOf, bool ACaseInsensitive,
                                 bool ANoPartialCompare) const {
  TContext context{AValueOf, ACaseInsensitive, ANoPartialCompare};
  // FRoot is set whenever a caller holds an expression, since Parse either stores a tree or
  // raises. Empty text raises too, so "no filter" has to be handled by the caller.
  return Eval(*FRoot, context);
}

namespace {

// The column of a field operand that is a stored integer field, else -1.
int ColumnOf(const TNode& ANode, const std::function<int(int)>& AColumnOf) {
  return ANode.Kind == TNode::nkField ? AColumnOf(ANode.FieldIndex) : -1;
}

// Accepts whole-number constants only and leaves AValue untouched otherwise; doubles, texts and
// Booleans are refused.
bool IntegerConst(const TNode& ANode, std::int64_t& AValue) {
  if (ANode.Kind != TNode::nkConst || ANode.Value.IsNull() || ANode.Value.IsEmpty()) return false;
  const TVarType type = VarTypeOf(ANode.Value);
  if (type != varInt64 && type != varInteger && type != varSmallint) return false;
  AValue = ANode.Value.AsInt64();
  return true;
}

bool NullConst(const TNode& ANode) { return ANode.Kind == TNode::nkConst && Blank(ANode.Value); }

// Builds a leaf condition; the argument list tells it apart from the Compare above, which orders
// two values.
TRowCondition Compare(int AColumn, const char* AOp, std::int64_t AValue) {
  TRowCondition condition;
  condition.Kind = TRowCondition::rcCompare;
  condition.Column = AColumn;
  condition.Op = AOp;
  condition.Value = AValue;
  return condition;
}

// A necessary condition of ANode, or none when the node may accept any record.
std::optional<TRowCondition> Necessary(const TNode& ANode, const std::function<int(int)>& AColumnOf) {
  switch (ANode.Kind) {
    case TNode::nkAnd: {
      // Either side alone is necessary.
      TRowCondition both;
      both.Kind = TRowCondition::rcAnd;
      // Sides without a condition are simply dropped, which only makes the result wider: "ID > 5
      // AND Name LIKE 'A%'" gives ID > 5.
      for (const auto& child : ANode.Children)
        if (auto c = Necessary(*child, AColumnOf)) both.Children.push_back(std::move(*c));
      if (both.Children.empty()) return std::nullopt;
      return both;
    }
    case TNode::nkOr: {
      // Only when both sides have one.
      TRowCondition either;
      either.Kind = TRowCondition::rcOr;
      for (const auto& child : ANode.Children) {
        auto c = Necessary(*child, AColumnOf);
        // Dropping a side here would lose records: for "ID = 1 OR Name = 'x'", keeping ID = 1
        // alone would exclude records accepted by their name.
        if (!c) return std::nullopt;
        either.Children.push_back(std::move(*c));
      }
      return either;
    }
    case TNode::nkIsNull: {
      const int column = ColumnOf(*ANode.Children[0], AColumnOf);
      if (column < 0) return std::nullopt;
      TRowCondition condition;
      condition.Kind = ANode.Negated ? TRowCondition::rcIsNotNull : TRowCondition::rcIsNull;
      condition.Column = column;
      return condition;
    }
    case TNode::nkCompare: {
      // Only a field on the left is recognised, so "5 < ID" gives no condition although "ID > 5"
      // does.
      const int column = ColumnOf(*ANode.Children[0], AColumnOf);
      if (column < 0) return std::nullopt;
      const TNode& right = *ANode.Children[1];
      // Follows Equal, where comparing with NULL is a null test. An ordering operator with NULL
      // goes on to IntegerConst, which refuses it.
      if (NullConst(right) && (ANode.Op == "=" || ANode.Op == "<>")) {
        TRowCondition condition;
        condition.Kind = ANode.Op == "=" ? TRowCondition::rcIsNull : TRowCondition::rcIsNotNull;
        condition.Column = column;
        return condition;
      }
      std::int64_t value = 0;
      if (!IntegerConst(right, value)) return std::nullopt;
      // Passes the matching literal and not ANode.Op, so the condition cannot end up pointing into
      // the tree.
      for (const char* op : {"=", "<>", "<", "<=", ">", ">="})
        if (ANode.Op == op) return Compare(column, op, value);
      return std::nullopt;
    }
    case TNode::nkBetween: {
      const int column = ColumnOf(*ANode.Children[0], AColumnOf);
      std::int64_t low = 0, high = 0;
      if (ANode.Negated || column < 0 || !IntegerConst(*ANode.Children[1], low) ||
          !IntegerConst(*ANode.Children[2], high))
        return std::nullopt;
      TRowCondition inside;
      inside.Kind = TRowCondition::rcAnd;
      // Both bounds are inclusive, as in Eval: BETWEEN 3 AND 7 gives >= 3 and <= 7.
      inside.Children.push_back(Compare(column, ">=", low));
      inside.Children.push_back(Compare(column, "<=", high));
      return inside;
    }
    case TNode::nkIn: {
      const int column = ColumnOf(*ANode.Children[0], AColumnOf);
      if (ANode.Negated || column < 0) return std::nullopt;
      TRowCondition any;
      any.Kind = TRowCondition::rcOr;
      for (std::size_t i = 1; i < ANode.Children.size(); ++i) {
        std::int64_t value = 0;
        // A null in the list matches nothing; anything else but an integer may match what SQL
        // would not.
        if (NullConst(*ANode.Children[i])) continue;
        // One unusable item spoils the whole list, for the same reason as one side of an OR.
        if (!IntegerConst(*ANode.Children[i], value)) return std::nullopt;
        any.Children.push_back(Compare(column, "=", value));
      }
      return any;
    }
    // NOT has to end here: negating a necessary condition does not give another one. "A = 1 AND B
    // LIKE 'x%'" yields A = 1, yet its negation accepts a record with A = 1 and B = 'y', which
    // "not A = 1" would exclude. LIKE and bare operands have no integer form.
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<TRowCondition> TFilterExpression::NecessaryCondition(
    const std::function<int(int)>& AColumnOf) const {
  return Necessary(*FRoot, AColumnOf);
}
