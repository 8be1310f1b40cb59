#include "grid/table/mzGridTableOptions.h"

#include "data/mzDataController.h"
#include "grid/framework/mzGridCustomView.h"

void TmzCustomGridTableOptionsBehavior::Assign(const TPersistent& ASource) {
  if (auto* source = dynamic_cast<const TmzCustomGridTableOptionsBehavior*>(&ASource)) {
    SetAlwaysShowEditor(source->AlwaysShowEditor());
    SetCellHints(source->CellHints());
    SetCopyCaptionsToClipboard(source->CopyCaptionsToClipboard());
    SetDragDropText(source->DragDropText());
    SetDragFocusing(source->DragFocusing());
    SetDragHighlighting(source->DragHighlighting());
    SetDragOpening(source->DragOpening());
    SetDragScrolling(source->DragScrolling());
    SetFocusCellOnCycle(source->FocusCellOnCycle());
    SetFocusCellOnTab(source->FocusCellOnTab());
    SetFocusFirstCellOnNewRecord(source->FocusFirstCellOnNewRecord());
    SetGoToNextCellOnEnter(source->GoToNextCellOnEnter());
    SetImmediateEditor(source->ImmediateEditor());
    SetIncSearch(source->IncSearch());
    SetNavigatorHints(source->NavigatorHints());
    SetPullFocusing(source->PullFocusing());
  }
  TmzCustomGridOptionsBehavior::Assign(ASource);
}

void TmzCustomGridTableOptionsData::Assign(const TPersistent& ASource) {
  auto* source = dynamic_cast<const TmzCustomGridTableOptionsData*>(&ASource);
  if (!source) return TmzCustomGridTableOptions::Assign(ASource);
  SetAppending(source->Appending());
  SetCancelOnExit(source->CancelOnExit());
  SetDeleting(source->Deleting());
  SetDeletingConfirmation(source->DeletingConfirmation());
  SetEditing(source->Editing());
  SetInserting(source->Inserting());
}

void TmzCustomGridTableOptionsSelection::Assign(const TPersistent& ASource) {
  auto* source = dynamic_cast<const TmzCustomGridTableOptionsSelection*>(&ASource);
  if (!source) return TmzCustomGridTableOptions::Assign(ASource);
  SetCellSelect(source->CellSelect());
  SetHideFocusRectOnExit(source->HideFocusRectOnExit());
  SetHideSelection(source->HideSelection());
  SetInvertSelect(source->InvertSelect());
  SetMultiSelect(source->MultiSelect());
  SetUnselectFocusedRecordOnExit(source->UnselectFocusedRecordOnExit());
}

bool TmzCustomGridTableOptionsSelection::MultiSelect() const {
  TmzCustomDataController* controller = GridView()->DataController();
  return controller && controller->MultipleSelection();
}

void TmzCustomGridTableOptionsSelection::SetMultiSelect(bool AValue) {
  TmzCustomDataController* controller = GridView()->DataController();
  if (!controller || controller->MultipleSelection() == AValue) return;
  controller->SetMultipleSelection(AValue);
  Changed(chLayout);
}

void TmzCustomGridTableOptionsView::Assign(const TPersistent& ASource) {
  auto* source = dynamic_cast<const TmzCustomGridTableOptionsView*>(&ASource);
  if (!source) return TmzCustomGridTableOptions::Assign(ASource);
  SetCellAutoHeight(source->CellAutoHeight());
  SetCellEndEllipsis(source->CellEndEllipsis());
  SetCellTextMaxLineCount(source->CellTextMaxLineCount());
  SetFocusRect(source->FocusRect());
  SetNavigator(source->Navigator());
  SetNavigatorOffset(source->NavigatorOffset());
  SetScrollBars(source->ScrollBars());
  SetShowEditButtons(source->ShowEditButtons());
  SetItemCaptionAutoHeight(source->ItemCaptionAutoHeight());
  SetItemCaptionEndEllipsis(source->ItemCaptionEndEllipsis());
}

void TmzCustomGridTableOptionsCustomize::Assign(const TPersistent& ASource) {
  auto* source = dynamic_cast<const TmzCustomGridTableOptionsCustomize*>(&ASource);
  if (!source) return TmzCustomGridTableOptions::Assign(ASource);
  SetItemFiltering(source->ItemFiltering());
  SetItemGrouping(source->ItemGrouping());
  SetItemHiding(source->ItemHiding());
  SetItemMoving(source->ItemMoving());
  SetItemSorting(source->ItemSorting());
}
