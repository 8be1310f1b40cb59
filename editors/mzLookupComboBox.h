#pragma once
// Lookup editor properties: the edited value is a key of a second dataset (the list dataset), and
// the text shown for it is a column of the list record with that key.
//
// Flow: the DB lookup properties own a list data controller (mzLookupGrid.h) whose data source is
// ListSource, whose items are ListColumns and whose key fields are KeyFieldNames. DisplayTextOfValue
// asks GetDisplayLookupText: outside grid mode the list controller finds the record by key (it holds
// every list record) and answers its text in the display column; in grid mode a key -> text cache is
// asked first and a miss locates the list dataset itself. When a host binds the properties to a
// dataset field (through the defaults provider), a lookup field supplies the list settings, and a
// list dataset that is the field's own dataset is refused.
#include <memory>
#include <string>
#include <unordered_map>

#include "editors/mzComboBox.h"
#include "editors/mzLookupGrid.h"

class TDataSource;
class TField;

inline constexpr const char* mzsCircularDataLink = "Circular datalinks are not allowed";
inline constexpr const char* mzsPropertyDefinedByLookupField = "Property already defined by lookup field";

using TmzNewLookupDisplayTextEvent = TEvent<const std::u16string& /*AText*/>;

// --- Lookup properties ---------------------------------------------------------------------------

class TmzCustomLookupEditProperties : public TmzCustomPopupEditProperties {
public:
  // ValidateOnEnter is on.
  explicit TmzCustomLookupEditProperties(TPersistent* AOwner);

  // Drop-down size: automatic width, height in pixels (0: by DropDownRows), visible rows, whether the
  // user may size it, width in pixels (0: the editor's).
  bool DropDownAutoSize() const { return FDropDownAutoSize; }
  void SetDropDownAutoSize(bool AValue) { Set(FDropDownAutoSize, AValue); }
  int DropDownHeight() const { return FDropDownHeight; }
  void SetDropDownHeight(int AValue) { Set(FDropDownHeight, AValue < 0 ? 0 : AValue); }
  int DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(int AValue) { Set(FDropDownRows, AValue < 1 ? 1 : AValue); }
  bool DropDownSizeable() const { return FDropDownSizeable; }
  void SetDropDownSizeable(bool AValue) { Set(FDropDownSizeable, AValue); }
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int AValue) { Set(FDropDownWidth, AValue < 0 ? 0 : AValue); }
  // lsEditFixedList: typed text completes to a list entry; lsEditList: free text (a new text raises
  // OnNewLookupDisplayText); lsFixedList: no typing, only choosing.
  TmzEditDropDownListStyle DropDownListStyle() const { return FDropDownListStyle; }
  void SetDropDownListStyle(TmzEditDropDownListStyle AValue) { Set(FDropDownListStyle, AValue); }
  // The drop-down shows only the rows whose display text starts with the typed text.
  bool IncrementalFiltering() const { return FIncrementalFiltering; }
  void SetIncrementalFiltering(bool AValue) { Set(FIncrementalFiltering, AValue); }
  // The column whose text is shown for a key (see DisplayColumnIndex).
  int ListFieldIndex() const { return FListFieldIndex; }
  void SetListFieldIndex(int AValue);

  // The smaller of ListFieldIndex and the last column; -1 without columns.
  int DisplayColumnIndex() const;
  // Number of list columns (none here).
  virtual int ListColumnCount() const { return 0; }
  // The text shown for a key: empty here. The reference holds until the list data or the settings
  // change.
  virtual const std::u16string& GetDisplayLookupText(const TVariant& AKey) const;
  // The value of an empty editor: Null here.
  virtual TVariant EmptyValue() const { return TVariant::Null(); }

  // The value is a key: its text is its lookup text.
  std::u16string DisplayTextOfValue(const TVariant& AValue, bool AEditing) const override;
  void MakeDisplayValue(const TVariant& AEditValue, TVariant& ADisplayValue, bool AEditing) const override;
  void Assign(const TPersistent& ASource) override;

  TmzNewLookupDisplayTextEvent OnNewLookupDisplayText;

protected:
  template <class T>
  void Set(T& AField, T AValue) {
    if (AField == AValue) return;
    AField = AValue;
    Changed();
  }
  // The display column changed (ListFieldIndex or the columns).
  virtual void DisplayColumnChanged() {}

private:
  bool FDropDownAutoSize = false;
  int FDropDownHeight = 0;
  int FDropDownRows = 8;
  bool FDropDownSizeable = false;
  int FDropDownWidth = 0;
  TmzEditDropDownListStyle FDropDownListStyle = lsEditFixedList;
  bool FIncrementalFiltering = true;
  int FListFieldIndex = 0;
};

// --- DB lookup properties ------------------------------------------------------------------------

class TmzCustomDBLookupEditProperties : public TmzCustomLookupEditProperties {
public:
  using TmzCustomLookupEditProperties::TmzCustomLookupEditProperties;
  ~TmzCustomDBLookupEditProperties() override;
  void AfterConstruction() override;

  // The list dataset's source; not owned, cleared when freed. Raises EDatabaseError "Circular
  // datalinks are not allowed" (and keeps the old source) when its dataset is the bound field's.
  TDataSource* ListSource() const;
  void SetListSource(TDataSource* AValue);
  // Key field(s) of the list dataset ("A;B"), kept by the list controller. Raises EmzEditError
  // "Property already defined by lookup field" while bound to a lookup field.
  std::string KeyFieldNames() const;
  void SetKeyFieldNames(const std::string& AValue);
  // The drop-down's columns (owned); each column is an item of the list controller.
  TmzLookupDBGridColumns& ListColumns() const { return *FListColumns; }
  void SetListColumns(const TmzLookupDBGridColumns& AValue) { FListColumns->Assign(AValue); }
  // The columns' field names joined by ";"; setting it rebuilds the columns, one per name.
  std::string ListFieldNames() const { return FListColumns->FieldNames(); }
  void SetListFieldNames(const std::string& AValue);
  TmzLookupGridOptions& ListOptions() const { return *FListOptions; }
  void SetListOptions(const TmzLookupGridOptions& AValue) { FListOptions->Assign(AValue); }
  // The list controller reads the dataset in grid mode; display texts are then cached per key.
  bool GridMode() const { return FGridMode; }
  void SetGridMode(bool AValue);
  // The key -> text cache of grid mode; null outside grid mode.
  const std::unordered_map<std::string, std::u16string>* LookupCache() const { return FLookupCache.get(); }

  // The list controller (owned).
  TmzLookupGridDBDataController& DataController() const { return *FDataController; }

  // --- Binding to the edited dataset field
  // Binds to the field the value comes from (null: none). A lookup field supplies the list source,
  // key fields and result column. Raises EDatabaseError "Circular datalinks are not allowed" when
  // the list dataset is the field's dataset; the list controller then lets go of its data until
  // the binding or the list source changes.
  void BindToDataField(TField* AField);
  TField* DataField() const { return FDataField; }
  // Bound to a lookup field: the list settings come from it.
  bool IsLookupField() const { return FLookupField; }

  int ListColumnCount() const override { return FListColumns->Count(); }
  const std::u16string& GetDisplayLookupText(const TVariant& AKey) const override;
  // Null for one key field, an array of Nulls (0..n-1) for several.
  TVariant EmptyValue() const override;
  // The display column's list field's alignment when there is one, else the data's.
  TAlignment DefaultHorzAlignment() const override;
  void Assign(const TPersistent& ASource) override;

protected:
  // The class hook for the list controller.
  virtual std::unique_ptr<TmzLookupGridDBDataController> CreateDataController();
  void DefaultValuesProviderAssigned() override;
  void DefaultValuesProviderReleased() override;
  void ComponentFreed(TComponent* AComponent) override;
  void DisplayColumnChanged() override { ClearLookupCache(); }

private:
  void ColumnsChanged(TmzLookupColumnsChange AChange);
  void OptionsChanged();
  void ClearLookupCache();
  // Points the list controller at the list source, or at nothing while the link would be circular.
  void UpdateDataControllerSource();
  bool IsCircular(TDataSource* ASource) const;
  void TakeLookupFieldSettings(TField* AField);
  void ReleaseLookupField();
  std::u16string GridModeLookupText(const TVariant& AKey, int AColumnIndex) const;

  std::unique_ptr<TmzLookupGridDBDataController> FDataController;
  std::unique_ptr<TmzLookupDBGridColumns> FListColumns;
  std::unique_ptr<TmzLookupGridOptions> FListOptions;
  std::unique_ptr<std::unordered_map<std::string, std::u16string>> FLookupCache;
  TDataSource* FListSource = nullptr;           // not owned (or FOwnListSource)
  std::unique_ptr<TDataSource> FOwnListSource;  // a lookup field's list dataset
  TField* FDataField = nullptr;                 // not owned; watched
  bool FLookupField = false;
  bool FCircular = false;
  bool FGridMode = false;
};

// --- Lookup combo box properties -----------------------------------------------------------------

class TmzLookupComboBoxProperties : public TmzCustomDBLookupEditProperties {
public:
  using TmzCustomDBLookupEditProperties::TmzCustomDBLookupEditProperties;

  // The drop-down's grid lines and header (ListOptions' GridLines and ShowHeader).
  TmzGridLines ListGridLines() const { return ListOptions().GridLines(); }
  void SetListGridLines(TmzGridLines AValue) { ListOptions().SetGridLines(AValue); }
  bool ListShowHeader() const { return ListOptions().ShowHeader(); }
  void SetListShowHeader(bool AValue) { ListOptions().SetShowHeader(AValue); }

  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
  TmzCustomEdit* CreateEdit(TComponent* AOwner, bool AInplace) const override;
};

// --- Lookup combo box ----------------------------------------------------------------------------

// The drop-down shows the list records in a lookup grid; choosing a row makes the record's key the
// value (posted as the popup edit does). Typing: lsFixedList takes no text (a character focuses the
// next record whose text starts with it); lsEditFixedList completes the text to the first record's
// text that starts with it and filters the drop-down (IncrementalFiltering); lsEditList takes any
// text, and a text no record shows raises OnNewLookupDisplayText when it is taken.
class TmzCustomLookupComboBox : public TmzCustomPopupEdit {
public:
  using TmzCustomPopupEdit::TmzCustomPopupEdit;
  void AfterConstruction() override;

  TmzCustomDBLookupEditProperties& ActiveProperties() const {
    return static_cast<TmzCustomDBLookupEditProperties&>(TmzCustomEdit::ActiveProperties());
  }
  // The drop-down's grid (a component owned by the editor).
  TmzDBLookupGrid& LookupGrid() const { return *FGrid; }
  TVariant ClearValue() const override { return ActiveProperties().EmptyValue(); }
  // The first record (in record order) whose display text starts with AText, without regard to
  // case; -1 when none or AText is empty.
  int FindRecordStartingWith(const std::u16string& AText, int AStart = 0) const;

protected:
  // The class hook for the grid (a component owned by the editor).
  virtual TmzDBLookupGrid* CreateLookupGrid();
  std::unique_ptr<TmzCustomEditProperties> CreateProperties() override;
  bool IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const override;
  bool CanDropDown() const override;
  void InitPopup() override;
  TSize CalculatePopupSize() override;
  void PopupOpened() override;
  void PopupKeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  bool GetPopupValue(TVariant& AValue) override;
  void PopupClosed(TmzEditCloseUpReason AReason) override;
  void HandleKeyPress(char16_t& AKey) override;
  void ContentChanged() override;
  void SynchronizeDisplayValue() override;
  void TakeDisplayValue(const TVariant& ADisplayValue) override;
  void PropertiesChanged(TObject* ASender) override;

private:
  // The record whose display text is AText (without regard to case), -1 when none.
  int RecordOfText(const std::u16string& AText) const;
  void SetValueOfRecord(int ARecordIndex);

  TmzDBLookupGrid* FGrid = nullptr;  // a component owned by the editor
  bool FTyping = false;
};

class TmzLookupComboBox : public TmzCustomLookupComboBox {
public:
  using TmzCustomLookupComboBox::TmzCustomLookupComboBox;
  TmzLookupComboBoxProperties& ActiveProperties() const {
    return static_cast<TmzLookupComboBoxProperties&>(TmzCustomEdit::ActiveProperties());
  }
};
