/*
 * Drop-down list editor: its settings, the list control shown in the popup, and the editor that
 * ties both to a value. The list measures its rows once into a cache of heights, and painting, hit
 * testing, scrolling and paging work from that cache, so it has to be rebuilt by Recalculate when
 * items or width change. The editor fills the popup in InitPopup, sizes it in CalculatePopupSize
 * and scrolls to the selection in PopupOpened. Mouse and keys only move the list's selected index;
 * GetPopupValue turns that index into a value. With the popup closed, typed characters complete
 * the text or pick an item directly, depending on the drop-down style.
 */
#include "editors/mzComboBox.h"

#include <algorithm>

#include "platform/base/FormatSettings.h"
#include "platform/base/UpdateLock.h"
#include "platform/ui/SystemMetrics.h"

// --- Properties ------------------------------------------------------------------------------------

TmzCustomComboBoxProperties::TmzCustomComboBoxProperties(TPersistent* AOwner)
    : TmzCustomPopupEditProperties(AOwner) {
  SetValidateOnEnter(true);
}

void TmzCustomComboBoxProperties::SetDropDownRows(int AValue) {
  // Clamped before the comparison, so writing 0 or -5 while the count is already 1 is no change
  // and notifies nobody.
  AValue = std::max(AValue, 1);
  if (FDropDownRows == AValue) return;
  FDropDownRows = AValue;
  Changed();
}

void TmzCustomComboBoxProperties::SetDropDownListStyle(TmzEditDropDownListStyle AValue) {
  if (FDropDownListStyle == AValue) return;
  FDropDownListStyle = AValue;
  Changed();
}

void TmzCustomComboBoxProperties::SetDropDownWidth(int AValue) {
  // Zero means automatic: CalculatePopupSize then derives the width from the editor and the widest
  // item.
  AValue = std::max(AValue, 0);
  if (FDropDownWidth == AValue) return;
  FDropDownWidth = AValue;
  Changed();
}

void TmzCustomComboBoxProperties::SetItemHeight(int AValue) {
  // Zero means automatic: Recalculate then asks MeasureItem for each row.
  AValue = std::max(AValue, 0);
  if (FItemHeight == AValue) return;
  FItemHeight = AValue;
  Changed();
}

void TmzCustomComboBoxProperties::Assign(const TPersistent& ASource) {
  // Each setter below may call Changed; the update lock holds them together as one update.
  UpdateLocked(*this, [&] {
    TmzCustomPopupEditProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzCustomComboBoxProperties*>(&ASource)) {
      SetDropDownRows(source->FDropDownRows);
      SetDropDownListStyle(source->FDropDownListStyle);
      SetDropDownWidth(source->FDropDownWidth);
      SetItemHeight(source->FItemHeight);
      // The handlers are plain fields, so copying them does not call Changed by itself.
      OnDrawItem = source->OnDrawItem;
      OnMeasureItem = source->OnMeasureItem;
    }
  });
}

void TmzComboBoxProperties::SetItems(const TStringList& AValue) {
  // The lists are not compared: assigning equal items still calls Changed, which closes an open
  // popup.
  FItems.Assign(AValue);
  Changed();
}

void TmzComboBoxProperties::Assign(const TPersistent& ASource) {
  UpdateLocked(*this, [&] {
    TmzCustomComboBoxProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TmzComboBoxProperties*>(&ASource)) SetItems(source->FItems);
  });
}

TmzCustomEdit* TmzComboBoxProperties::CreateEdit(TComponent* AOwner, bool AInplace) const {
  return CreateEditOf<TmzComboBox>(AOwner, AInplace);
}

// --- List box --------------------------------------------------------------------------------------

void DrawListItemBackground(TmzCanvas& ACanvas, const TRect& ARect, TmzListItemStates AState, TColor& ATextColor) {
  // Disabled wins over selected for the text only: a row that is both keeps the highlight
  // background with gray text. The hot state has no look of its own here.
  const bool selected = AState.Contains(lisSelected);
  ACanvas.SetBrushColor(selected ? clHighlight : clWindow);
  ACanvas.FillRect(ARect);
  ATextColor = AState.Contains(lisDisabled) ? clGrayText : selected ? clHighlightText : clWindowText;
}

TmzCustomComboBoxListBox::TmzCustomComboBoxListBox(TComponent* AOwner, TmzCustomComboBox* AEdit)
    : TmzControl(AOwner), FEdit(AEdit) {
  // The popup window carries the frame (its border width is set in AfterConstruction), so the list
  // has none.
  SetBorderStyle(mzcbsNone);
  SetColor(clWindow);
  SetScrollBars(ssVertical);
}

TmzCustomComboBoxProperties& TmzCustomComboBoxListBox::Properties() const { return FEdit->ActiveProperties(); }

int TmzCustomComboBoxListBox::ScrollBarWidth() const { return GetVScrollBarWidth(); }

void TmzCustomComboBoxListBox::Recalculate(int AClientWidth) {
  // Stored before the loop so that MeasureItem overrides can read the width the rows are measured
  // for.
  FMeasureWidth = AClientWidth;
  const int count = ItemCount();
  FItemHeights.assign(size_t(count), 0);
  const TmzCustomComboBoxProperties& properties = Properties();
  for (int i = 0; i < count; ++i) {
    int height = properties.ItemHeight() > 0 ? properties.ItemHeight() : MeasureItem(i);
    // The handler receives the height found so far and may change it. The result is kept at 1 or
    // more, so every row takes up space and hit testing can reach it.
    CallEvent(properties.OnMeasureItem, FEdit, this, i, height);
    FItemHeights[size_t(i)] = std::max(height, 1);
  }
  // The indices are pulled back into the new count: with 3 items left, a selected index of 5
  // becomes 2; with none, the selection becomes -1 and the top 0. The fields are written directly,
  // so no scrolling or repainting happens here.
  FItemIndex = std::min(FItemIndex, count - 1);
  FTopIndex = std::clamp(FTopIndex, 0, std::max(count - 1, 0));
  FHotIndex = -1;
}

// Zero expresses no wish, which leaves the width to the editor; lists that know their content
// override it.
int TmzCustomComboBoxListBox::CalculateWidth() { return 0; }

int TmzCustomComboBoxListBox::CalculateHeight(int ARows) {
  // Sums cached heights, so Recalculate must have run for the current items. Fewer items than
  // ARows give a shorter list.
  int height = 0;
  for (int i = 0; i < std::min(ARows, int(FItemHeights.size())); ++i) height += FItemHeights[size_t(i)];
  return height;
}

TSize TmzCustomComboBoxListBox::CalculatePopupSize(int AEditWidth) {
  const TmzCustomComboBoxProperties& properties = Properties();
  const bool scrolls = ItemCount() > properties.DropDownRows();
  int width = properties.DropDownWidth();
  // For an editor 100 wide, items needing 120 and a scroll bar of 17, the width is max(100, 137) =
  // 137. A width set in the properties is taken as it is and has to include the scroll bar.
  if (width == 0) width = std::max(AEditWidth, CalculateWidth() + (scrolls ? ScrollBarWidth() : 0));
  // Rows are measured only after the width is settled, since their heights may depend on it, and
  // before CalculateHeight, which reads the cache. In the example above they are measured at 120.
  Recalculate(width - (scrolls ? ScrollBarWidth() : 0));
  return {width, std::max(CalculateHeight(properties.DropDownRows()), 1)};
}

TRect TmzCustomComboBoxListBox::ItemRect(int AIndex) const {
  // Rows above the top, including index -1, have no rectangle, nor do rows starting below the
  // client area. A row cut off at the bottom returns its full height.
  if (AIndex < FTopIndex || AIndex >= int(FItemHeights.size())) return {};
  const TRect client = GetClientBounds();
  int top = client.Top;
  for (int i = FTopIndex; i < AIndex; ++i) top += FItemHeights[size_t(i)];
  if (top >= client.Bottom) return {};
  return {client.Left, top, client.Right, top + FItemHeights[size_t(AIndex)]};
}

int TmzCustomComboBoxListBox::ItemAtPos(TPoint APoint) const {
  const TRect client = GetClientBounds();
  if (!client.Contains(APoint)) return -1;
  // Walks down from the top row: with rows of 20 and top index 2, a point 25 below the client's
  // top lies in row 3. The blank area under the last row gives -1.
  int top = client.Top;
  for (int i = FTopIndex; i < int(FItemHeights.size()); ++i) {
    top += FItemHeights[size_t(i)];
    if (APoint.Y < top) return i;
  }
  return -1;
}

int TmzCustomComboBoxListBox::VisibleRowCount() const {
  const int height = GetClientBounds().Height();
  int used = 0, rows = 0;
  for (int i = FTopIndex; i < int(FItemHeights.size()); ++i) {
    used += FItemHeights[size_t(i)];
    // A row that only partly fits is not counted, except the first: a height of 50 with rows of 20
    // gives 2, a height of 10 gives 1. An empty list gives 0.
    if (used > height && rows > 0) break;
    ++rows;
  }
  return rows;
}

void TmzCustomComboBoxListBox::SetItemIndex(int AValue) {
  // -1 means no selection, and it is also what an empty list clamps every index to.
  AValue = std::clamp(AValue, -1, ItemCount() - 1);
  if (FItemIndex == AValue) return;
  FItemIndex = AValue;
  MakeItemVisible(AValue);
  Invalidate();
}

void TmzCustomComboBoxListBox::SetTopIndex(int AValue) {
  // The last page is full: the top stops where the last rows just fit.
  const int count = int(FItemHeights.size());
  const int height = GetClientBounds().Height();
  // Counts back from the end while rows still fit: 10 rows of 20 in a height of 50 stop at maxTop
  // 8. If not even the last row fits, maxTop stays at the count, and the clamp below limits it to
  // the last index.
  int maxTop = count, used = 0;
  while (maxTop > 0 && used + FItemHeights[size_t(maxTop - 1)] <= height) used += FItemHeights[size_t(--maxTop)];
  AValue = std::clamp(AValue, 0, std::max(std::min(maxTop, count - 1), 0));
  if (FTopIndex == AValue) return;
  FTopIndex = AValue;
  UpdateScrollBars();
  Invalidate();
}

void TmzCustomComboBoxListBox::MakeItemVisible(int AIndex) {
  if (AIndex < 0 || AIndex >= int(FItemHeights.size())) return;
  // An item above the view becomes the top row; one below it is brought in with the least
  // scrolling.
  if (AIndex < FTopIndex) {
    SetTopIndex(AIndex);
    return;
  }
  // Move the top down until the item's bottom is inside.
  const int height = GetClientBounds().Height();
  // With rows of 20, a height of 60, top 0 and item 5, the top moves to 3, where rows 3 to 5 fill
  // exactly 60. An item taller than the client area ends up as the top row itself.
  int top = FTopIndex;
  auto bottomOf = [&](int ATop) {
    int y = 0;
    for (int i = ATop; i <= AIndex; ++i) y += FItemHeights[size_t(i)];
    return y;
  };
  while (top < AIndex && bottomOf(top) > height) ++top;
  SetTopIndex(top);
}

void TmzCustomComboBoxListBox::ShowSelection() {
  // An earlier top may have been worked out for another client height, so scrolling starts over
  // from 0. The scroll bars are updated here explicitly because SetTopIndex returns early when the
  // top does not move.
  FTopIndex = 0;
  UpdateScrollBars();
  MakeItemVisible(FItemIndex);
  Invalidate();
}

// Returns whether AKey is a navigation key, not whether the selection moved; an empty list still
// reports these keys as its own.
bool TmzCustomComboBoxListBox::SelectByKey(std::uint16_t AKey) {
  const int count = ItemCount();
  if (count == 0)
    return AKey == VK_UP || AKey == VK_DOWN || AKey == VK_PRIOR || AKey == VK_NEXT || AKey == VK_HOME ||
           AKey == VK_END;
  // A page is one row less than visible, so one row stays in sight as context: with 8 visible
  // rows, Page Down moves from 10 to 17. At least 1, so that paging moves even in a tiny list.
  const int page = std::max(VisibleRowCount() - 1, 1);
  int index = FItemIndex;
  switch (AKey) {
    case VK_UP:
      // Without a selection the first key press lands on item 0; for Down this follows from -1 +
      // 1.
      index = index < 0 ? 0 : index - 1;
      break;
    case VK_DOWN:
      index = index + 1;
      break;
    case VK_PRIOR:
      index = index < 0 ? 0 : index - page;
      break;
    case VK_NEXT:
      index = index < 0 ? 0 : index + page;
      break;
    case VK_HOME:
      index = 0;
      break;
    case VK_END:
      index = count - 1;
      break;
    default:
      return false;
  }
  // Movement stops at both ends and does not wrap around.
  SetItemIndex(std::clamp(index, 0, count - 1));
  return true;
}

void TmzCustomComboBoxListBox::Paint() {
  TmzControl::Paint();
  TmzCanvas& canvas = ActiveCanvas();
  const TRect client = GetClientBounds();
  const TmzCustomComboBoxProperties& properties = Properties();
  int top = client.Top;
  for (int i = FTopIndex; i < int(FItemHeights.size()) && top < client.Bottom; ++i) {
    const TRect r{client.Left, top, client.Right, top + FItemHeights[size_t(i)]};
    TmzListItemStates state;
    if (i == FItemIndex) state.Include(lisSelected);
    if (i == FHotIndex) state.Include(lisHot);
    if (!Enabled()) state.Include(lisDisabled);
    // A handler that sets done replaces DrawItem entirely, background included.
    bool done = false;
    CallEvent(properties.OnDrawItem, FEdit, this, canvas, i, r, state, done);
    if (!done) DrawItem(canvas, i, r, state);
    top = r.Bottom;
  }
  // The rows do not reach the bottom, so the rest is filled to leave no old pixels there.
  if (top < client.Bottom) {
    canvas.SetBrushColor(clWindow);
    canvas.FillRect({client.Left, top, client.Right, client.Bottom});
  }
}

void TmzCustomComboBoxListBox::MouseMove(TShiftState AShift, int AX, int AY) {
  // The inherited call can run handlers that destroy this list, so no member is touched afterwards
  // unless the guard is still alive.
  const TDestructionGuard guard(this);
  TmzControl::MouseMove(AShift, AX, AY);
  if (!guard.Alive()) return;
  // Hovering selects, so Enter chooses what the mouse points at.
  const int index = ItemAtPos({AX, AY});
  // Moving within the same row changes nothing, so a selection made by key is not taken back by
  // small mouse movements.
  if (index == FHotIndex) return;
  FHotIndex = index;
  if (index >= 0) SetItemIndex(index);
  Invalidate();
}

void TmzCustomComboBoxListBox::MouseLeave() {
  TmzControl::MouseLeave();
  if (FHotIndex < 0) return;
  // Only the hot mark goes; the selection stays, so the item last pointed at can still be
  // accepted.
  FHotIndex = -1;
  Invalidate();
}

void TmzCustomComboBoxListBox::MouseUp(TMouseButton AButton, TShiftState AShift, int AX, int AY) {
  const TDestructionGuard guard(this);
  TmzControl::MouseUp(AButton, AShift, AX, AY);
  // The choice is made on release of the left button, over whichever row is then under the
  // pointer.
  if (!guard.Alive() || AButton != mbLeft) return;
  const int index = ItemAtPos({AX, AY});
  if (index < 0) return;
  SetItemIndex(index);
  // Called last, because the editor's handler closes the popup.
  if (OnChoose) OnChoose(index);
}

void TmzCustomComboBoxListBox::InitScrollBarsParameters() {
  const int count = int(FItemHeights.size());
  const int rows = std::max(VisibleRowCount(), 1);
  SetScrollBarData(sbHorizontal, 0, 0, 1, 1, 0, false, true);
  // The vertical bar counts items, not pixels: 20 items with 8 visible give a maximum of 19 and a
  // page of 8. The bar is needed only when there are more items than visible rows.
  SetScrollBarData(sbVertical, 0, std::max(count - 1, 0), 1, rows, FTopIndex, count > rows, true);
}

void TmzCustomComboBoxListBox::ScrollContent(TScrollBarKind AKind, TScrollCode, int& APosition) {
  if (AKind != sbVertical) return;
  SetTopIndex(APosition);
  // SetTopIndex may have stopped at the last full page; handing back the real top keeps the thumb
  // in step with the rows.
  APosition = FTopIndex;
}

// --- Text list box ---------------------------------------------------------------------------------

int TmzComboBoxListBox::ItemCount() const {
  return static_cast<const TmzComboBoxProperties&>(Properties()).Items().Count();
}

int TmzComboBoxListBox::CalculateWidth() {
  TmzCanvas& canvas = ActiveCanvas();
  // Measured with the editor's font, the same one DrawItem uses; otherwise long items could be cut
  // off.
  canvas.Font().Assign(Edit().Font());
  const TStringList& items = static_cast<const TmzComboBoxProperties&>(Properties()).Items();
  int width = 0;
  for (int i = 0; i < items.Count(); ++i) width = std::max(width, canvas.MeasureTextWidth(items.Strings(i)));
  // The 4 pixels are the 2-pixel margins DrawItem leaves on the left and right.
  return width + 4;
}

int TmzComboBoxListBox::MeasureItem(int) {
  TmzCanvas& canvas = ActiveCanvas();
  canvas.Font().Assign(Edit().Font());
  // All rows are equally high; the sample has a tall letter and one with a descender, so the
  // height does not depend on the items' text.
  return canvas.MeasureTextHeight("Wg") + 2;
}

void TmzComboBoxListBox::DrawItem(TmzCanvas& ACanvas, int AIndex, const TRect& ARect, TmzListItemStates AState) {
  TColor textColor = clWindowText;
  DrawListItemBackground(ACanvas, ARect, AState, textColor);
  // The font is assigned before its color is set, since Assign would overwrite the color chosen by
  // DrawListItemBackground.
  ACanvas.Font().Assign(Edit().Font());
  ACanvas.Font().SetColor(textColor);
  const TRect text{ARect.Left + 2, ARect.Top, ARect.Right - 2, ARect.Bottom};
  ACanvas.DrawText(static_cast<const TmzComboBoxProperties&>(Properties()).Items().Strings(AIndex), text,
                   tfAlignLeft | tfAlignVCenter | tfSingleLine);
}

// --- Editor ----------------------------------------------------------------------------------------

void TmzCustomComboBox::AfterConstruction() {
  TmzCustomPopupEdit::AfterConstruction();
  // CreateListBox is supplied by the descendant, so it is called here: a call from this class's
  // constructor would not reach the override.
  FListBox = CreateListBox();
  PopupWindow().SetBorderWidth(1);
  FListBox->SetParent(&PopupWindow());
  FListBox->SetAlign(alClient);
  // The index is not needed: the list selected the row before calling, and GetPopupValue reads the
  // selection back.
  FListBox->OnChoose = [this](int) {
    SetFocus();
    CloseUp(true);
  };
}

void TmzCustomComboBox::InitPopup() {
  // The old selection is dropped first, then the rows are measured, and only then is the value's
  // item selected, because selecting scrolls by the cached heights. This width is provisional;
  // CalculatePopupSize measures again. A value that is not in the list leaves nothing selected.
  FListBox->SetItemIndex(-1);
  FListBox->Recalculate(Width());
  FListBox->SetTopIndex(0);
  FListBox->SetItemIndex(ItemIndexOfValue(EditValue()));
}

TSize TmzCustomComboBox::CalculatePopupSize() {
  // A one-pixel frame around the list.
  const int frame = ColorPopupFrame();
  // The frame is taken off before sizing and added back after: with an editor 120 wide and a frame
  // of 2, the list gets at least 118 and the window 120. A width set in the properties has the
  // frame added on top.
  const TSize size = FListBox->CalculatePopupSize(Width() - frame);
  return {size.cx + frame, size.cy + frame};
}

void TmzCustomComboBox::PopupOpened() {
  // The list has the window's size now.
  FListBox->ShowSelection();
}

// The result is ignored and AKey is left as it is, even when the list used the key.
void TmzCustomComboBox::PopupKeyDown(std::uint16_t& AKey, TShiftState) { FListBox->SelectByKey(AKey); }

bool TmzCustomComboBox::GetPopupValue(TVariant& AValue) {
  const int index = FListBox->ItemIndex();
  // Without a selection AValue stays untouched.
  if (index < 0) return false;
  AValue = ItemValue(index);
  return true;
}

int TmzCustomComboBox::FindItemStartingWith(const std::u16string& AText, int AStart) const {
  const int count = FListBox->ItemCount();
  if (AText.empty() || count == 0) return -1;
  const std::u16string prefix = WideUpperCase(AText);
  // Visits each item once, starting at AStart and wrapping: with 5 items and AStart 4 the order is
  // 4, 0, 1, 2, 3. AStart must not be negative. Case is ignored, and the first match in this order
  // wins.
  for (int n = 0; n < count; ++n) {
    const int i = (AStart + n) % count;
    const std::u16string text = ItemText(i);
    if (text.size() >= prefix.size() && WideUpperCase(text.substr(0, prefix.size())) == prefix) return i;
  }
  return -1;
}

void TmzCustomComboBox::HandleKeyPress(char16_t& AKey) {
  // Codes below 32, such as Backspace, Enter and Escape, go on to the inherited handling in this
  // style too.
  if (AKey >= 32 && ActiveProperties().DropDownListStyle() == lsFixedList) {
    // No text: a character selects the next item that starts with it.
    const int current = DroppedDown() ? FListBox->ItemIndex() : ItemIndexOfValue(EditValue());
    // Starting after the current item makes repeated presses step through all items with that
    // letter; the current one is tried last. With no current item (-1) the search starts at 0.
    const int index = FindItemStartingWith(std::u16string(1, AKey), current + 1);
    // The character is consumed even when no item matches, so it never reaches the text.
    AKey = 0;
    if (index < 0) return;
    if (DroppedDown()) {
      // While the list is open only its selection moves; the value is not written here.
      FListBox->SetItemIndex(index);
    } else {
      const TVariant value = ItemValue(index);
      ChangeEventsLocked([&] { AsUserChange([&] { InternalSetEditValue(value); }); });
    }
    return;
  }
  // Tells ContentChanged that the coming change was typed. Backspace leaves it false, so deleted
  // text is not completed straight back.
  FTyping = AKey >= 32;
  const TDestructionGuard guard(this);
  TmzCustomPopupEdit::HandleKeyPress(AKey);
  // A key set to 0 was swallowed and changes no text, so the flag must not linger until some later
  // change.
  if (guard.Alive() && AKey == 0) FTyping = false;
}

void TmzCustomComboBox::ContentChanged() {
  // Cleared before the text is touched, so a change caused by the completion itself is not
  // completed again.
  const bool typed = std::exchange(FTyping, false);
  if (typed && HasFocus()) {
    // Completion: the first matching item's text, the part not typed selected.
    TEdit& edit = Edit();
    const std::u16string text = edit.Text();
    // Completes only with the caret at the end; typing in the middle of a text leaves it alone.
    if (edit.SelStart() == int(text.size())) {
      const int index = FindItemStartingWith(text);
      if (index >= 0) {
        const std::u16string item = ItemText(index);
        if (item != text) {
          // With an item "Green", typing "gr" shows "Green", taking over the item's case, with the
          // caret position at 2 and the 3 characters "een" selected. The next typed character
          // replaces them.
          edit.SetText(item);
          edit.SetSelStart(int(text.size()));
          edit.SetSelLength(int(item.size() - text.size()));
        }
      }
      // No match gives -1, which clears the list's selection, so no item that disagrees with the
      // text stays selected.
      if (DroppedDown()) FListBox->SetItemIndex(index);
    }
  }
  TmzCustomPopupEdit::ContentChanged();
}

void TmzCustomComboBox::SynchronizeDisplayValue() {
  TmzCustomPopupEdit::SynchronizeDisplayValue();
  // Set after the inherited call so that this has the last word. A fixed list takes no typing in
  // the text; HandleKeyPress picks items instead.
  Edit().SetReadOnly(ActiveProperties().DropDownListStyle() == lsFixedList || ActiveProperties().ReadOnly());
}

void TmzCustomComboBox::PropertiesChanged(TObject* ASender) {
  TmzCustomPopupEdit::PropertiesChanged(ASender);
  // The open list was measured for the former settings, so it is closed, and InitPopup rebuilds it
  // at the next opening. Closed with false, where a choice in the list passes true.
  if (!IsDestroying() && DroppedDown()) CloseUp(false);
}

// --- Text combo box --------------------------------------------------------------------------------

std::unique_ptr<TmzCustomEditProperties> TmzComboBox::CreateProperties() {
  return MakeObject<TmzComboBoxProperties>(this);
}

bool TmzComboBox::IsPropertiesAccepted(const TmzCustomEditProperties& AProperties) const {
  // The list box casts the active properties to TmzComboBoxProperties without a check and relies
  // on this test.
  return dynamic_cast<const TmzComboBoxProperties*>(&AProperties) != nullptr;
}

TmzCustomComboBoxListBox* TmzComboBox::CreateListBox() {
  // The first argument is the owner, the second the editor the list serves.
  return TComponent::Create<TmzComboBoxListBox>(this, this);
}

int TmzComboBox::ItemIndexOfValue(const TVariant& AValue) const {
  // Null and empty values match no item, not even one with empty text.
  if (AValue.IsNull() || AValue.IsEmpty()) return -1;
  const std::string text = VarToStr(AValue);
  const TStringList& items = ActiveProperties().Items();
  // The comparison is exact, including case; of duplicate items the first is found.
  for (int i = 0; i < items.Count(); ++i)
    if (items.Strings(i) == text) return i;
  return -1;
}

TVariant TmzComboBox::ItemValue(int AIndex) const {
  // Items are UTF-8, values and the editor's text UTF-16, hence the conversion. AIndex must be a
  // valid item index.
  return TVariant(Utf8ToUtf16(ActiveProperties().Items().Strings(AIndex)));
}

std::u16string TmzComboBox::ItemText(int AIndex) const {
  return Utf8ToUtf16(ActiveProperties().Items().Strings(AIndex));
}

void TmzComboBox::TakeDisplayValue(const TVariant& ADisplayValue) {
  // Outside lsEditList the text has to name an item. Case is ignored, but the item's own spelling
  // becomes the value: "green" is stored as "Green".
  if (ActiveProperties().DropDownListStyle() != lsEditList) {
    // Only an item's text is a value; other text gives way to the value's own.
    const std::u16string text = ADisplayValue.IsNull() ? std::u16string() : ADisplayValue.AsWideString();
    int index = -1;
    const TStringList& items = ActiveProperties().Items();
    for (int i = 0; i < items.Count() && index < 0; ++i)
      if (AnsiSameText(items.Strings(i), Utf16ToUtf8(text))) index = i;
    // Unknown text is rejected by showing the current value again. Empty text passes and becomes
    // Null, unless an item is itself empty.
    if (index < 0 && !text.empty()) {
      SynchronizeDisplayValue();
      return;
    }
    TmzCustomComboBox::TakeDisplayValue(index < 0 ? TVariant::Null() : ItemValue(index));
    return;
  }
  TmzCustomComboBox::TakeDisplayValue(ADisplayValue);
}
