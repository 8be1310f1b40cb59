#pragma once
// The filter control (filter builder): a whole filter tree drawn one row per line. A group row
// shows its button, its junction ("AND", "OR", "NOT AND", "NOT OR") and a caption; a condition row
// its button, the item, the operator and the operator's values. Every part is a hyperlink-like text
// or a small button: activating it (click, Enter, Space) opens the row menu, a choice list or the
// value editor.
//
// Flow: linking a source (ImzFilterControl) copies its criteria into the control's own criteria
// and builds the rows from them (LoadRowsFromCriteria); edits change the rows only; ApplyFilter
// writes the rows into the criteria (WriteRowsToCriteria), replaces the source's tree with them,
// raises OnApplyFilter and reloads from the source. Every change of the rows or the fonts runs
// Changed: the view info lays the rows out again (unless an update is open), the scroll bars
// follow and the control repaints.
//
// Parts of a row in keyboard order: button, junction (groups) or item, operator, values, add-value
// button (in-list operators); after the last row the add-condition button.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/mzControl.h"
#include "editors/mzEdit.h"
#include "editors/mzInplaceEditList.h"
#include "filter/mzFilterControlCriteria.h"
#include "filter/mzFilterControlRows.h"
#include "filter/mzFilterControlSource.h"
#include "platform/ui/Font.h"

class TPopupMenu;
class TmzComboBox;
class TmzFilterControlViewInfo;

class TmzCustomFilterControl : public TmzControl {
public:
  explicit TmzCustomFilterControl(TComponent* AOwner);
  ~TmzCustomFilterControl() override;
  void AfterConstruction() override;

  // --- Properties ---
  TFont& FontBoolOperator() { return FFontBoolOperator; }
  TFont& FontItem() { return FFontItem; }
  TFont& FontCondition() { return FFontCondition; }
  TFont& FontValue() { return FFontValue; }
  bool HotTrackOnUnfocused() const { return FHotTrackOnUnfocused; }
  void SetHotTrackOnUnfocused(bool AValue) { FHotTrackOnUnfocused = AValue; }
  // The source: a component offering ImzFilterControl, else null. Not owned; released when it goes.
  TComponent* LinkComponent() const { return FLinkComponent; }
  void SetLinkComponent(TComponent* AValue);
  ImzFilterControl* Source() const { return FSource; }
  bool IsLinked() const { return FSource != nullptr; }
  // The text of a Null value (localizable "<empty>" by default).
  const std::string& NullString() const { return FNullString; }
  void SetNullString(const std::string& AValue);
  bool ShowLevelLines() const { return FShowLevelLines; }
  void SetShowLevelLines(bool AValue);
  bool SortItems() const { return FSortItems; }
  void SetSortItems(bool AValue) { FSortItems = AValue; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool AValue) { FWantTabs = AValue; }
  TNotifyEvent OnApplyFilter;

  // --- Criteria and rows ---
  TmzFilterControlCriteria& Criteria() const { return *FCriteria; }
  TmzGroupViewInfo& Root() const { return *FRoot; }
  // The rows in display order (a group, then its rows).
  int RowCount() const { return int(FRows.size()); }
  TmzCustomRowViewInfo* Rows(int AIndex) const;
  int IndexOfRow(const TmzCustomRowViewInfo* ARow) const;

  // Writes the rows into the criteria, then into the source's criteria; raises OnApplyFilter. The
  // control's criteria and rows are reloaded from the source afterwards in every case.
  virtual void ApplyFilter();
  // Rebuilds the rows from the criteria; EmzFilterControlError "Can't build filter from source"
  // when unlinked or a criterion names no item of the source (the rows are then left as they were).
  void LoadRowsFromCriteria();
  // Commits the value editor; when every condition has an item and an operator, rebuilds the
  // criteria from the rows.
  void WriteRowsToCriteria();
  // Reads a filter file (binary criteria data). Nothing changes unless the whole file reads and
  // builds rows: otherwise EmzFilterControlError "Can't build filter from source", the stream's
  // error, or the file's open error.
  void LoadFilterFile(const std::string& AFileName);
  // Writes the rows' criteria into a filter file; a file that cannot be created raises the
  // platform's error and changes nothing.
  void SaveFilterFile(const std::string& AFileName);
  // Closes the value editor without commit, removes every row and clears the criteria.
  virtual void Clear();

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  // --- Editing ---
  // A new condition at the end of AGroup (item and operator as for a new condition).
  TmzConditionViewInfo* AddCondition(TmzGroupViewInfo* AGroup);
  // A new And group at the end of AGroup with a first condition in it.
  TmzGroupViewInfo* AddGroup(TmzGroupViewInfo* AGroup);
  // Removes ARow with every enclosing group below the root left empty; the previous row takes
  // the focus. The root is cleared instead of removed.
  void RemoveRow(TmzCustomRowViewInfo* ARow);
  void SetGroupJunction(TmzGroupViewInfo* AGroup, TmzFilterJunction AValue);
  // Re-initialises the condition for source item AItemIndex (helper, properties, operators, one
  // empty value); "like" becomes the operator when supported and the value type is text.
  void SetConditionItem(TmzConditionViewInfo* ACondition, int AItemIndex);
  void SetConditionOperator(TmzConditionViewInfo* ACondition, TmzFilterDialogOperator AValue);
  // Appends an empty value to an in-list condition and focuses it.
  void AddValue(TmzConditionViewInfo* ACondition);
  // Removes value AIndex of an in-list condition that has more than one.
  void RemoveValue(TmzConditionViewInfo* ACondition, int AIndex);
  // Raises EmzFilterControlError "Invalid value" when AValue cannot be a value of the condition
  // (an empty string is Null for value types other than text).
  void CheckFilterValue(const TmzConditionViewInfo& ACondition, TVariant& AValue) const;

  // --- Focus and hot tracking ---
  TmzCustomRowViewInfo* FocusedRow() const { return FFocusedRow; }
  TmzFilterControlPart FocusedPart() const { return FFocusedPart; }
  int FocusedValueIndex() const { return FFocusedValueIndex; }
  // ARow null: the add-condition button (with fcpAddCondition). Scrolls the part into view.
  void SetFocusedPart(TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart, int AValueIndex = 0);
  TmzCustomRowViewInfo* HotRow() const { return FHotRow; }
  TmzFilterControlPart HotPart() const { return FHotPart; }
  int HotValueIndex() const { return FHotValueIndex; }
  // Whether hot tracking applies now (enabled, and HotTrackOnUnfocused or a focus of ours).
  bool HotTrackingActive() const;
  // What Enter does on the focused part.
  void ActivateFocusedPart();
  // The first visible row and the horizontal offset in pixels.
  int TopRow() const { return FTopRow; }
  void SetTopRow(int AValue);
  int LeftOffset() const { return FLeftOffset; }
  void SetLeftOffset(int AValue);

  // --- Menus and editors (owned) ---
  TPopupMenu& RowMenu() const { return *FRowMenu; }
  // The fixed-list combo box over the junction, item or operator being chosen (shown only while a
  // choice is made; it drops down at once and its choice applies on close-up).
  TmzComboBox& ChoiceBox() const { return *FChoiceBox; }
  bool ChoiceBoxActive() const;
  // The open value editor, or null.
  TmzCustomEdit* ValueEditor() const { return FValueEdit; }
  // Closes the value editor, committing its value first when ACommit: false (editor left open)
  // when the value is refused; the refusal raises "Invalid value" when ARaise.
  bool CloseValueEditor(bool ACommit, bool ARaise = true);
  // Whether the control, its value editor or its choice list has the focus.
  bool HasFocusOfOurs() const;

  // --- Texts ---
  std::string JunctionText(TmzFilterJunction AJunction) const;
  std::string GroupCaption(const TmzGroupViewInfo& AGroup) const;
  std::string ButtonText(const TmzCustomRowViewInfo& ARow) const;
  std::string ItemText(const TmzConditionViewInfo& ACondition) const;
  std::string OperatorText(const TmzConditionViewInfo& ACondition) const;
  // The drawn text of a value: NullString for Null, else its text.
  std::string ValueText(const TmzValueInfo& AValue) const;
  std::string ValueSeparator(const TmzConditionViewInfo& ACondition) const;
  std::string AddConditionCaption() const;

  TmzFilterControlViewInfo& ViewInfo() const { return *FViewInfo; }
  // Lays out the rows again (when no update is open), updates the scroll bars, repaints.
  void Changed();

protected:
  bool HasScrollBars() const override { return true; }
  void Paint() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) override;
  void MouseMove(TShiftState AShift, int AX, int AY) override;
  void MouseLeave(TControl* AControl) override;
  void KeyDown(std::uint16_t& AKey, TShiftState AShift) override;
  void KeyPress(char16_t& AKey) override;
  TDialogCodes WantedKeys(TShiftState AShift) const override;
  TCursor GetCursorAt(int AX, int AY) override;
  void FocusChanged() override;
  void FontChanged() override;
  void BoundsChanged() override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;
  void InitScrollBarsParameters() override;
  void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition) override;

private:
  void RebuildRowList();
  void BuildRows(TmzGroupViewInfo& AGroup, const TmzFilterCriteriaItemList& AList) const;
  void BuildCondition(TmzConditionViewInfo& ACondition, const TmzFilterCriteriaItem& ACriterion) const;
  void InitCondition(TmzConditionViewInfo& ACondition, int AItemIndex) const;
  void WriteGroup(const TmzGroupViewInfo& AGroup, TmzFilterCriteriaItemList& AList);
  void WriteCondition(const TmzConditionViewInfo& ACondition, TmzFilterCriteriaItemList& AList);
  bool RowsComplete(const TmzGroupViewInfo& AGroup) const;
  // The source items whose properties support filtering, in list order (sorted with SortItems).
  std::vector<int> FilterableItems() const;
  int FirstNewItem() const;
  void ApplyParentFont();
  void LinkChanged();

  // Parts and navigation.
  std::vector<std::pair<TmzFilterControlPart, int>> RowParts(const TmzCustomRowViewInfo& ARow) const;
  void MoveFocusInRow(bool AForward);
  void MoveFocusToRow(bool AForward);
  void MoveFocusByTab(bool AForward);
  void MakeFocusedPartVisible();
  void SetHot(TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart, int AValueIndex);

  // Activation.
  void ShowRowMenu(TmzCustomRowViewInfo& ARow);
  void ShowChoiceBox(const TRect& APartRect, const std::vector<std::string>& ATexts, int ASelected,
                     std::function<void(int)> AChoose, const TFont& AFont);
  void HideChoiceBox();
  void ChoiceBoxClosed(int AReason);
  void ChoiceBoxKeyDown(std::uint16_t& AKey, TShiftState AShift);
  void ShowJunctionList(TmzGroupViewInfo& AGroup);
  void ShowItemList(TmzConditionViewInfo& ACondition);
  void ShowOperatorList(TmzConditionViewInfo& ACondition);
  void ShowValueEditor(TmzConditionViewInfo& ACondition, int AValueIndex, char16_t AKey = 0);
  void ValueEditorKeyDown(std::uint16_t& AKey, TShiftState AShift);
  bool AnythingActive() const;
  TmzConditionViewInfo* FocusedCondition() const;

  std::unique_ptr<TmzFilterControlCriteria> FCriteria;
  std::unique_ptr<TmzGroupViewInfo> FRoot;
  std::vector<TmzCustomRowViewInfo*> FRows;  // into FRoot's tree
  std::unique_ptr<TmzFilterControlViewInfo> FViewInfo;
  TFont FFontBoolOperator, FFontItem, FFontCondition, FFontValue;
  bool FHotTrackOnUnfocused = true;
  TComponent* FLinkComponent = nullptr;
  ImzFilterControl* FSource = nullptr;  // FLinkComponent as a source
  std::string FNullString;
  bool FShowLevelLines = true;
  bool FSortItems = false;
  bool FWantTabs = false;

  TmzCustomRowViewInfo* FFocusedRow = nullptr;
  TmzFilterControlPart FFocusedPart = fcpButton;
  int FFocusedValueIndex = 0;
  TmzCustomRowViewInfo* FHotRow = nullptr;
  TmzFilterControlPart FHotPart = fcpNone;
  int FHotValueIndex = 0;
  int FTopRow = 0;
  int FLeftOffset = 0;
  int FUpdateCount = 0;

  TPopupMenu* FRowMenu = nullptr;     // owned as a component
  TmzComboBox* FChoiceBox = nullptr;  // owned as a component
  std::vector<std::string> FChoiceTexts;
  std::function<void(int)> FChoose;
  TmzInplaceEditList FEditList;
  std::unique_ptr<TmzCustomEditData> FEditData;
  TmzCustomEdit* FValueEdit = nullptr;  // from FEditList
  TmzConditionViewInfo* FEditCondition = nullptr;
  int FEditValueIndex = 0;
  bool FClosingEdit = false;
  bool FCommitFailed = false;
};

class TmzFilterControl : public TmzCustomFilterControl {
public:
  using TmzCustomFilterControl::TmzCustomFilterControl;
};
