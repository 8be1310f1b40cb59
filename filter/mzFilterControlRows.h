#pragma once
// The rows of the filter control: a tree of groups and conditions (TmzGroupViewInfo root) built
// from criteria and written back into criteria, with the geometry of every part filled in by the
// view info (mzFilterControlViewInfo.h). A group joins its rows with a junction; a condition holds
// an item, an operator and the operator's values, and keeps what its item's editor kind needs (the
// filter edit helper, prepared edit properties, the value type, the operators it offers).
#include <memory>
#include <string>
#include <vector>

#include "data/mzFilterCriteria.h"
#include "filter/mzFilterDialogOperator.h"
#include "filter/mzFilterEditHelpers.h"
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "platform/base/Variant.h"
#include "platform/ui/GraphicsTypes.h"

// The parts of a row, also the hit-test codes.
enum TmzFilterControlPart {
  fcpNone,
  fcpButton,
  fcpBoolOperator,
  fcpItem,
  fcpCondition,
  fcpValue,
  fcpAddCondition,
  fcpAddValue
};

class TmzGroupViewInfo;

class TmzCustomRowViewInfo {
public:
  explicit TmzCustomRowViewInfo(TmzGroupViewInfo* AParent);
  virtual ~TmzCustomRowViewInfo() = default;
  TmzCustomRowViewInfo(const TmzCustomRowViewInfo&) = delete;
  TmzCustomRowViewInfo& operator=(const TmzCustomRowViewInfo&) = delete;

  virtual bool IsGroup() const = 0;
  // Null for the root.
  TmzGroupViewInfo* Parent() const { return FParent; }
  bool IsRoot() const { return FParent == nullptr; }
  // The depth: 0 for the root.
  int Level() const;
  // Whether this is the last row of its group (the root counts as last).
  bool IsLast() const;

  // Geometry, in client coordinates.
  TRect RowRect;
  TRect ButtonRect;
  TmzButtonState ButtonState = mzbsNormal;

private:
  friend class TmzGroupViewInfo;
  TmzGroupViewInfo* FParent;
};

class TmzGroupViewInfo : public TmzCustomRowViewInfo {
public:
  explicit TmzGroupViewInfo(TmzGroupViewInfo* AParent, TmzFilterJunction AJunction = fjAnd)
      : TmzCustomRowViewInfo(AParent), Junction(AJunction) {}
  bool IsGroup() const override { return true; }

  int RowCount() const { return int(FRows.size()); }
  TmzCustomRowViewInfo* Rows(int AIndex) const { return FRows.at(size_t(AIndex)).get(); }
  int IndexOf(const TmzCustomRowViewInfo* ARow) const;
  // Appends ARow (which becomes a row of this group) and returns it.
  template <class T>
  T* Add(std::unique_ptr<T> ARow) {
    T* row = ARow.get();
    row->FParent = this;
    FRows.push_back(std::move(ARow));
    return row;
  }
  // Destroys ARow when it is a row of this group.
  void Remove(const TmzCustomRowViewInfo* ARow);
  void Clear() { FRows.clear(); }

  TmzFilterJunction Junction;
  TRect JunctionRect;
  TRect CaptionRect;

private:
  std::vector<std::unique_ptr<TmzCustomRowViewInfo>> FRows;
};

// One value of a condition: the value, its text as the user saw it, its rectangle.
struct TmzValueInfo {
  TVariant Value = TVariant::Null();
  std::string ValueText;
  TRect ValueRect;
};

class TmzConditionViewInfo : public TmzCustomRowViewInfo {
public:
  using TmzCustomRowViewInfo::TmzCustomRowViewInfo;
  bool IsGroup() const override { return false; }

  // Keeps the values the new operator can take: between keeps two (adding the second), in-list
  // keeps all, the others the first; operators without values keep none.
  void SetOperator(TmzFilterDialogOperator AValue);
  // One Null value, or none for an operator without values.
  void ResetValues();
  int ValueCount() const { return int(Values.size()); }

  int ItemIndex = -1;
  TmzFilterDialogOperator Operator = fdoNone;
  std::vector<TmzValueInfo> Values;
  TmzFilterEditHelperClass Helper = nullptr;
  std::unique_ptr<TmzCustomEditProperties> Properties;  // owned; prepared by the helper
  TmzValueTypeClass ValueType = nullptr;
  TmzFilterDialogOperators SupportedOperators;

  TRect ItemRect;
  TRect OperatorRect;
  TRect AddValueRect;  // in-list operators only
  TmzButtonState AddValueState = mzbsNormal;
};
