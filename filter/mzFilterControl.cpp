/*
 * Edits a filter as a tree of rows, groups with a junction and conditions with an item, an
 * operator and values. Rows are built from the linked source's criteria, changed through a menu, a
 * shared choice box and one value editor at a time, and handed back by ApplyFilter. FRoot owns the
 * tree, and FRows lists it flat for focus and scrolling, so a structural change must be followed
 * by RebuildRowList. Visible changes end in Changed, which does the layout unless an update is
 * running. The value editor points into a condition and must be closed before that condition is
 * freed.
 */
#include "filter/mzFilterControl.h"

#include <algorithm>

#include "data/mzVariantUtils.h"
#include "editors/mzComboBox.h"
#include "editors/mzPopupEdit.h"
#include "filter/mzFilterControlViewInfo.h"
#include "platform/base/ResourceText.h"
#include "platform/base/Stream.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PopupMenu.h"

namespace {
const TResourceString sFilter{"smzFilterControlFilter", "Filter"};
const TResourceString sRootCaption{"smzFilterControlRootCaption", "<root>"};
const TResourceString sGroupCaption{"smzFilterControlGroupCaption", "applies to the following conditions"};
const TResourceString sAddCondition{"smzFilterControlAddConditionCaption",
                                    "press the button to add a new condition"};
const TResourceString sNullString{"smzFilterControlNullString", "<empty>"};
const TResourceString sAnd{"smzFilterControlAnd", "AND"};
const TResourceString sOr{"smzFilterControlOr", "OR"};
const TResourceString sNotAnd{"smzFilterControlNotAnd", "NOT AND"};
const TResourceString sNotOr{"smzFilterControlNotOr", "NOT OR"};
const TResourceString sMenuAddCondition{"smzFilterControlMenuAddCondition", "Add &Condition"};
const TResourceString sMenuAddGroup{"smzFilterControlMenuAddGroup", "Add &Group"};
const TResourceString sMenuClearAll{"smzFilterControlMenuClearAll", "Clear &All"};
const TResourceString sMenuRemoveRow{"smzFilterControlMenuRemoveRow", "&Remove Row"};
const TResourceString sBlank{"smzFilterControlBlank", "blank"};
const TResourceString sBetweenSeparator{"smzFilterControlBetweenSeparator", "and"};
const TResourceString sCantBuild{"smzFilterControlCantBuild", "Can't build filter from source"};
const TResourceString sInvalidValue{"smzFilterControlInvalidValue", "Invalid value"};

void RegisterTexts() {
  // The initializer of a local static runs on the first call only, so the texts are registered
  // once however many controls are made.
  static const bool registered = [] {
    RegisterResourceTexts({sFilter, sRootCaption, sGroupCaption, sAddCondition, sNullString, sAnd, sOr, sNotAnd,
                           sNotOr, sMenuAddCondition, sMenuAddGroup, sMenuClearAll, sMenuRemoveRow, sBlank,
                           sBetweenSeparator, sCantBuild, sInvalidValue});
    return true;
  }();
  (void)registered;
}

void SetUpFont(TFont& AFont, TColor AColor, bool AUnderline) {
  AFont.SetColor(AColor);
  if (AUnderline) AFont.SetStyle({fsUnderline});
}

bool IsDroppedDown(const TmzCustomEdit* AEdit) {
  // The cast of a null pointer gives null, so no editor at all counts as not dropped down, like an
  // editor without a popup.
  const auto* popup = dynamic_cast<const TmzCustomPopupEdit*>(AEdit);
  return popup && popup->DroppedDown();
}
}  // namespace

TmzCustomFilterControl::TmzCustomFilterControl(TComponent* AOwner)
    : TmzControl(AOwner),
      FCriteria(MakeObject<TmzFilterControlCriteria>(this)),
      FRoot(std::make_unique<TmzGroupViewInfo>(nullptr)),
      FViewInfo(std::make_unique<TmzFilterControlViewInfo>(*this)) {
  RegisterTexts();
  FNullString = GetResourceText(sNullString);
  SetUpFont(FFontBoolOperator, 0x0000FF, true);
  SetUpFont(FFontItem, 0x008000, true);
  SetUpFont(FFontCondition, 0x000080, true);
  SetUpFont(FFontValue, 0xFF0000, false);
  // The handlers are attached after the initial colours and styles, so that setting those does not
  // start a layout each time.
  for (TFont* font : {&FFontBoolOperator, &FFontItem, &FFontCondition, &FFontValue})
    font->OnChange = [this](TObject*) { Changed(); };
  SetColor(clWindow);
  SetBounds(0, 0, 300, 200);
  RebuildRowList();
}

TmzCustomFilterControl::~TmzCustomFilterControl() {
  BeginDestroy();
  // The count is not lowered again: whatever clearing the editors sets off finds Changed blocked
  // and cannot lay out a control that is being taken apart.
  ++FUpdateCount;
  FEditList.Clear();
  // The link is not touched: a source owned by our owner may be gone already (siblings hear
  // nothing while their owner is freed), and the free notifications end in TComponent.
}

void TmzCustomFilterControl::AfterConstruction() {
  TmzControl::AfterConstruction();
  FRowMenu = TComponent::Create<TPopupMenu>(this);
  // One combo box serves the junction, item and operator lists. ShowChoiceBox refills and places
  // it for each use, and in between it stays hidden.
  FChoiceBox = TComponent::Create<TmzComboBox>(this, true);
  FChoiceBox->SetVisible(false);
  FChoiceBox->OnKeyDown = [this](TObject*, std::uint16_t& AKey, TShiftState AShift) {
    ChoiceBoxKeyDown(AKey, AShift);
  };
  // Leaving the box drops the stored callback together with the box, so nothing is applied.
  FChoiceBox->OnExit = [this](TObject*) { HideChoiceBox(); };
  ApplyParentFont();
  Changed();
}

// --- Properties --------------------------------------------------------------------------------

void TmzCustomFilterControl::SetLinkComponent(TComponent* AValue) {
  // A component that does not implement ImzFilterControl is treated as null, so assigning one
  // unlinks the current source. FLinkComponent and FSource are the same object seen through two
  // types and must change together.
  ImzFilterControl* source = dynamic_cast<ImzFilterControl*>(AValue);
  if (!source) AValue = nullptr;
  if (FLinkComponent == AValue) return;
  // The free notification moves with the link. It is what lets Notification clear both pointers
  // when the source is freed before this control.
  if (FLinkComponent) FLinkComponent->RemoveFreeNotification(this);
  FLinkComponent = AValue;
  FSource = source;
  if (FLinkComponent) FLinkComponent->FreeNotification(this);
  LinkChanged();
}

void TmzCustomFilterControl::LinkChanged() {
  // A source without criteria leaves an empty filter. If the source hands out this control's own
  // criteria object, there is nothing to copy and only the rows are rebuilt.
  TmzFilterCriteria* criteria = FSource ? FSource->SourceCriteria() : nullptr;
  if (!criteria) {
    Clear();
    return;
  }
  if (criteria != FCriteria.get()) FCriteria->Assign(*criteria);
  LoadRowsFromCriteria();
}

void TmzCustomFilterControl::Notification(TComponent* AComponent, TOperation AOperation) {
  TmzControl::Notification(AComponent, AOperation);
  if (AOperation == opRemove && AComponent == FLinkComponent) {
    // Both pointers are dropped before Clear, so that the layout and text methods it sets off find
    // no source instead of one that is being freed.
    FLinkComponent = nullptr;
    FSource = nullptr;
    if (!IsDestroying()) Clear();
  }
}

void TmzCustomFilterControl::SetNullString(const std::string& AValue) {
  if (FNullString == AValue) return;
  FNullString = AValue;
  Changed();
}

void TmzCustomFilterControl::SetShowLevelLines(bool AValue) {
  if (FShowLevelLines == AValue) return;
  FShowLevelLines = AValue;
  Invalidate();
}

void TmzCustomFilterControl::FontChanged() {
  TmzControl::FontChanged();
  if (!FViewInfo) return;  // still constructing
  ApplyParentFont();
  Changed();
}

// The four fonts follow the control font's face and size, keeping their colours and styles.
void TmzCustomFilterControl::ApplyParentFont() {
  if (IsLoading()) return;
  // Four fonts with three settings each can report up to twelve changes; the lock turns them into
  // one layout.
  UpdateLocked(*this, [&] {
    for (TFont* font : {&FFontBoolOperator, &FFontItem, &FFontCondition, &FFontValue}) {
      font->SetName(Font().Name());
      font->SetHeight(Font().Height());
      font->SetCharset(Font().Charset());
    }
  });
}

// --- Rows --------------------------------------------------------------------------------------

TmzCustomRowViewInfo* TmzCustomFilterControl::Rows(int AIndex) const {
  // An index outside the list gives null, which MoveFocusByTab tests for.
  return AIndex >= 0 && AIndex < RowCount() ? FRows[size_t(AIndex)] : nullptr;
}

int TmzCustomFilterControl::IndexOfRow(const TmzCustomRowViewInfo* ARow) const {
  // The pointer is compared and not dereferenced, so RebuildRowList can ask about a focused or hot
  // row that has just been freed. Null gives -1.
  const auto it = std::find(FRows.begin(), FRows.end(), ARow);
  return it == FRows.end() ? -1 : int(it - FRows.begin());
}

void TmzCustomFilterControl::RebuildRowList() {
  // The list is in preorder, a group directly before its contents: a root holding A, a group G
  // with B, and then C gives root, A, G, B, C at indices 0 to 4. RemoveRow and the keyboard
  // navigation depend on this order.
  FRows.clear();
  // The lambda receives itself as an argument because it cannot name itself to recurse.
  auto add = [this](auto& ASelf, TmzCustomRowViewInfo* ARow) -> void {
    FRows.push_back(ARow);
    if (!ARow->IsGroup()) return;
    auto* group = static_cast<TmzGroupViewInfo*>(ARow);
    for (int i = 0; i < group->RowCount(); ++i) ASelf(ASelf, group->Rows(i));
  };
  add(add, FRoot.get());
  // A focused row that is gone hands the focus to the root's button. A null row is legitimate only
  // with fcpAddCondition, since that button belongs to no row.
  if (IndexOfRow(FFocusedRow) < 0 && !(FFocusedRow == nullptr && FFocusedPart == fcpAddCondition)) {
    FFocusedRow = FRoot.get();
    FFocusedPart = fcpButton;
    FFocusedValueIndex = 0;
  }
  if (IndexOfRow(FHotRow) < 0) {
    FHotRow = nullptr;
    FHotPart = fcpNone;
  }
}

void TmzCustomFilterControl::Changed() {
  // Inside an update nothing happens here, as the outermost EndUpdate calls this method again. The
  // other tests keep the layout from running while the control is loading, being destroyed or
  // without its view info.
  if (FUpdateCount > 0 || IsLoading() || IsDestroying() || !FViewInfo) return;
  FViewInfo->Calculate();
  // Lower the first visible row while the add-condition button still fits with 2 pixels to spare,
  // and give back horizontal offset the rows no longer need.
  const TRect client = GetClientBounds();
  const int h = FViewInfo->RowHeight();
  int top = FTopRow;
  // The layout is calculated anew in each pass because the button moves down as the top row falls.
  // With row height 20, client bottom 200 and the button ending at 150, the sums are 172 and 192,
  // which fit, then 212, which does not: the top row falls by two.
  while (top > 0 && h > 0 && FViewInfo->AddConditionRect().Bottom + h + 2 <= client.Bottom) {
    --top;
    FTopRow = top;
    FViewInfo->Calculate();
  }
  // With rows 500 wide in a client 300 wide the largest offset is 200, so 250 is cut to 200. Rows
  // narrower than the client give 0.
  const int maxLeft = std::max(0, FViewInfo->MaxRowWidth() - client.Width());
  if (FLeftOffset > maxLeft) {
    FLeftOffset = maxLeft;
    FViewInfo->Calculate();
  }
  UpdateScrollBars();
  Invalidate();
}

void TmzCustomFilterControl::EndUpdate() {
  // Only the call that brings the count to zero does the layout, so updates can be nested. A call
  // without a matching begin is ignored, and the count does not become negative.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TmzCustomFilterControl::BoundsChanged() {
  TmzControl::BoundsChanged();
  if (FViewInfo) Changed();
}

void TmzCustomFilterControl::InitScrollBarsParameters() {
  if (!FViewInfo) return;
  const TRect client = GetClientBounds();
  const int rows = RowCount() + 1;  // the add-condition button takes a row
  // The range counts rows, not pixels: five rows and the button give positions 0 to 5. The page
  // size is kept at 1 or more even when no row fits.
  SetScrollBarData(sbVertical, 0, rows - 1, 1, std::max(1, FViewInfo->VisibleRowCount()), FTopRow, true, true);
  SetScrollBarData(sbHorizontal, 0, std::max(0, FViewInfo->MaxRowWidth() - 1), 8, std::max(1, client.Width()),
                   FLeftOffset, true, true);
}

void TmzCustomFilterControl::ScrollContent(TScrollBarKind AKind, TScrollCode ACode, int& APosition) {
  if (ACode == scEndScroll) return;
  if (AKind == sbVertical)
    SetTopRow(APosition);
  else
    SetLeftOffset(APosition);
}

void TmzCustomFilterControl::SetTopRow(int AValue) {
  // The upper bound is RowCount and not one less, because the add-condition button occupies that
  // position. Changed may lower the value again if that would leave unused space below.
  AValue = std::clamp(AValue, 0, std::max(0, RowCount()));
  if (FTopRow == AValue) return;
  FTopRow = AValue;
  Changed();
}

void TmzCustomFilterControl::SetLeftOffset(int AValue) {
  // Only the lower bound is checked here; the upper one depends on the row widths, and Changed
  // applies it after the layout.
  AValue = std::max(AValue, 0);
  if (FLeftOffset == AValue) return;
  FLeftOffset = AValue;
  Changed();
}

// --- Texts ---------------------------------------------------------------------------------------

std::string TmzCustomFilterControl::JunctionText(TmzFilterJunction AJunction) const {
  switch (AJunction) {
    case fjOr:
      return GetResourceText(sOr);
    case fjNotAnd:
      return GetResourceText(sNotAnd);
    case fjNotOr:
      return GetResourceText(sNotOr);
    default:
      return GetResourceText(sAnd);
  }
}

std::string TmzCustomFilterControl::GroupCaption(const TmzGroupViewInfo& AGroup) const {
  return GetResourceText(AGroup.IsRoot() ? sRootCaption : sGroupCaption);
}

std::string TmzCustomFilterControl::ButtonText(const TmzCustomRowViewInfo& ARow) const {
  return ARow.IsRoot() ? GetResourceText(sFilter) : "...";
}

std::string TmzCustomFilterControl::ItemText(const TmzConditionViewInfo& ACondition) const {
  // The text is empty without a source or an item, and RowsComplete takes an empty caption as the
  // sign of an unfinished condition.
  return FSource && ACondition.ItemIndex >= 0 ? FSource->SourceItemCaption(ACondition.ItemIndex) : std::string();
}

std::string TmzCustomFilterControl::OperatorText(const TmzConditionViewInfo& ACondition) const {
  return mzFilterDialogOperatorCaption(ACondition.Operator);
}

std::string TmzCustomFilterControl::ValueText(const TmzValueInfo& AValue) const {
  // FNullString is for display alone; WriteCondition chooses its own text for a null value.
  return AValue.Value.IsNull() ? FNullString : AValue.ValueText;
}

std::string TmzCustomFilterControl::ValueSeparator(const TmzConditionViewInfo& ACondition) const {
  if (mzIsBetweenOperator(ACondition.Operator)) return GetResourceText(sBetweenSeparator);
  if (mzIsInListOperator(ACondition.Operator)) return ", ";
  return {};
}

std::string TmzCustomFilterControl::AddConditionCaption() const { return GetResourceText(sAddCondition); }

// --- Building rows from criteria ---------------------------------------------------------------

void TmzCustomFilterControl::LoadRowsFromCriteria() {
  if (!FSource) throw EmzFilterControlError(GetResourceText(sCantBuild));
  // Built aside first: a criterion the source does not know leaves the rows as they were.
  auto root = std::make_unique<TmzGroupViewInfo>(nullptr, FCriteria->Root()->Junction());
  BuildRows(*root, *FCriteria->Root());
  // The open editor belongs to a condition of the old tree, which the swap below frees, so it is
  // closed first and its text is discarded.
  CloseValueEditor(false, false);
  UpdateLocked(*this, [&] {
    // The old rows are freed here. The focus is pointed at the new root before the list is
    // rebuilt, and RebuildRowList drops the hot row if it is no longer found.
    FRoot = std::move(root);
    FFocusedRow = FRoot.get();
    FFocusedPart = fcpButton;
    FFocusedValueIndex = 0;
    FTopRow = FLeftOffset = 0;
    RebuildRowList();
  });
}

// Copies the criteria tree into rows, going down into each nested list. BuildCondition can throw
// halfway, so callers pass a root that is not yet in use and take it over only when the whole tree
// is built.
void TmzCustomFilterControl::BuildRows(TmzGroupViewInfo& AGroup, const TmzFilterCriteriaItemList& AList) const {
  for (int i = 0; i < AList.Count(); ++i) {
    const TmzCustomFilterCriteriaItem* entry = AList.Items(i);
    if (entry->IsList()) {
      const auto* list = static_cast<const TmzFilterCriteriaItemList*>(entry);
      auto* group = AGroup.Add(std::make_unique<TmzGroupViewInfo>(&AGroup, list->Junction()));
      BuildRows(*group, *list);
    } else {
      auto* condition = AGroup.Add(std::make_unique<TmzConditionViewInfo>(&AGroup));
      BuildCondition(*condition, *static_cast<const TmzFilterCriteriaItem*>(entry));
    }
  }
}

void TmzCustomFilterControl::BuildCondition(TmzConditionViewInfo& ACondition,
                                            const TmzFilterCriteriaItem& ACriterion) const {
  const int item = FSource ? mzFilterSourceItemIndex(*FSource, ACriterion.Subject()) : -1;
  // A subject the source does not list cannot be shown as a row, so the whole build fails instead
  // of leaving a condition out.
  if (item < 0) throw EmzFilterControlError(GetResourceText(sCantBuild));
  InitCondition(ACondition, item);
  ACondition.Operator = mzFilterDialogOperatorFromCriteria(ACriterion.OperatorCode(), ACriterion.Value().IsNull());
  ACondition.Values.clear();
  if (!mzFilterDialogOperatorHasValues(ACondition.Operator)) return;
  const TVariant& value = ACriterion.Value();
  if ((mzIsBetweenOperator(ACondition.Operator) || mzIsInListOperator(ACondition.Operator)) && value.IsArray()) {
    // Each element with the next ";"-separated piece of the display value.
    const std::string& display = ACriterion.DisplayValue();
    // The display text is split in step with the elements. For 1 and 5 with "1; 5", the first
    // piece ends at 1 and gives "1"; the second starts at 2, runs to the end and gives " 5",
    // trimmed to "5". When the text has fewer pieces than there are elements, the remaining ones
    // get an empty text.
    size_t start = 0;
    for (const TVariant& element : value.Elements()) {
      const size_t end = std::min(display.find(';', start), display.size());
      std::string text = start <= display.size() ? display.substr(start, end - start) : std::string();
      const auto first = text.find_first_not_of(' ');
      text =
          first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
      ACondition.Values.push_back({element, text, {}});
      start = end + 1;
    }
    if (mzIsBetweenOperator(ACondition.Operator)) ACondition.SetOperator(ACondition.Operator);
  } else {
    ACondition.Values.push_back({value, ACriterion.DisplayValue(), {}});
  }
}

void TmzCustomFilterControl::InitCondition(TmzConditionViewInfo& ACondition, int AItemIndex) const {
  // Sets what depends on the item: helper, properties, value type and supported operators.
  // Operator and values are left alone, so callers must bring them in line afterwards.
  ACondition.ItemIndex = AItemIndex;
  TmzCustomEditProperties* itemProperties = FSource ? FSource->SourceItemProperties(AItemIndex) : nullptr;
  ACondition.Helper = itemProperties ? FilterEditsController().FindHelper(*itemProperties) : nullptr;
  // With the text helper as fallback, Helper is set for items without properties and for kinds of
  // editor that have no helper of their own.
  if (!ACondition.Helper) ACondition.Helper = TmzFilterTextEditHelper::Instance();
  // The condition gets a properties object of its own, and the item's properties serve as the
  // pattern for it. Without item properties the new object is prepared from itself.
  ACondition.Properties = ACondition.Helper->FilterEditClass()->Create(nullptr);
  if (itemProperties)
    ACondition.Helper->PrepareFilterProperties(*ACondition.Properties, *itemProperties, true);
  else
    ACondition.Helper->PrepareFilterProperties(*ACondition.Properties, *ACondition.Properties, true);
  ACondition.ValueType = FSource ? FSource->SourceItemValueType(AItemIndex) : nullptr;
  const TmzCustomEditProperties& basis = itemProperties ? *itemProperties : *ACondition.Properties;
  ACondition.SupportedOperators = ACondition.Helper->SupportedOperators(basis, ACondition.ValueType, true);
  // Criteria that cannot express LIKE must not be offered it, whatever the helper supports.
  if (!FCriteria->SupportedLike()) ACondition.SupportedOperators -= {fdoLike, fdoNotLike};
}

std::vector<int> TmzCustomFilterControl::FilterableItems() const {
  // The result holds source indices, not list positions. Items without properties count as
  // filterable. With sorting on, captions Name, Age, City at 0, 1, 2 give 1, 2, 0; equal captions
  // keep the source's order because the sort is stable.
  std::vector<int> items;
  if (!FSource) return items;
  for (int i = 0; i < FSource->SourceItemCount(); ++i) {
    const TmzCustomEditProperties* properties = FSource->SourceItemProperties(i);
    if (!properties || properties->SupportedOperations().Contains(esoSupportsFiltering)) items.push_back(i);
  }
  if (FSortItems)
    std::stable_sort(items.begin(), items.end(),
                     [&](int A, int B) { return FSource->SourceItemCaption(A) < FSource->SourceItemCaption(B); });
  return items;
}

int TmzCustomFilterControl::FirstNewItem() const {
  // With sorting on, a new condition starts with the item that heads the item list, otherwise with
  // source item 0.
  if (FSortItems) {
    const std::vector<int> items = FilterableItems();
    if (!items.empty()) return items.front();
  }
  return 0;
}

// --- Writing rows into criteria ----------------------------------------------------------------

bool TmzCustomFilterControl::RowsComplete(const TmzGroupViewInfo& AGroup) const {
  // Goes down into nested groups and stops at the first unfinished condition. A group without rows
  // counts as complete.
  for (int i = 0; i < AGroup.RowCount(); ++i) {
    const TmzCustomRowViewInfo* row = AGroup.Rows(i);
    if (row->IsGroup()) {
      if (!RowsComplete(*static_cast<const TmzGroupViewInfo*>(row))) return false;
    } else {
      const auto* condition = static_cast<const TmzConditionViewInfo*>(row);
      // Values are not looked at: a missing one is written as null and does not hold up the
      // filter.
      if (ItemText(*condition).empty() || condition->Operator == fdoNone) return false;
    }
  }
  return true;
}

void TmzCustomFilterControl::WriteRowsToCriteria() {
  // Committing first makes the value being typed part of what is written. One unfinished condition
  // then stops the writing as a whole, so the criteria keep their previous content instead of
  // taking half a tree.
  CloseValueEditor(true);
  if (!RowsComplete(*FRoot)) return;
  // The criteria are emptied and refilled inside one update of their own, so the empty state in
  // between is not reported as a change.
  UpdateLocked(
      *FCriteria,
      [&] {
        FCriteria->Root()->Clear();
        WriteGroup(*FRoot, *FCriteria->Root());
      },
      &TmzFilterCriteria::BeginUpdating, &TmzFilterCriteria::EndUpdating);
}

void TmzCustomFilterControl::WriteGroup(const TmzGroupViewInfo& AGroup, TmzFilterCriteriaItemList& AList) {
  // The list's own junction is set here, which matters for the root: its list already exists,
  // while nested lists get theirs when they are added.
  AList.SetJunction(AGroup.Junction);
  for (int i = 0; i < AGroup.RowCount(); ++i) {
    const TmzCustomRowViewInfo* row = AGroup.Rows(i);
    if (row->IsGroup()) {
      const auto* group = static_cast<const TmzGroupViewInfo*>(row);
      WriteGroup(*group, *AList.AddCriteriaList(group->Junction));
    } else {
      WriteCondition(*static_cast<const TmzConditionViewInfo*>(row), AList);
    }
  }
}

void TmzCustomFilterControl::WriteCondition(const TmzConditionViewInfo& ACondition,
                                            TmzFilterCriteriaItemList& AList) {
  const auto code = mzFilterDialogOperatorToCriteria(ACondition.Operator);
  // An operator without a counterpart in the criteria, such as none chosen, writes nothing.
  if (!code) return;
  const bool equality = ACondition.Operator == fdoEqual || ACondition.Operator == fdoNotEqual;
  // A null value reads as "blank" when it is compared for equality; with other operators its text
  // is empty.
  auto displayText = [&](const TmzValueInfo& AValue) {
    if (!AValue.Value.IsNull()) return AValue.ValueText;
    return equality ? GetResourceText(sBlank) : std::string();
  };
  TObject* subject = FSource->SourceItemSubject(ACondition.ItemIndex);
  const TmzValueInfo empty;
  const TmzValueInfo& first = ACondition.Values.empty() ? empty : ACondition.Values.front();
  switch (ACondition.Operator) {
    case fdoBlanks:
    case fdoNonBlanks:
      AList.AddCriterion(subject, *code, TVariant::Null(), GetResourceText(sBlank));
      return;
    case fdoBetween:
    case fdoNotBetween: {
      // The bounds are ordered in copies: 9 and 3 are written as the array 3, 9 with the text
      // "3;9", which BuildCondition takes apart again. A missing second value is written as an
      // empty one.
      TmzValueInfo low = first, high = ACondition.ValueCount() > 1 ? ACondition.Values[1] : empty;
      if (CompareVariants(low.Value, high.Value) > 0) std::swap(low, high);
      AList.AddCriterion(subject, *code, TVariant::VarArrayOf({low.Value, high.Value}),
                         displayText(low) + ";" + displayText(high));
      return;
    }
    case fdoInList:
    case fdoNotInList: {
      std::vector<TVariant> values;
      std::string text;
      for (size_t i = 0; i < ACondition.Values.size(); ++i) {
        values.push_back(ACondition.Values[i].Value);
        // A null element adds an empty piece, as in "a;;c". That keeps later texts at the right
        // position when BuildCondition pairs pieces and elements.
        text += (i ? ";" : "") + displayText(ACondition.Values[i]);
      }
      AList.AddCriterion(subject, *code, TVariant::VarArrayOf(std::move(values)), text);
      return;
    }
    default:
      AList.AddCriterion(subject, *code, first.Value, displayText(first));
  }
}

// --- Apply, files, clear -----------------------------------------------------------------------

void TmzCustomFilterControl::ApplyFilter() {
  // Writes the rows into FCriteria, passes them to the source and calls the event, then reads the
  // source's criteria back, so that the rows show the filter as the source now holds it.
  TmzFilterCriteria* sourceCriteria = FSource ? FSource->SourceCriteria() : nullptr;
  if (!sourceCriteria) return;
  // The event handler may free this control or unlink its source. Both are therefore tested before
  // any member is used again, in the error path as well.
  const TDestructionGuard guard(this);
  try {
    WriteRowsToCriteria();
    if (sourceCriteria != FCriteria.get()) sourceCriteria->AssignCriteria(*FCriteria);
    CallEvent(OnApplyFilter, this);
  } catch (...) {
    // After a failure the rows return to what the source holds, and the exception still reaches
    // the caller.
    if (guard.Alive() && FSource) {
      FCriteria->Assign(*FSource->SourceCriteria());
      LoadRowsFromCriteria();
    }
    throw;
  }
  if (!guard.Alive() || !FSource) return;
  FCriteria->Assign(*FSource->SourceCriteria());
  LoadRowsFromCriteria();
}

void TmzCustomFilterControl::LoadFilterFile(const std::string& AFileName) {
  if (!FSource) throw EmzFilterControlError(GetResourceText(sCantBuild));
  // The file is copied into memory within its own block, so it is closed again before parsing
  // begins.
  TMemoryStream data;
  {
    TFileStream file(AFileName, TFileMode::fmOpenRead);
    data.CopyFrom(file, 0);
  }
  data.SetPosition(0);
  // Read and built aside: a file that fails anywhere leaves the control as it was.
  TmzFilterControlCriteria read(this);
  read.ReadCriteriaData(data);
  auto root = std::make_unique<TmzGroupViewInfo>(nullptr, read.Root()->Junction());
  // This tree is thrown away. It is built to make an unknown subject throw while FCriteria is
  // still untouched; LoadRowsFromCriteria builds the rows again from the accepted criteria.
  BuildRows(*root, *read.Root());
  CloseValueEditor(false, false);
  FCriteria->AssignCriteria(read);
  LoadRowsFromCriteria();
}

void TmzCustomFilterControl::SaveFilterFile(const std::string& AFileName) {
  WriteRowsToCriteria();
  // The data is written to memory first. Creating the file empties an existing one, so a failure
  // while the criteria are being written must come before that.
  TMemoryStream data;
  FCriteria->WriteCriteriaData(data);
  TFileStream file(AFileName, TFileMode::fmCreate);
  file.WriteBuffer(data.Memory(), data.Bytes().size());
}

void TmzCustomFilterControl::Clear() {
  // The edited condition is about to be freed, so the editor goes first, without a commit.
  CloseValueEditor(false, false);
  UpdateLocked(*this, [&] {
    // The root object is emptied and not replaced, so pointers to it stay valid. A focus on one of
    // the removed rows is moved to the root by RebuildRowList.
    FRoot->Clear();
    FRoot->Junction = fjAnd;
    FCriteria->ClearCriteria();
    FCriteria->Root()->SetJunction(fjAnd);
    FTopRow = FLeftOffset = 0;
    RebuildRowList();
  });
}

// --- Editing -------------------------------------------------------------------------------------

TmzConditionViewInfo* TmzCustomFilterControl::AddCondition(TmzGroupViewInfo* AGroup) {
  if (!AGroup || !FSource) return nullptr;
  auto* condition = AGroup->Add(std::make_unique<TmzConditionViewInfo>(AGroup));
  InitCondition(*condition, FirstNewItem());
  // LIKE is preferred for a new condition. Without it the loop takes the first supported operator
  // in enumeration order, and fdoNone remains if there is none, which leaves the condition
  // unfinished for RowsComplete.
  condition->Operator = condition->SupportedOperators.Contains(fdoLike) ? fdoLike : fdoNone;
  if (condition->Operator == fdoNone)
    for (int i = fdoEqual; i < mzFilterDialogOperatorCount; ++i)
      if (condition->SupportedOperators.Contains(TmzFilterDialogOperator(i))) {
        condition->Operator = TmzFilterDialogOperator(i);
        break;
      }
  condition->ResetValues();
  RebuildRowList();
  Changed();
  return condition;
}

TmzGroupViewInfo* TmzCustomFilterControl::AddGroup(TmzGroupViewInfo* AGroup) {
  if (!AGroup || !FSource) return nullptr;
  TmzGroupViewInfo* group = nullptr;
  // A new group starts with one condition, so it is not empty; RemoveRow likewise removes groups
  // that would become empty. The lock joins the two additions into one layout.
  UpdateLocked(*this, [&] {
    group = AGroup->Add(std::make_unique<TmzGroupViewInfo>(AGroup, fjAnd));
    AddCondition(group);
  });
  return group;
}

void TmzCustomFilterControl::RemoveRow(TmzCustomRowViewInfo* ARow) {
  if (!ARow) return;
  // The root cannot be removed, so removing it means clearing the filter.
  if (ARow->IsRoot()) {
    Clear();
    return;
  }
  // A row's contents follow it in the list, so a larger index covers a condition inside the group
  // to be removed. It also covers conditions further down, whose editor would otherwise stay at
  // the old place while they move up.
  if (FEditCondition && (FEditCondition == ARow || IndexOfRow(FEditCondition) > IndexOfRow(ARow)))
    CloseValueEditor(false, false);
  // Groups below the root that would be left empty go with the row.
  TmzCustomRowViewInfo* target = ARow;
  while (!target->Parent()->IsRoot() && target->Parent()->RowCount() == 1) target = target->Parent();
  // If A is the sole row of G2 and G2 the sole row of G1 below the root, the target is now G1 and
  // the three go together.
  const int index = IndexOfRow(target);
  // The row before the target is looked up while the list is still valid. It exists because the
  // root is at index 0, and it survives because what is removed with the target comes after it.
  TmzCustomRowViewInfo* previous = Rows(index - 1);
  target->Parent()->Remove(target);
  FFocusedRow = previous;
  FFocusedPart = fcpButton;
  RebuildRowList();
  Changed();
  MakeFocusedPartVisible();
}

void TmzCustomFilterControl::SetGroupJunction(TmzGroupViewInfo* AGroup, TmzFilterJunction AValue) {
  if (!AGroup || AGroup->Junction == AValue) return;
  AGroup->Junction = AValue;
  Changed();
}

void TmzCustomFilterControl::SetConditionItem(TmzConditionViewInfo* ACondition, int AItemIndex) {
  if (!ACondition || !FSource || AItemIndex < 0 || AItemIndex >= FSource->SourceItemCount()) return;
  if (ACondition == FEditCondition) CloseValueEditor(false, false);
  InitCondition(*ACondition, AItemIndex);
  // The operator is kept if the new item supports it; otherwise the first supported one in
  // enumeration order replaces it.
  if (!ACondition->SupportedOperators.Contains(ACondition->Operator)) {
    ACondition->Operator = fdoNone;
    for (int i = fdoEqual; i < mzFilterDialogOperatorCount && ACondition->Operator == fdoNone; ++i)
      if (ACondition->SupportedOperators.Contains(TmzFilterDialogOperator(i)))
        ACondition->Operator = TmzFilterDialogOperator(i);
  }
  // For text items LIKE replaces even an operator that could have been kept.
  if (ACondition->SupportedOperators.Contains(fdoLike) && ACondition->ValueType &&
      ACondition->ValueType->IsTextType())
    ACondition->Operator = fdoLike;
  ACondition->ResetValues();
  Changed();
}

void TmzCustomFilterControl::SetConditionOperator(TmzConditionViewInfo* ACondition,
                                                  TmzFilterDialogOperator AValue) {
  if (!ACondition) return;
  if (ACondition == FEditCondition) CloseValueEditor(false, false);
  ACondition->SetOperator(AValue);
  Changed();
}

void TmzCustomFilterControl::AddValue(TmzConditionViewInfo* ACondition) {
  // Only the list operators take a free number of values. The new one receives the focus, and
  // moving the focus there also commits an editor that is open on another value.
  if (!ACondition || !mzIsInListOperator(ACondition->Operator)) return;
  ACondition->Values.push_back({});
  SetFocusedPart(ACondition, fcpValue, ACondition->ValueCount() - 1);
  Changed();
}

void TmzCustomFilterControl::RemoveValue(TmzConditionViewInfo* ACondition, int AIndex) {
  // A list keeps at least one value, so the last one cannot be removed.
  if (!ACondition || !mzIsInListOperator(ACondition->Operator) || ACondition->ValueCount() <= 1 || AIndex < 0 ||
      AIndex >= ACondition->ValueCount())
    return;
  if (ACondition == FEditCondition) CloseValueEditor(false, false);
  ACondition->Values.erase(ACondition->Values.begin() + AIndex);
  // With three values and the focus on index 2, removing one leaves two, and the focus moves to
  // index 1. Without this it could point past the end.
  if (FFocusedRow == ACondition && FFocusedPart == fcpValue)
    FFocusedValueIndex = std::min(FFocusedValueIndex, ACondition->ValueCount() - 1);
  Changed();
}

void TmzCustomFilterControl::CheckFilterValue(const TmzConditionViewInfo& ACondition, TVariant& AValue) const {
  bool valid = true;
  try {
    if (ACondition.ValueType) {
      // Cleared text means no value for numbers, dates and the like, and null is accepted below.
      // For text types an empty string remains a value. The caller's variable is changed, so the
      // null is also what gets stored.
      if (AValue.IsString() && AValue.AsString().empty() && !ACondition.ValueType->IsTextType())
        AValue = TVariant::Null();
      // LIKE compares with a pattern, which need not be a value of the item's type, so the helper
      // is not asked.
      if (!AValue.IsNull() && !mzIsLikeOperator(ACondition.Operator))
        valid = ACondition.Helper->AcceptsFilterValue(ACondition.ValueType, AValue);
    }
  } catch (const Exception&) {
    // A conversion error counts as a refused value, so the user gets one and the same message for
    // both.
    valid = false;
  }
  if (!valid) throw EmzFilterControlError(GetResourceText(sInvalidValue));
}

// --- Focus and navigation ------------------------------------------------------------------------

std::vector<std::pair<TmzFilterControlPart, int>> TmzCustomFilterControl::RowParts(
    const TmzCustomRowViewInfo& ARow) const {
  // The parts are listed in the order in which the arrow keys and Tab visit them: a list condition
  // with two values gives button, item, operator, value 0, value 1, add-value. Parts other than
  // values carry index 0, and searches in this list must use 0 for them too.
  std::vector<std::pair<TmzFilterControlPart, int>> parts{{fcpButton, 0}};
  if (ARow.IsGroup()) {
    parts.emplace_back(fcpBoolOperator, 0);
    return parts;
  }
  const auto& condition = static_cast<const TmzConditionViewInfo&>(ARow);
  parts.emplace_back(fcpItem, 0);
  parts.emplace_back(fcpCondition, 0);
  for (int i = 0; i < condition.ValueCount(); ++i) parts.emplace_back(fcpValue, i);
  if (mzIsInListOperator(condition.Operator)) parts.emplace_back(fcpAddValue, 0);
  return parts;
}

void TmzCustomFilterControl::SetFocusedPart(TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart,
                                            int AValueIndex) {
  // No row means the add-condition button, whatever part was asked for.
  if (!ARow) APart = fcpAddCondition;
  if (FFocusedRow == ARow && FFocusedPart == APart && FFocusedValueIndex == AValueIndex) {
    MakeFocusedPartVisible();
    return;
  }
  // The editor stays open only if the focus goes to the very value it edits; any other move
  // commits it first.
  if (FValueEdit && !(ARow == FEditCondition && APart == fcpValue && AValueIndex == FEditValueIndex))
    CloseValueEditor(true);
  FFocusedRow = ARow;
  FFocusedPart = APart;
  FFocusedValueIndex = AValueIndex;
  Changed();
  MakeFocusedPartVisible();
}

void TmzCustomFilterControl::MoveFocusInRow(bool AForward) {
  if (!FFocusedRow) return;
  const auto parts = RowParts(*FFocusedRow);
  const auto current = std::find(parts.begin(), parts.end(),
                                 std::pair(FFocusedPart, FFocusedPart == fcpValue ? FFocusedValueIndex : 0));
  if (current == parts.end()) return;
  // Movement stops at both ends of the row; going on to the next row is left to Tab.
  if (AForward && current + 1 != parts.end())
    SetFocusedPart(FFocusedRow, (current + 1)->first, (current + 1)->second);
  if (!AForward && current != parts.begin())
    SetFocusedPart(FFocusedRow, (current - 1)->first, (current - 1)->second);
}

void TmzCustomFilterControl::MoveFocusToRow(bool AForward) {
  // The add-condition button counts as the position after the last row: with five rows it is 5, so
  // Up leads to row 4.
  const int index = FFocusedRow ? IndexOfRow(FFocusedRow) : RowCount();
  const int next = index + (AForward ? 1 : -1);
  if (next < 0) return;
  if (next >= RowCount()) {
    if (AForward) SetFocusedPart(nullptr, fcpAddCondition);
    return;
  }
  TmzCustomRowViewInfo* row = Rows(next);
  // The same kind of part where the row has one (the nearest value), else its button.
  TmzFilterControlPart part = fcpButton;
  int value = 0;
  // From value 2 to a condition with two values, the smaller of 2 and 1 selects value 1. Without
  // values the limit is -1, which matches no part, so the button is taken.
  const int values = row->IsGroup() ? 0 : static_cast<TmzConditionViewInfo*>(row)->ValueCount();
  for (const auto& [p, v] : RowParts(*row))
    if (p == FFocusedPart && (p != fcpValue || v == std::min(FFocusedValueIndex, values - 1))) {
      part = p;
      value = v;
      break;
    }
  SetFocusedPart(row, part, value);
}

void TmzCustomFilterControl::MoveFocusByTab(bool AForward) {
  if (!FFocusedRow) {
    // From the add-condition button: back to the last row's last part, or on to the first row.
    TmzCustomRowViewInfo* row = AForward ? Rows(0) : Rows(RowCount() - 1);
    if (!row) return;
    const auto parts = RowParts(*row);
    const auto& part = AForward ? parts.front() : parts.back();
    SetFocusedPart(row, part.first, part.second);
    return;
  }
  const auto parts = RowParts(*FFocusedRow);
  const auto current = std::find(parts.begin(), parts.end(),
                                 std::pair(FFocusedPart, FFocusedPart == fcpValue ? FFocusedValueIndex : 0));
  if (AForward && current != parts.end() && current + 1 != parts.end()) {
    SetFocusedPart(FFocusedRow, (current + 1)->first, (current + 1)->second);
  } else if (!AForward && current != parts.end() && current != parts.begin()) {
    SetFocusedPart(FFocusedRow, (current - 1)->first, (current - 1)->second);
  } else {
    // At the end of a row the focus enters the next row at its first part, or the previous row at
    // its last. Past the last row comes the add-condition button; before the first row the focus
    // stays where it is.
    const int next = IndexOfRow(FFocusedRow) + (AForward ? 1 : -1);
    if (next >= RowCount()) {
      SetFocusedPart(nullptr, fcpAddCondition);
    } else if (next >= 0) {
      TmzCustomRowViewInfo* row = Rows(next);
      const auto rowParts = RowParts(*row);
      const auto& part = AForward ? rowParts.front() : rowParts.back();
      SetFocusedPart(row, part.first, part.second);
    }
  }
}

void TmzCustomFilterControl::MakeFocusedPartVisible() {
  if (FUpdateCount > 0 || !FViewInfo || FViewInfo->RowHeight() <= 0) return;
  const TRect client = GetClientBounds();
  const int visible = std::max(1, FViewInfo->VisibleRowCount());
  const int index = FFocusedRow ? IndexOfRow(FFocusedRow) : RowCount();
  int top = FTopRow;
  // Scrolls no further than needed: with four visible rows from 0, focusing row 6 gives top 6 - 4
  // + 1 = 3, which shows rows 3 to 6.
  if (index < top) top = index;
  if (index >= top + visible) top = index - visible + 1;
  if (top != FTopRow) SetTopRow(top);
  // The rectangle is read after the vertical scroll, because SetTopRow may have calculated the
  // layout anew.
  const TRect rect = FViewInfo->PartRect(FFocusedRow, FFocusedPart, FFocusedValueIndex);
  if (rect.IsEmpty()) return;
  int left = FLeftOffset;
  // Two pixels are kept free on either side. The left edge is checked last and so wins for a part
  // wider than the client: from 10 to 320 in a client of 0 to 300, the offset first becomes 22 and
  // is then taken back to 8, which puts the part's left edge at 2.
  if (rect.Right + 2 > client.Right) left += rect.Right + 2 - client.Right;
  if (rect.Left - 2 - (left - FLeftOffset) < client.Left)
    left -= client.Left - (rect.Left - 2 - (left - FLeftOffset));
  SetLeftOffset(left);
}

TmzConditionViewInfo* TmzCustomFilterControl::FocusedCondition() const {
  return FFocusedRow && !FFocusedRow->IsGroup() ? static_cast<TmzConditionViewInfo*>(FFocusedRow) : nullptr;
}

// The value editor, the choice box and the open menu count as the control's own focus, so hot
// tracking goes on while one of them is in use.
bool TmzCustomFilterControl::HasFocusOfOurs() const {
  return Focused() || (FValueEdit && FValueEdit->HasFocus()) || (FChoiceBox && FChoiceBox->HasFocus()) ||
         FRowMenu->Showing();
}

bool TmzCustomFilterControl::HotTrackingActive() const {
  return FViewInfo->Enabled() && (FHotTrackOnUnfocused || HasFocusOfOurs());
}

void TmzCustomFilterControl::FocusChanged() {
  TmzControl::FocusChanged();
  Changed();
}

// --- Activation ----------------------------------------------------------------------------------

bool TmzCustomFilterControl::AnythingActive() const {
  return FRowMenu->Showing() || ChoiceBoxActive() || FValueEdit != nullptr;
}

void TmzCustomFilterControl::ActivateFocusedPart() {
  if (!IsLinked()) return;
  switch (FFocusedPart) {
    case fcpButton:
      if (FFocusedRow) ShowRowMenu(*FFocusedRow);
      break;
    case fcpBoolOperator:
      if (FFocusedRow && FFocusedRow->IsGroup()) ShowJunctionList(*static_cast<TmzGroupViewInfo*>(FFocusedRow));
      break;
    case fcpItem:
      if (TmzConditionViewInfo* condition = FocusedCondition()) ShowItemList(*condition);
      break;
    case fcpCondition:
      if (TmzConditionViewInfo* condition = FocusedCondition()) ShowOperatorList(*condition);
      break;
    case fcpValue:
      if (TmzConditionViewInfo* condition = FocusedCondition()) ShowValueEditor(*condition, FFocusedValueIndex);
      break;
    case fcpAddCondition: {
      // The new condition joins the group of the last row, so it appears right above the button.
      // With nothing but the root in the list, it goes into the root.
      TmzGroupViewInfo* group = RowCount() > 1 ? Rows(RowCount() - 1)->Parent() : FRoot.get();
      if (!group) group = FRoot.get();
      if (TmzConditionViewInfo* condition = AddCondition(group)) SetFocusedPart(condition, fcpItem);
      break;
    }
    case fcpAddValue:
      if (TmzConditionViewInfo* condition = FocusedCondition()) AddValue(condition);
      break;
    default:
      break;
  }
}

void TmzCustomFilterControl::ShowRowMenu(TmzCustomRowViewInfo& ARow) {
  // The items are made anew each time because their actions hold pointers to the present rows.
  // Deleting an item takes it out of the menu, which is what ends the loop.
  TMenuItem* items = FRowMenu->Items();
  while (items->Count() > 0) delete items->Items(0);
  TmzCustomRowViewInfo* row = &ARow;
  auto add = [&](const std::string& ACaption, std::function<void()> AAction) {
    auto* item = TComponent::Create<TMenuItem>(FRowMenu);
    item->SetCaption(ACaption);
    if (AAction) item->OnClick = [AAction](TObject*) { AAction(); };
    items->Add(item);
  };
  // On a condition the add commands work on the group that contains it.
  TmzGroupViewInfo* group = row->IsGroup() ? static_cast<TmzGroupViewInfo*>(row) : row->Parent();
  add(GetResourceText(sMenuAddCondition), [this, group] {
    if (TmzConditionViewInfo* condition = AddCondition(group)) SetFocusedPart(condition, fcpItem);
  });
  add(GetResourceText(sMenuAddGroup), [this, group] {
    if (TmzGroupViewInfo* added = AddGroup(group)) SetFocusedPart(added->Rows(0), fcpItem);
  });
  if (!row->IsRoot()) {
    add("-", nullptr);
    add(GetResourceText(sMenuRemoveRow), [this, row] { RemoveRow(row); });
  } else if (FRoot->RowCount() > 0) {
    add("-", nullptr);
    add(GetResourceText(sMenuClearAll), [this] { Clear(); });
  }
  const TPoint p = ClientToScreen({ARow.ButtonRect.Left, ARow.ButtonRect.Bottom});
  FRowMenu->Popup(p.X, p.Y);
}

bool TmzCustomFilterControl::ChoiceBoxActive() const { return FChoiceBox && FChoiceBox->Visible(); }

void TmzCustomFilterControl::ShowChoiceBox(const TRect& APartRect, const std::vector<std::string>& ATexts,
                                           int ASelected, std::function<void(int)> AChoose, const TFont& AFont) {
  if (ATexts.empty()) return;
  // Must come before FChoose is set, because closing an earlier list clears the callback.
  HideChoiceBox();
  FChoiceTexts = ATexts;
  FChoose = std::move(AChoose);
  auto& properties = static_cast<TmzComboBoxProperties&>(FChoiceBox->Properties());
  UpdateLocked(properties, [&] {
    TStringList items;
    for (const std::string& text : ATexts) items.Add(text);
    properties.SetItems(items);
    properties.SetDropDownListStyle(lsFixedList);
    properties.SetDropDownRows(std::min<int>(12, int(ATexts.size())));
    properties.SetImmediateDropDown(true);
    properties.Buttons().Clear();  // the list drops down at once: no button
    properties.OnClosePopup = [this](TObject*, int AReason) { ChoiceBoxClosed(AReason); };
  });
  FChoiceBox->Font().Assign(AFont);
  // The canvas takes the font before measuring, so the box becomes wide enough for the longest
  // text as the list shows it.
  ActiveCanvas().Font().Assign(AFont);
  int width = APartRect.Width();
  for (const std::string& text : ATexts) width = std::max(width, ActiveCanvas().MeasureTextWidth(text));
  const int h = FViewInfo->RowHeight();
  // Centres the box on the part: a part at 40 with height 16 and a row height of 20 give 40 + 8 -
  // 10 = 38.
  const int top = APartRect.Top + APartRect.Height() / 2 - h / 2;
  FChoiceBox->SetParent(this);
  FChoiceBox->SetBounds(APartRect.Left - 2, top, width + 8, h);
  // The current entry is set with change events off, so that it is not taken for a choice made by
  // the user.
  FChoiceBox->ChangeEventsLocked(
      [&] { FChoiceBox->SetEditValue(ASelected >= 0 ? TVariant(ATexts[size_t(ASelected)]) : TVariant::Null()); });
  FChoiceBox->SetVisible(true);
  FChoiceBox->SetFocus();
  FChoiceBox->DropDown();
}

void TmzCustomFilterControl::HideChoiceBox() {
  if (!ChoiceBoxActive()) return;
  // The focus is asked for before hiding, since a hidden box no longer has it. It returns to the
  // control only if the box had it, so a user who moved elsewhere is not pulled back.
  const bool hadFocus = FChoiceBox->HasFocus();
  FChoiceBox->SetVisible(false);
  FChoose = nullptr;
  if (hadFocus && CanFocus() && !IsDestroying()) SetFocus();
  Invalidate();
}

void TmzCustomFilterControl::ChoiceBoxClosed(int AReason) {
  if (!ChoiceBoxActive()) return;
  // Only a choice (Enter, a click on an entry) applies; Escape closes the list and leaves the box.
  if (AReason == crCancel) return;
  const std::string chosen = VarToStr(FChoiceBox->EditValue());
  const auto it = std::find(FChoiceTexts.begin(), FChoiceTexts.end(), chosen);
  // The callback is moved out before HideChoiceBox clears it, and it runs after the box is gone,
  // so it is free to move the focus or change rows. A reason other than crEnter hides the box and
  // applies nothing.
  std::function<void(int)> choose = std::move(FChoose);
  HideChoiceBox();
  if (AReason == crEnter && it != FChoiceTexts.end() && choose) choose(int(it - FChoiceTexts.begin()));
}

void TmzCustomFilterControl::ChoiceBoxKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const bool dropped = FChoiceBox->DroppedDown();
  switch (AKey) {
    case VK_SPACE:  // as Enter
    case VK_RETURN:
      // Zero marks the key as handled. The same key opens a closed list and accepts the entry of
      // an open one.
      AKey = 0;
      if (dropped)
        FChoiceBox->CloseUp(true);
      else
        FChoiceBox->DropDown();
      break;
    case VK_ESCAPE:
    case VK_TAB:
      // While the list is down these keys are left to the combo box. Pressed again with the list
      // closed, they hide the box without a choice.
      if (dropped) return;
      AKey = 0;
      HideChoiceBox();
      break;
    default:
      (void)AShift;
      break;
  }
}

void TmzCustomFilterControl::ShowJunctionList(TmzGroupViewInfo& AGroup) {
  TmzGroupViewInfo* group = &AGroup;
  std::vector<std::string> texts;
  // The order must match the values of TmzFilterJunction, because the list index and the junction
  // are converted into each other by a cast.
  for (TmzFilterJunction junction : {fjAnd, fjOr, fjNotAnd, fjNotOr}) texts.push_back(JunctionText(junction));
  ShowChoiceBox(
      AGroup.JunctionRect, texts, int(AGroup.Junction),
      [this, group](int AIndex) { SetGroupJunction(group, TmzFilterJunction(AIndex)); }, FFontBoolOperator);
}

void TmzCustomFilterControl::ShowItemList(TmzConditionViewInfo& ACondition) {
  TmzConditionViewInfo* condition = &ACondition;
  // The list position is not the source index once items are left out or sorted, so the callback
  // keeps a copy of this table to translate it. An item missing from the table leaves nothing
  // selected.
  const std::vector<int> items = FilterableItems();
  std::vector<std::string> texts;
  int selected = -1;
  for (int i = 0; i < int(items.size()); ++i) {
    texts.push_back(FSource->SourceItemCaption(items[size_t(i)]));
    if (items[size_t(i)] == ACondition.ItemIndex) selected = i;
  }
  ShowChoiceBox(
      ACondition.ItemRect, texts, selected,
      [this, condition, items](int AIndex) {
        SetConditionItem(condition, items[size_t(AIndex)]);
        SetFocusedPart(condition, fcpCondition);
      },
      FFontItem);
}

void TmzCustomFilterControl::ShowOperatorList(TmzConditionViewInfo& ACondition) {
  TmzConditionViewInfo* condition = &ACondition;
  // Position i of the list stands for operators[i]; unsupported ones are skipped, so the position
  // differs from the enumeration value.
  std::vector<TmzFilterDialogOperator> operators;
  std::vector<std::string> texts;
  int selected = -1;
  for (int i = fdoEqual; i < mzFilterDialogOperatorCount; ++i)
    if (ACondition.SupportedOperators.Contains(TmzFilterDialogOperator(i))) {
      if (i == ACondition.Operator) selected = int(operators.size());
      operators.push_back(TmzFilterDialogOperator(i));
      texts.push_back(mzFilterDialogOperatorCaption(TmzFilterDialogOperator(i)));
    }
  ShowChoiceBox(
      ACondition.OperatorRect, texts, selected,
      [this, condition, operators](int AIndex) {
        SetConditionOperator(condition, operators[size_t(AIndex)]);
        // The focus goes on to the first value only if the chosen operator takes one, and
        // otherwise stays on the operator.
        if (condition->ValueCount() > 0) SetFocusedPart(condition, fcpValue, 0);
      },
      FFontCondition);
}

// --- Value editor --------------------------------------------------------------------------------

void TmzCustomFilterControl::ShowValueEditor(TmzConditionViewInfo& ACondition, int AValueIndex, char16_t AKey) {
  if (AValueIndex < 0 || AValueIndex >= ACondition.ValueCount() || !ACondition.Properties) return;
  // One value is edited at a time, so an editor still open is committed before its pointers are
  // overwritten.
  if (FValueEdit) CloseValueEditor(true);
  FEditCondition = &ACondition;
  FEditValueIndex = AValueIndex;
  FValueEdit = FEditList.EditorFor(*ACondition.Properties);
  TmzCustomEdit* edit = FValueEdit;
  edit->OnKeyDown = [this](TObject*, std::uint16_t& AKey, TShiftState AShift) {
    ValueEditorKeyDown(AKey, AShift);
  };
  edit->OnExit = [this](TObject*) {
    // CloseValueEditor itself takes the focus away by hiding the editor; the flag keeps that from
    // starting a second commit.
    if (FClosingEdit || !FValueEdit) return;
    // Leaving the editor commits; a refused value keeps it open (and says so).
    CloseValueEditor(true);
  };
  edit->SetParent(this);
  edit->SetColor(clWindow);
  edit->Font().Assign(FFontValue);
  TRect r = ACondition.Values[size_t(AValueIndex)].ValueRect;
  // An empty or short value would leave hardly any room to type, so the editor gets a minimum
  // width.
  r.Right = std::max(r.Right, r.Left + FViewInfo->MinValueWidth());
  const TRect row = ACondition.RowRect;
  edit->SetBounds(r.Left - 2, row.Top + 1, r.Width() + 4, row.Height() - 2);
  // Loading the stored value must not count as an edit, so change events are off meanwhile.
  edit->ChangeEventsLocked([&] {
    ACondition.Helper->WriteFilterValue(*edit, edit->Properties(), ACondition.Values[size_t(AValueIndex)].Value);
  });
  if (AKey)
    edit->StartEditingByKey(AKey, FEditData);
  else
    edit->StartEditing(FEditData);
  Invalidate();
}

bool TmzCustomFilterControl::CloseValueEditor(bool ACommit, bool ARaise) {
  // With nothing open, or when called again during closing, there is nothing to do and the answer
  // is success. False means that a value was refused without ARaise, and then the editor stays
  // open.
  if (!FValueEdit || FClosingEdit) return true;
  TmzCustomEdit* edit = FValueEdit;
  TmzConditionViewInfo* condition = FEditCondition;
  if (ACommit && condition && FEditValueIndex < condition->ValueCount()) {
    std::string text;
    TVariant value;
    try {
      edit->ValidateEdit(false);
      condition->Helper->ReadFilterValue(*edit, edit->Properties(), text, value);
      CheckFilterValue(*condition, value);
    } catch (const Exception&) {
      // MouseDown reads this flag and ignores a click after a refused value, so the click does not
      // lead away from the value to be corrected.
      FCommitFailed = true;
      if (ARaise) throw EmzFilterControlError(GetResourceText(sInvalidValue));
      return false;
    }
    condition->Values[size_t(FEditValueIndex)] = {value, text, {}};
  }
  FCommitFailed = false;
  FClosingEdit = true;
  const bool hadFocus = edit->HasFocus();
  // The handlers and pointers are cleared before the editor is hidden and the focus moves, so that
  // what follows finds no editor open. The editor is only detached here, not freed.
  edit->OnKeyDown = nullptr;
  edit->OnExit = nullptr;
  FValueEdit = nullptr;
  FEditCondition = nullptr;
  edit->SetVisible(false);
  edit->SetParent(nullptr);
  FClosingEdit = false;
  if (hadFocus && CanFocus() && !IsDestroying()) SetFocus();
  Changed();
  return true;
}

void TmzCustomFilterControl::ValueEditorKeyDown(std::uint16_t& AKey, TShiftState AShift) {
  // With its popup down the editor needs Enter, Escape and the arrows for itself.
  if (!FValueEdit || IsDroppedDown(FValueEdit)) return;
  const bool ctrl = AShift.Contains(ssCtrl);
  switch (AKey) {
    case VK_RETURN:
      AKey = 0;
      CloseValueEditor(true);
      break;
    case VK_ESCAPE:
      AKey = 0;
      CloseValueEditor(false);
      break;
    case VK_TAB:
      if (!FWantTabs || ctrl) return;
      AKey = 0;
      // The focus moves on only if the value was accepted.
      if (CloseValueEditor(true)) MoveFocusByTab(!AShift.Contains(ssShift));
      break;
    case VK_UP:
    case VK_DOWN: {
      const bool down = AKey == VK_DOWN;
      AKey = 0;
      if (CloseValueEditor(true)) MoveFocusToRow(down);
      break;
    }
    case VK_DELETE:
      if (!ctrl) return;
      AKey = 0;
      // The condition and index are copied first, because closing clears FEditCondition. The typed
      // text is dropped, as its value is about to be removed.
      if (TmzConditionViewInfo* condition = FEditCondition) {
        const int index = FEditValueIndex;
        CloseValueEditor(false);
        RemoveValue(condition, index);
      }
      break;
    default:
      break;
  }
}

// --- Input ---------------------------------------------------------------------------------------

TDialogCodes TmzCustomFilterControl::WantedKeys(TShiftState AShift) const {
  TDialogCodes codes{dcWantArrows, dcWantChars, dcWantAllKeys};
  // Tab is claimed only without Ctrl; with Ctrl it leads out of the control to the next one on the
  // form.
  if (FWantTabs && !AShift.Contains(ssCtrl)) codes.Include(dcWantTab);
  return codes;
}

void TmzCustomFilterControl::KeyDown(std::uint16_t& AKey, TShiftState AShift) {
  const TDestructionGuard guard(this);
  TmzControl::KeyDown(AKey, AShift);
  // The inherited call runs the user's key handler, which may free the control or set the key to
  // zero to say it is handled.
  if (!guard.Alive() || AKey == 0 || !IsLinked()) return;
  const bool ctrl = AShift.Contains(ssCtrl);
  const bool shift = AShift.Contains(ssShift);
  switch (AKey) {
    case VK_TAB:
      if (ctrl) {
        if (TCustomForm* form = GetParentForm(this)) form->SelectNext(!shift);
      } else if (FWantTabs) {
        MoveFocusByTab(!shift);
      }
      break;
    case VK_RIGHT:
    case VK_LEFT:
      MoveFocusInRow(AKey == VK_RIGHT);
      break;
    case VK_DOWN:
    case VK_UP:
      MoveFocusToRow(AKey == VK_DOWN);
      break;
    case VK_INSERT:
      if (FFocusedRow) {
        TmzGroupViewInfo* group =
            FFocusedRow->IsGroup() ? static_cast<TmzGroupViewInfo*>(FFocusedRow) : FFocusedRow->Parent();
        if (TmzConditionViewInfo* condition = AddCondition(group)) SetFocusedPart(condition, fcpItem);
      }
      break;
    case VK_DELETE:
      if (ctrl && FFocusedPart == fcpValue) RemoveValue(FocusedCondition(), FFocusedValueIndex);
      break;
    case VK_RETURN:
    case VK_SPACE:
      ActivateFocusedPart();
      break;
    case VK_ESCAPE:
      // The control has no use for Escape: it is the form's (a dialog's Cancel).
      if (TCustomForm* form = GetParentForm(this)) {
        AKey = 0;
        form->DialogKey(VK_ESCAPE, AShift);
      }
      return;
    default:
      return;
  }
  AKey = 0;
}

void TmzCustomFilterControl::KeyPress(char16_t& AKey) {
  TmzControl::KeyPress(AKey);
  // A character typed on a value opens its editor with that character.
  if (AKey <= 32 || FFocusedPart != fcpValue || FValueEdit || !IsLinked()) return;
  if (TmzConditionViewInfo* condition = FocusedCondition()) {
    const char16_t key = AKey;
    // The character is passed on to the new editor and cleared here, so it is not processed twice.
    AKey = 0;
    ShowValueEditor(*condition, FFocusedValueIndex, key);
  }
}

void TmzCustomFilterControl::MouseDown(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  // Remembered before the inherited call, which can move the focus and so close an open editor or
  // list. The click that closes one should not open another at once.
  const bool active = AnythingActive();
  TmzControl::MouseDown(AButton, AShift, AX, AY);
  if (!guard.Alive() || AButton != mbLeft || !IsLinked() || active || FCommitFailed || AnythingActive()) return;
  const TmzFilterControlHitTest hit = FViewInfo->HitTest({AX, AY});
  if (hit.Part == fcpNone) return;
  SetFocusedPart(hit.Row, hit.Part, hit.ValueIndex);
  ActivateFocusedPart();
}

void TmzCustomFilterControl::MouseMove(TShiftState AShift, int AX, int AY) {
  const TmzFilterControlHitTest hit = FViewInfo->HitTest({AX, AY});
  SetHot(hit.Row, hit.Part, hit.ValueIndex);
  TmzControl::MouseMove(AShift, AX, AY);
}

void TmzCustomFilterControl::MouseLeave(TControl* AControl) {
  TmzControl::MouseLeave(AControl);
  // The event can also come for a child control, and then the pointer has not left the filter
  // control.
  if (AControl == this) SetHot(nullptr, fcpNone, 0);
}

void TmzCustomFilterControl::SetHot(TmzCustomRowViewInfo* ARow, TmzFilterControlPart APart, int AValueIndex) {
  // Mouse moves within one part end here; otherwise each of them would calculate the whole layout.
  if (FHotRow == ARow && FHotPart == APart && FHotValueIndex == AValueIndex) return;
  FHotRow = ARow;
  FHotPart = APart;
  FHotValueIndex = AValueIndex;
  Changed();
}

TCursor TmzCustomFilterControl::GetCursorAt(int AX, int AY) {
  if (HotTrackingActive() && FViewInfo->HitTest({AX, AY}).Part != fcpNone) return crHandPoint;
  return TmzControl::GetCursorAt(AX, AY);
}

void TmzCustomFilterControl::Paint() {
  TmzControl::Paint();
  FViewInfo->Paint(ActiveCanvas());
}
