/*
 * Fill writes values by record index and item index, while Rows and Column read them back in the
 * controller's current row order, so a test can load data, change the view through Controller and
 * compare the result. Updates arriving at OnUpdateControl pass through Record, which turns each
 * one into a string in Log. The fixture owns both the items and the controller that refers to
 * them.
 */
#pragma once
// A small unbound data controller with typed items, plus helpers to fill it, read its rows and
// record the notifications it delivers.
#include <memory>
#include <string>
#include <vector>

#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "data/mzValueTypes.h"
#include "platform/base/FormatSettings.h"

class TTestItem : public TObject {
public:
};

class TDataControllerFixture {
public:
  // The type is set through the index the new field reports, not the loop position. The handler is
  // attached last, so creating the columns leaves nothing in Log.
  explicit TDataControllerFixture(std::vector<TmzValueTypeClass> ATypes) {
    for (TmzValueTypeClass type : ATypes) {
      Items.push_back(MakeObject<TTestItem>());
      int index = Controller.CreateItemField(Items.back().get())->Index();
      Controller.ChangeValueTypeClass(index, type);
    }
    Controller.OnUpdateControl = [this](TObject*, TmzUpdateControlInfo& AInfo) { Record(AInfo); };
  }

  // One row of values per record (Null for a missing cell).
  void Fill(const std::vector<std::vector<TVariant>>& ARows) {
    Controller.BeginUpdating();
    Controller.SetRecordCount(static_cast<int>(ARows.size()));
    for (size_t r = 0; r < ARows.size(); ++r)
      for (size_t i = 0; i < ARows[r].size(); ++i)
        Controller.SetValue(static_cast<int>(r), static_cast<int>(i), ARows[r][i]);
    Controller.EndUpdating();
    // Cleared only after EndUpdating, so notifications delivered at the end of the batch are
    // dropped too.
    Log.clear();
  }

  // The record of every row.
  std::vector<int> Rows() {
    std::vector<int> rows;
    for (int row = 0; row < Controller.RowCount(); ++row) rows.push_back(Controller.GetRowInfo(row).RecordIndex);
    return rows;
  }

  // A column's values in row order, as strings ("" for Null).
  std::vector<std::string> Column(int AItemIndex) {
    std::vector<std::string> values;
    // GetValue takes a record index, so the view's order comes from Rows alone.
    for (int record : Rows()) values.push_back(VarToStr(Controller.GetValue(record, AItemIndex)));
    return values;
  }

  void Record(TmzUpdateControlInfo& AInfo) {
    std::string text = AInfo.ClassName();
    if (auto* data = dynamic_cast<TmzDataChangedInfo*>(&AInfo))
      text += "(" + std::to_string(data->Kind) + "," + std::to_string(data->ItemIndex) + "," +
              std::to_string(data->RecordIndex) + ")";
    if (auto* row = dynamic_cast<TmzFocusedRowChangedInfo*>(&AInfo))
      text += "(" + std::to_string(row->PrevFocusedRowIndex) + "," + std::to_string(row->FocusedRowIndex) + ")";
    if (auto* record = dynamic_cast<TmzFocusedRecordChangedInfo*>(&AInfo))
      text += "(" + std::to_string(record->PrevFocusedRecordIndex) + "," +
              std::to_string(record->FocusedRecordIndex) + ")";
    // Rows 1 and 3 append "(1,3)"; an empty selection appends "()".
    if (auto* selection = dynamic_cast<TmzSelectionChangedInfo*>(&AInfo)) {
      text += "(";
      for (size_t i = 0; i < selection->RowIndexes.size(); ++i)
        text += (i ? "," : "") + std::to_string(selection->RowIndexes[i]);
      text += ")";
    }
    Log.push_back(text);
  }

  // Declared first and so destroyed last: the invariant formats outlive the controller.
  TFormatSettingsGuard Pin{TFormatSettings::Invariant()};
  std::vector<std::unique_ptr<TTestItem>> Items;
  // Must follow Items, so that the controller is destroyed before them, and precede Controller,
  // which binds to it.
  std::unique_ptr<TmzDataController> FController = MakeObject<TmzDataController>();
  TmzDataController& Controller = *FController;
  std::vector<std::string> Log;
};

inline TmzValueTypeClass IntegerType() { return TmzIntegerValueType::Instance(); }
inline TmzValueTypeClass StringType() { return TmzStringValueType::Instance(); }
