/*
 * Maps slot numbers to styles and resolves from them what an element is painted with. A slot's own
 * style wins; otherwise the set asks its style sheet, whose set may ask a further sheet. Changes
 * travel the other way: a style tells the sets observing it, and PropagateSlotChange reports each
 * slot holding it to the set and to the sheet that owns the set, if any. FItems stays sorted by
 * slot number and is updated before a change is reported.
 */
#include "styles/mzStyleSet.h"

#include <algorithm>
#include <typeinfo>

#include "styles/mzStyleSheet.h"

// --- TmzCustomStyles ------------------------------------------------------------------------------

TmzCustomStyles::TmzCustomStyles(TPersistent* AOwner)
    : TmzInterfacedPersistent(AOwner), FOwnerComponent(dynamic_cast<TComponent*>(AOwner)) {
  if (auto* sheet = dynamic_cast<TmzCustomStyleSheet*>(AOwner)) FOwnerStyleSheet = sheet;
}

TmzCustomStyles::~TmzCustomStyles() {
  // Comes first, so emptying the slots still detaches from the styles but PropagateSlotChange
  // reports nothing from a half-destroyed set.
  Destroying();
  while (!FItems.empty()) DeleteSlot(int(FItems.size()) - 1);
  SetStyleSheet(nullptr);
}

// Binary search; on a miss APosition is where the slot belongs. With slots 2, 5 and 9, looking for
// 6 tries 5, then 9, and ends at position 2. An empty list gives 0.
bool TmzCustomStyles::FindSlot(int AIndex, int& APosition) const {
  int low = 0, high = int(FItems.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int index = FItems[size_t(middle)].Index;
    if (index == AIndex) {
      APosition = middle;
      return true;
    }
    if (index < AIndex)
      low = middle + 1;
    else
      high = middle - 1;
  }
  APosition = low;
  return false;
}

TmzCustomStyle* TmzCustomStyles::GetSlotStyle(int AIndex) const {
  int position;
  if (FindSlot(AIndex, position)) return FItems[size_t(position)].Style;
  if (!FStyleSheet) return nullptr;
  // Styles that come from the sheet are never stored as the owner's own.
  if (FOwnerComponent && FOwnerComponent->ComponentState().Contains(csWriting)) return nullptr;
  // Recurses along the chain of sheets; it ends because CanUseStyleSheet refuses a sheet that
  // would close a cycle.
  return FStyleSheet->Styles().GetSlotStyle(AIndex);
}

void TmzCustomStyles::SetSlotStyle(int AIndex, TmzCustomStyle* AStyle) {
  // Forms are never inherited here, so a style always stays the one given (no redirect to a
  // descendant form's component of the same name).
  if (AStyle == GetSlotStyle(AIndex)) return;
  int position;
  if (FindSlot(AIndex, position)) {
    TmzCustomStyle* old = FItems[size_t(position)].Style;
    if (AStyle) {
      // Stored before the release, because ReleaseStyle searches FItems for remaining uses of the
      // old style.
      FItems[size_t(position)].Style = AStyle;
      ReleaseStyle(old);
      AStyle->AttachObserver(this);
    } else {
      FItems.erase(FItems.begin() + position);
      ReleaseStyle(old);
    }
    PropagateSlotChange(AIndex);
  } else if (AStyle) {
    FItems.insert(FItems.begin() + position, {AIndex, AStyle});
    AStyle->AttachObserver(this);
    PropagateSlotChange(AIndex);
  }
}

// One registration serves all slots holding the same style: with a style in slots 1 and 4,
// clearing 1 must keep the set attached.
void TmzCustomStyles::ReleaseStyle(TmzCustomStyle* AStyle) {
  for (const TmzCustomStylesItem& item : FItems)
    if (item.Style == AStyle) return;
  AStyle->DetachObserver(this);
}

void TmzCustomStyles::DeleteSlot(int APosition) {
  const TmzCustomStylesItem item = FItems[size_t(APosition)];
  FItems.erase(FItems.begin() + APosition);
  ReleaseStyle(item.Style);
  PropagateSlotChange(item.Index);
}

void TmzCustomStyles::Clear() {
  while (!FItems.empty()) DeleteSlot(int(FItems.size()) - 1);
}

void TmzCustomStyles::PropagateSlotChange(int AIndex) {
  if (IsDestroying()) return;
  SlotChanged(AIndex);
  if (FOwnerStyleSheet) FOwnerStyleSheet->NotifySlotChanged(AIndex);
}

bool TmzCustomStyles::CanUseStyleSheet(const TmzCustomStyleSheet* ASheet) const {
  if (!ASheet) return true;
  if (ASheet == FOwnerStyleSheet) return false;
  // Slot numbers are looked up unchanged in the sheet's set, so even a descendant class is
  // refused.
  if (typeid(ASheet->Styles()) != typeid(*this)) return false;
  if (FOwnerStyleSheet) {
    // A chain of sheets that leads back to this set's own sheet would be a cycle.
    for (const TmzCustomStyleSheet* sheet = ASheet; sheet; sheet = sheet->Styles().StyleSheet())
      if (sheet == FOwnerStyleSheet) return false;
  }
  return true;
}

void TmzCustomStyles::CollectSheetSlots(const TmzCustomStyleSheet* ASheet, std::vector<int>& AIndexes) {
  for (const TmzCustomStyleSheet* sheet = ASheet; sheet; sheet = sheet->Styles().StyleSheet())
    for (const TmzCustomStylesItem& item : sheet->Styles().FItems)
      if (std::find(AIndexes.begin(), AIndexes.end(), item.Index) == AIndexes.end())
        AIndexes.push_back(item.Index);
}

// A sheet that may not be used is ignored silently. Slots of both chains are reported once each,
// after the switch: going from a sheet with slots 1 and 3 to one with 3 and 4 reports 1, 3 and 4.
void TmzCustomStyles::SetStyleSheet(TmzCustomStyleSheet* AValue) {
  if (AValue == FStyleSheet || !CanUseStyleSheet(AValue)) return;
  std::vector<int> affected;
  if (FStyleSheet) {
    std::erase(FStyleSheet->FUsers, this);
    if (!IsDestroying()) CollectSheetSlots(FStyleSheet, affected);
  }
  FStyleSheet = AValue;
  if (FStyleSheet) {
    FStyleSheet->FUsers.push_back(this);
    CollectSheetSlots(FStyleSheet, affected);
  }
  for (int index : affected) PropagateSlotChange(index);
}

void TmzCustomStyles::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzCustomStyles*>(&ASource);
  if (!source) {
    TmzInterfacedPersistent::Assign(ASource);
    return;
  }
  SetStyleSheet(source->StyleSheet());
  // Only the published slots both sets know are copied, as the property tables say.
  for (const TmzStyleSlotProperty& property : SlotProperties()) {
    // FindSlot rather than GetSlotStyle, so styles the source only gets from its sheet are not
    // copied as own ones.
    int position;
    SetSlotStyle(property.Index,
                 source->FindSlot(property.Index, position) ? source->FItems[size_t(position)].Style : nullptr);
  }
}

void TmzCustomStyles::NotifyStyleChanged(TmzCustomStyle* AStyle) {
  // Collected first: a slot change may lead to anything, also to a change of the slots.
  std::vector<int> indexes;
  for (const TmzCustomStylesItem& item : FItems)
    if (item.Style == AStyle) indexes.push_back(item.Index);
  for (int index : indexes) PropagateSlotChange(index);
}

void TmzCustomStyles::NotifyStyleRemoved(TmzCustomStyle* AStyle) {
  // Runs backwards because DeleteSlot shifts later items down, and checks the size again because
  // reporting a slot change may remove more slots. Deleting the last use also detaches this set.
  for (int position = int(FItems.size()) - 1; position >= 0; --position)
    if (position < int(FItems.size()) && FItems[size_t(position)].Style == AStyle) DeleteSlot(position);
}

// --- TmzStyles ------------------------------------------------------------------------------------

namespace {
const TmzStyle* AsStyle(const TmzCustomStyle* AStyle) { return AStyle ? AStyle->AsStyle() : nullptr; }
}  // namespace

// Colour, font and text colour are picked separately: explicit style, then slot style, then
// defaults. An explicit style with only svTextColor thus combines with the slot's colour and font.
// A value missing from the set's own slot style is not sought in the sheet.
void TmzStyles::GetParams(int AIndex, const void* AData, const TmzCustomStyle* AExplicitStyle,
                          TmzPaintParams& AParams) const {
  const TmzStyle* e = AsStyle(AExplicitStyle);
  const TmzStyle* t = AsStyle(GetSlotStyle(AIndex));
  auto pick = [&](TmzStyleValue AValue) -> const TmzStyle* {
    if (e && e->IsAssigned(AValue)) return e;
    if (t && t->IsAssigned(AValue)) return t;
    return nullptr;
  };
  AParams.Bitmap = nullptr;
  const TmzStyle* s = pick(svColor);
  AParams.Color = s ? s->Color() : clDefault;
  s = pick(svFont);
  AParams.Font = s ? &s->Font() : nullptr;
  s = pick(svTextColor);
  AParams.TextColor = s ? s->TextColor() : clDefault;
  if (AParams.Color != clDefault && AParams.Font && AParams.TextColor != clDefault) return;
  TmzPaintParams defaults;
  GetDefaultParams(AIndex, AData, defaults);
  if (!AParams.Bitmap) AParams.Bitmap = defaults.Bitmap;
  if (AParams.Color == clDefault) AParams.Color = defaults.Color;
  if (!AParams.Font) AParams.Font = defaults.Font;
  if (AParams.TextColor == clDefault) AParams.TextColor = defaults.TextColor;
}

TBitmap* TmzStyles::GetSlotBitmap(int AIndex) const {
  const TmzStyle* style = AsStyle(GetSlotStyle(AIndex));
  // SetAssignedValues can set svBitmap over an empty bitmap, so the flag alone is not enough.
  if (!style || !style->IsAssigned(svBitmap) || style->Bitmap().Empty()) return nullptr;
  return &style->Bitmap();
}

bool TmzStyles::UsesDefaultFont(int AIndex) const {
  const TmzStyle* style = AsStyle(GetSlotStyle(AIndex));
  return !style || !style->IsAssigned(svFont);
}

void TmzStyles::GetDefaultParams(int AIndex, const void*, TmzPaintParams& AParams) const {
  AParams.Bitmap = nullptr;
  // Bounds the search in NotifyFontChanged: requests for slot 7 and then 2 leave it at 7.
  if (AIndex > FHighestDefaultSlot) FHighestDefaultSlot = AIndex;
}

void TmzStyles::NotifyFontChanged(TObject*, TFont& AFont) {
  for (int i = 0; i <= FHighestDefaultSlot; ++i) {
    if (!UsesDefaultFont(i)) continue;
    TmzPaintParams defaults;
    GetDefaultParams(i, nullptr, defaults);
    // Compared by address: an equal but separate font object does not count.
    if (defaults.Font == &AFont) PropagateSlotChange(i);
  }
}
