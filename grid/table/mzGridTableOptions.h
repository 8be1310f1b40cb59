#pragma once
// Option objects of record views. Each setter does nothing for an unchanged value; otherwise it
// stores the value and reports the change kind to the view (a card view turns every options change
// into a size change).
#include "grid/framework/mzGridOptions.h"
#include "platform/ui/Control.h"

class TmzCustomGridTableItem;
class TmzCustomGridTableView;

enum TmzGridDragFocusing { dfNone, dfDragOver, dfDragDrop };
enum TmzGridShowEditButtons { gsebNever, gsebForFocusedRecord, gsebAlways };

// Adds SetOption to an options class: stores AValue in AField and reports AKind to the view when
// it differs.
template <class TBase>
class TmzGridOptionSetter : public TBase {
public:
  using TBase::TBase;

protected:
  template <class T>
  void SetOption(T& AField, const T& AValue, TmzGridChangeKind AKind) {
    if (AField == AValue) return;
    AField = AValue;
    this->Changed(AKind);
  }
};

// The common base of the record view option groups other than OptionsBehavior.
class TmzCustomGridTableOptions : public TmzGridOptionSetter<TmzCustomGridOptions> {
public:
  using TmzGridOptionSetter::TmzGridOptionSetter;
};

class TmzCustomGridTableOptionsBehavior : public TmzGridOptionSetter<TmzCustomGridOptionsBehavior> {
public:
  using TmzGridOptionSetter::TmzGridOptionSetter;
  void Assign(const TPersistent& ASource) override;

  bool AlwaysShowEditor() const { return FAlwaysShowEditor; }
  void SetAlwaysShowEditor(bool AValue) { SetOption(FAlwaysShowEditor, AValue, chProperty); }
  bool CellHints() const { return FCellHints; }
  void SetCellHints(bool AValue) { SetOption(FCellHints, AValue, chProperty); }
  bool CopyCaptionsToClipboard() const { return FCopyCaptionsToClipboard; }
  void SetCopyCaptionsToClipboard(bool AValue) { SetOption(FCopyCaptionsToClipboard, AValue, chProperty); }
  bool DragDropText() const { return FDragDropText; }
  void SetDragDropText(bool AValue) { SetOption(FDragDropText, AValue, chProperty); }
  TmzGridDragFocusing DragFocusing() const { return FDragFocusing; }
  void SetDragFocusing(TmzGridDragFocusing AValue) { SetOption(FDragFocusing, AValue, chProperty); }
  bool DragHighlighting() const { return FDragHighlighting; }
  void SetDragHighlighting(bool AValue) { SetOption(FDragHighlighting, AValue, chProperty); }
  bool DragOpening() const { return FDragOpening; }
  void SetDragOpening(bool AValue) { SetOption(FDragOpening, AValue, chProperty); }
  bool DragScrolling() const { return FDragScrolling; }
  void SetDragScrolling(bool AValue) { SetOption(FDragScrolling, AValue, chProperty); }
  bool FocusCellOnCycle() const { return FFocusCellOnCycle; }
  void SetFocusCellOnCycle(bool AValue) { SetOption(FFocusCellOnCycle, AValue, chProperty); }
  bool FocusCellOnTab() const { return FFocusCellOnTab; }
  void SetFocusCellOnTab(bool AValue) { SetOption(FFocusCellOnTab, AValue, chProperty); }
  bool FocusFirstCellOnNewRecord() const { return FFocusFirstCellOnNewRecord; }
  void SetFocusFirstCellOnNewRecord(bool AValue) { SetOption(FFocusFirstCellOnNewRecord, AValue, chProperty); }
  bool GoToNextCellOnEnter() const { return FGoToNextCellOnEnter; }
  void SetGoToNextCellOnEnter(bool AValue) { SetOption(FGoToNextCellOnEnter, AValue, chProperty); }
  bool ImmediateEditor() const { return FImmediateEditor; }
  void SetImmediateEditor(bool AValue) { SetOption(FImmediateEditor, AValue, chProperty); }
  bool IncSearch() const { return FIncSearch; }
  void SetIncSearch(bool AValue) { SetOption(FIncSearch, AValue, chProperty); }
  // Not owned; cleared when the item leaves the view.
  TmzCustomGridTableItem* IncSearchItem() const { return FIncSearchItem; }
  void SetIncSearchItem(TmzCustomGridTableItem* AValue) { SetOption(FIncSearchItem, AValue, chProperty); }
  bool NavigatorHints() const { return FNavigatorHints; }
  void SetNavigatorHints(bool AValue) { SetOption(FNavigatorHints, AValue, chProperty); }
  bool PullFocusing() const { return FPullFocusing; }
  void SetPullFocusing(bool AValue) { SetOption(FPullFocusing, AValue, chProperty); }

private:
  bool FAlwaysShowEditor = false;
  bool FCellHints = false;
  bool FCopyCaptionsToClipboard = true;
  bool FDragDropText = false;
  TmzGridDragFocusing FDragFocusing = dfNone;
  bool FDragHighlighting = true;
  bool FDragOpening = true;
  bool FDragScrolling = true;
  bool FFocusCellOnCycle = false;
  bool FFocusCellOnTab = false;
  bool FFocusFirstCellOnNewRecord = false;
  bool FGoToNextCellOnEnter = false;
  bool FImmediateEditor = true;
  bool FIncSearch = false;
  TmzCustomGridTableItem* FIncSearchItem = nullptr;
  bool FNavigatorHints = false;
  bool FPullFocusing = false;
};

class TmzCustomGridTableOptionsData : public TmzCustomGridTableOptions {
public:
  using TmzCustomGridTableOptions::TmzCustomGridTableOptions;
  void Assign(const TPersistent& ASource) override;

  bool Appending() const { return FAppending; }
  void SetAppending(bool AValue) { SetOption(FAppending, AValue, chProperty); }
  bool CancelOnExit() const { return FCancelOnExit; }
  void SetCancelOnExit(bool AValue) { SetOption(FCancelOnExit, AValue, chProperty); }
  bool Deleting() const { return FDeleting; }
  void SetDeleting(bool AValue) { SetOption(FDeleting, AValue, chProperty); }
  bool DeletingConfirmation() const { return FDeletingConfirmation; }
  void SetDeletingConfirmation(bool AValue) { SetOption(FDeletingConfirmation, AValue, chProperty); }
  bool Editing() const { return FEditing; }
  void SetEditing(bool AValue) { SetOption(FEditing, AValue, chProperty); }
  bool Inserting() const { return FInserting; }
  void SetInserting(bool AValue) { SetOption(FInserting, AValue, chProperty); }

private:
  bool FAppending = false;
  bool FCancelOnExit = true;
  bool FDeleting = true;
  bool FDeletingConfirmation = true;
  bool FEditing = true;
  bool FInserting = true;
};

class TmzCustomGridTableOptionsSelection : public TmzCustomGridTableOptions {
public:
  using TmzCustomGridTableOptions::TmzCustomGridTableOptions;
  void Assign(const TPersistent& ASource) override;

  bool CellSelect() const { return FCellSelect; }
  void SetCellSelect(bool AValue) { SetOption(FCellSelect, AValue, chLayout); }
  bool HideFocusRectOnExit() const { return FHideFocusRectOnExit; }
  void SetHideFocusRectOnExit(bool AValue) { SetOption(FHideFocusRectOnExit, AValue, chLayout); }
  // The same value as HideFocusRectOnExit.
  bool HideFocusRect() const { return FHideFocusRectOnExit; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool AValue) { SetOption(FHideSelection, AValue, chLayout); }
  bool InvertSelect() const { return FInvertSelect; }
  void SetInvertSelect(bool AValue) { SetOption(FInvertSelect, AValue, chLayout); }
  bool IsInvertSelectStored() const { return FInvertSelect != DefaultInvertSelect(); }
  // The data controller's multiple-selection setting.
  bool MultiSelect() const;
  void SetMultiSelect(bool AValue);
  bool IsMultiSelectStored() const { return MultiSelect() != DefaultMultiSelect(); }
  bool UnselectFocusedRecordOnExit() const { return FUnselectFocusedRecordOnExit; }
  void SetUnselectFocusedRecordOnExit(bool AValue) { SetOption(FUnselectFocusedRecordOnExit, AValue, chLayout); }

  // The view's own defaults (the card view inverts its selection by default).
  virtual bool DefaultInvertSelect() const { return false; }
  virtual bool DefaultMultiSelect() const { return false; }

protected:
  // For descendants whose default differs: sets the value without reporting a change.
  void InitInvertSelect(bool AValue) { FInvertSelect = AValue; }

private:
  bool FCellSelect = true;
  bool FHideFocusRectOnExit = true;
  bool FHideSelection = false;
  bool FInvertSelect = false;
  bool FUnselectFocusedRecordOnExit = true;
};

class TmzCustomGridTableOptionsView : public TmzCustomGridTableOptions {
public:
  using TmzCustomGridTableOptions::TmzCustomGridTableOptions;
  void Assign(const TPersistent& ASource) override;

  bool CellAutoHeight() const { return FCellAutoHeight; }
  void SetCellAutoHeight(bool AValue) { SetOption(FCellAutoHeight, AValue, chSize); }
  bool CellEndEllipsis() const { return FCellEndEllipsis; }
  void SetCellEndEllipsis(bool AValue) { SetOption(FCellEndEllipsis, AValue, chLayout); }
  // 0: no limit; negative values become 0.
  int CellTextMaxLineCount() const { return FCellTextMaxLineCount; }
  void SetCellTextMaxLineCount(int AValue) { SetOption(FCellTextMaxLineCount, AValue < 0 ? 0 : AValue, chSize); }
  bool FocusRect() const { return FFocusRect; }
  void SetFocusRect(bool AValue) { SetOption(FFocusRect, AValue, chLayout); }
  bool Navigator() const { return FNavigator; }
  void SetNavigator(bool AValue) { SetOption(FNavigator, AValue, chSize); }
  int NavigatorOffset() const { return FNavigatorOffset; }
  void SetNavigatorOffset(int AValue) { SetOption(FNavigatorOffset, AValue, chSize); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle AValue) { SetOption(FScrollBars, AValue, chSize); }
  TmzGridShowEditButtons ShowEditButtons() const { return FShowEditButtons; }
  void SetShowEditButtons(TmzGridShowEditButtons AValue) { SetOption(FShowEditButtons, AValue, chLayout); }
  // Not published here; a card view publishes them as its row caption options.
  bool ItemCaptionAutoHeight() const { return FItemCaptionAutoHeight; }
  void SetItemCaptionAutoHeight(bool AValue) { SetOption(FItemCaptionAutoHeight, AValue, chSize); }
  bool ItemCaptionEndEllipsis() const { return FItemCaptionEndEllipsis; }
  void SetItemCaptionEndEllipsis(bool AValue) { SetOption(FItemCaptionEndEllipsis, AValue, chLayout); }

private:
  bool FCellAutoHeight = false;
  bool FCellEndEllipsis = false;
  int FCellTextMaxLineCount = 0;
  bool FFocusRect = true;
  bool FNavigator = false;
  int FNavigatorOffset = 50;
  TScrollStyle FScrollBars = ssBoth;
  TmzGridShowEditButtons FShowEditButtons = gsebNever;
  bool FItemCaptionAutoHeight = false;
  bool FItemCaptionEndEllipsis = false;
};

// What the user may do with items; descendants publish these under their own names.
class TmzCustomGridTableOptionsCustomize : public TmzCustomGridTableOptions {
public:
  using TmzCustomGridTableOptions::TmzCustomGridTableOptions;
  void Assign(const TPersistent& ASource) override;

  bool ItemFiltering() const { return FItemFiltering; }
  void SetItemFiltering(bool AValue) { SetOption(FItemFiltering, AValue, chLayout); }
  bool ItemGrouping() const { return FItemGrouping; }
  void SetItemGrouping(bool AValue) { SetOption(FItemGrouping, AValue, chProperty); }
  bool ItemHiding() const { return FItemHiding; }
  void SetItemHiding(bool AValue) { SetOption(FItemHiding, AValue, chProperty); }
  bool ItemMoving() const { return FItemMoving; }
  void SetItemMoving(bool AValue) { SetOption(FItemMoving, AValue, chProperty); }
  bool ItemSorting() const { return FItemSorting; }
  void SetItemSorting(bool AValue) { SetOption(FItemSorting, AValue, chProperty); }

protected:
  bool FItemFiltering = true;
  bool FItemGrouping = true;
  bool FItemHiding = false;
  bool FItemMoving = true;
  bool FItemSorting = true;
};
