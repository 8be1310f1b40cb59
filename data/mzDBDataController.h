#pragma once
// TmzDBDataController: the data controller fed by a dataset through a data source. Each item's
// field is bound to a dataset field by name; all records are loaded into the storage in dataset
// order; the focused record and the dataset's current record follow each other; the view's edits
// go through the dataset (see mzDBDataProvider.h for the flow).
//
// Grid mode (a window of records instead of all), SmartRefresh and master-detail exist as settings
// and hooks; this system loads all records, synchronised, without key fields by default.
#include <memory>
#include <string>

#include "data/mzDBDataField.h"
#include "data/mzDBDataFilter.h"
#include "data/mzDBDataProvider.h"
#include "data/mzDataController.h"
#include "data/mzDataStorage.h"
#include "platform/db/DataSource.h"

class TDataSet;
class TDataSource;
class TField;
class TmzDBDataController;

inline constexpr const char* mzsKeyFieldNotFound = "Key Field not found";
inline constexpr const char* mzsGridModeRequired = "DataController not in GridMode";

using TmzDBDataDetailHasChildrenEvent =
    TEvent<int /*ARecordIndex*/, int /*ARelationIndex*/, const std::string& /*ADetailKeyFieldNames*/,
           const std::string& /*AMasterKeyFieldNames*/, const TVariant& /*AMasterKeyValues*/,
           bool& /*HasChildren*/>;
using TmzDBDataModeControllerDetailFirstEvent =
    TEvent<TDataSet* /*ADataSet*/, const TVariant& /*AMasterDetailKeyValues*/, bool& /*AReopened*/>;
using TmzDBDataModeControllerDetailIsCurrentQueryEvent =
    TEvent<TDataSet* /*ADataSet*/, const TVariant& /*AMasterDetailKeyValues*/, bool& /*AIsCurrentQuery*/>;

// How the controller reads its dataset.
class TmzDBDataModeController : public TPersistent {
public:
  explicit TmzDBDataModeController(TmzDBDataController* AController) : FController(AController) {}
  void Assign(const TPersistent& ASource) override;

  // Buffer only a window of records (effective when the dataset is bidirectional, nothing is
  // grouped and the controller is no detail).
  bool GridMode() const { return FGridMode; }
  void SetGridMode(bool AValue);
  // Size of that window; clamped below at 0.
  int GridModeBufferCount() const { return FGridModeBufferCount; }
  void SetGridModeBufferCount(int AValue);
  // Update only the changed record on a dataset change (outside grid mode).
  bool SmartRefresh() const { return FSmartRefresh; }
  void SetSmartRefresh(bool AValue);
  // Keep the focused record and the dataset's current record the same (default true).
  bool SyncMode() const { return FSyncMode; }
  void SetSyncMode(bool AValue);
  bool DetailInSQLMode() const { return FDetailInSQLMode; }
  void SetDetailInSQLMode(bool AValue) { FDetailInSQLMode = AValue; }

  TmzDBDataModeControllerDetailFirstEvent OnDetailFirst;
  TmzDBDataModeControllerDetailIsCurrentQueryEvent OnDetailIsCurrentQuery;

private:
  TmzDBDataController* FController;
  bool FGridMode = false;
  int FGridModeBufferCount = 0;
  bool FSmartRefresh = false;
  bool FSyncMode = true;
  bool FDetailInSQLMode = false;
};

// Reads a storage record from the dataset's current record: each column bound to a dataset field
// takes that field's value (and display text); other columns are skipped.
class TmzValueDefDBReader : public TmzValueDefReader {
public:
  std::string ReaderText(TmzValueDef* ADef) override;
  TVariant ReaderValue(TmzValueDef* ADef) override;
  bool SkipsDef(TmzValueDef* ADef) override;
};

class TmzDBDataController : public TmzCustomDataController {
public:
  explicit TmzDBDataController(TComponent* AOwner = nullptr);
  ~TmzDBDataController() override;
  void Assign(const TPersistent& ASource) override;

  // --- The dataset
  // Not owned; the link lets go when the data source is freed.
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* AValue);
  TDataSet* DataSet() const;
  bool IsDataSetActive() const override;
  TmzDBDataProvider& DBProvider() const;
  TmzDBDataModeController& DataModeController() { return FDataModeController; }
  TmzDBDataFilterCriteria& DBFilter() const;

  // --- Binding items to dataset fields by name
  // Binds the item's field to AFieldName ("A;B" for several fields). Raises "ItemIndex out of range".
  void ChangeFieldName(int AItemIndex, const std::string& AFieldName);
  std::string GetItemFieldName(int AItemIndex) const;
  // The dataset field bound to the item, null when none.
  TField* GetItemDataSetField(int AItemIndex) const;
  // The controller's field bound to AFieldName (without regard to case), null when none.
  TmzDBDataField* GetFieldByFieldName(const std::string& AFieldName) const;
  // Binds every field to the dataset's fields again.
  void UpdateFields();

  // --- Keys
  // Fields identifying a record ("A;B"); when set (outside grid mode) records are located by key.
  const std::string& KeyFieldNames() const { return FKeyFieldNames; }
  void SetKeyFieldNames(const std::string& AValue);
  // Null without key fields, the value for one, an array (0..n-1) for several. Raises
  // "Key Field not found" when a key field has no dataset field.
  TVariant GetRecordKeyValues(int ARecordIndex);
  // The dataset's current values of the key fields (same shape).
  TVariant GetDataSetKeyValues();
  bool IsKeyNavigation() const { return FKeyField != nullptr && !IsGridMode(); }

  // --- Master-detail settings (unused here)
  const std::string& DetailKeyFieldNames() const { return FDetailKeyFieldNames; }
  void SetDetailKeyFieldNames(const std::string& AValue) { FDetailKeyFieldNames = AValue; }
  const std::string& MasterKeyFieldNames() const { return FMasterKeyFieldNames; }
  void SetMasterKeyFieldNames(const std::string& AValue) { FMasterKeyFieldNames = AValue; }
  const TVariant& MasterDetailKeyValues() const { return FMasterDetailKeyValues; }

  // --- Synchronisation
  bool LocateDataSetRecord(int ARecordIndex) { return DBProvider().LocateDataSetRecord(ARecordIndex); }
  void SyncFocusWithDataSet() { DBProvider().SyncFocusWithDataSet(); }

  // --- Grid-mode bookmarks; outside grid mode they raise "DataController not in GridMode".
  TBookmark GetSelectedBookmark(int AIndex);
  TBookmark AnchorBookmark();

  // The owner finished loading: the postponed first load runs.
  void Loaded() override;

  // --- Filter answers
  TVariant GetFilterDataValue(int ARecordIndex, TmzCustomDataField* AField) override;
  std::string GetFilterItemFieldName(int AItemIndex) override;

  TmzDBDataDetailHasChildrenEvent OnDetailHasChildren;

  // --- Hooks for the grid's controller
  // Whether the storage keeps display texts of the item's blob, memo or Boolean field.
  virtual bool NeedsDisplayTextForItem(TObject* AItem) {
    (void)AItem;
    return true;
  }
  // The item's field name names no dataset field.
  virtual void ItemFieldNotFound(int AItemIndex) { (void)AItemIndex; }
  // The item's value type changed through its binding.
  virtual void ItemChanged(int AItemIndex) { (void)AItemIndex; }
  // A dataset field asks to be focused; answers whether the view focused the item.
  virtual bool FocusItem(int AItemIndex) {
    (void)AItemIndex;
    return false;
  }

protected:
  std::unique_ptr<TmzCustomDataProvider> CreateProvider() override;
  std::unique_ptr<TmzCustomDataField> CreateField(TObject* AItem, bool AIsInternal) override;
  std::unique_ptr<TmzDataFilterCriteria> CreateFilter() override;
  void UpdateStructure() override;
  void LoadedRecord(int ARecordIndex) override;

private:
  friend class TmzDBDataProvider;
  friend class TmzDBDataModeController;

  void SetFieldName(TmzDBDataField* AField, const std::string& AFieldName);
  void FreeSubFields(TmzDBDataField* AField);
  void CreateSubFields(TmzDBDataField* AField, const std::vector<std::string>& ANames);
  void BindField(TmzDBDataField* AField);
  void ResetDataSetFields();
  void NotifyUpdateRecord() { Change({dcnUpdateRecord}); }
  void GridModeChanged();
  // Runs a reload now (structure first).
  void FullRefresh();

  TmzDBDataModeController FDataModeController;
  std::string FKeyFieldNames;
  TmzDBDataField* FKeyField = nullptr;  // internal; owned by the field list
  std::string FDetailKeyFieldNames;
  std::string FMasterKeyFieldNames;
  TVariant FMasterDetailKeyValues;
  bool FLoadPending = false;
  bool FResettingDataSetFields = false;
  bool FEffectiveGridMode = false;
};
