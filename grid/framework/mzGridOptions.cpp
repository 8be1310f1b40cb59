// A view's option groups, background bitmaps and style sets.
#include "grid/framework/mzGridOptions.h"

#include "core/mzCanvas.h"
#include "grid/framework/mzGridCustomView.h"

// --- TmzCustomGridOptions ------------------------------------------------------------------------

TmzCustomGridOptions::TmzCustomGridOptions(TmzCustomGridView* AGridView)
    : TmzInterfacedPersistent(AGridView), FGridView(AGridView) {
  // AGridView must not be null: the registration here, Changed and the destructor all go through
  // it unchecked.
  FGridView->AddOptions(this);
}

// Runs through the view, so an option group has to be destroyed while the view and its options
// list still exist.
TmzCustomGridOptions::~TmzCustomGridOptions() { FGridView->RemoveOptions(this); }

void TmzCustomGridOptions::Changed(TmzGridChangeKind AKind) {
  if (FGridView->IsDestroying()) return;
  // A view whose option changes all change its sizes turns layout changes into size changes.
  FGridView->Changed(AKind == chLayout && FGridView->ChangeNeedsSizeChange() ? chSize : AKind);
}

// The flag goes through its setter, which only stores it, so copying it reports no change to the
// view. A source of any other kind is left to the base class.
void TmzCustomGridOptionsBehavior::Assign(const TPersistent& ASource) {
  if (const auto* source = dynamic_cast<const TmzCustomGridOptionsBehavior*>(&ASource))
    SetPostponedSynchronization(source->FPostponedSynchronization);
  else
    TmzCustomGridOptions::Assign(ASource);
}

// --- TmzCustomGridBackgroundBitmaps --------------------------------------------------------------

TBitmap* TmzCustomGridBackgroundBitmaps::GetBitmap(int AIndex) const {
  // Looked up with find, not operator[], so a query never creates an entry. An entry that GetValue
  // made and nobody filled is still empty and falls through to the style slot.
  const auto it = FBitmaps.find(AIndex);
  if (it != FBitmaps.end() && !it->second->Empty()) return it->second.get();
  // With the mapping declared in this class, index 0 gives slot 0, while index 3 gives -1 and so
  // null.
  const int slot = GetBitmapStyleIndex(AIndex);
  if (slot < 0 || !GridView()->Styles()) return nullptr;
  return GridView()->Styles()->GetSlotBitmap(slot);
}

// Reports no change itself; SetValue and Assign do so after copying. Each bitmap sits in its own
// heap object, so a returned reference stays valid when later indexes are added to the map.
TBitmap& TmzCustomGridBackgroundBitmaps::GetValue(int AIndex) {
  std::unique_ptr<TBitmap>& bitmap = FBitmaps[AIndex];
  if (!bitmap) bitmap = MakeObject<TBitmap>();
  return *bitmap;
}

void TmzCustomGridBackgroundBitmaps::SetValue(int AIndex, const TBitmap& AValue) {
  GetValue(AIndex).Assign(AValue);
  Changed(chLayout);
}

void TmzCustomGridBackgroundBitmaps::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzCustomGridBackgroundBitmaps*>(&ASource);
  if (!source) {
    TmzCustomGridOptions::Assign(ASource);
    return;
  }
  // Merges by index: with own bitmaps 0 and 1 and a source holding only 0, bitmap 0 is overwritten
  // and 1 stays. The layout change follows once, after the whole loop, not once per bitmap.
  for (const auto& [index, bitmap] : source->FBitmaps) GetValue(index).Assign(*bitmap);
  Changed(chLayout);
}

// --- TmzCustomGridStyles -------------------------------------------------------------------------

TmzCustomGridStyles::TmzCustomGridStyles(TmzCustomGridView* AGridView)
    : TmzStyles(AGridView), FGridView(AGridView) {}

void TmzCustomGridStyles::GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const {
  TmzStyles::GetDefaultParams(AIndex, AData, AParams);
  // FGridView is null in a style sheet's set. The font is borrowed by pointer from the control or
  // the screen canvas, so AParams must not outlive its source.
  if (TmzControl* control = FGridView ? FGridView->Control() : nullptr)
    AParams.Font = &control->Font();
  else
    AParams.Font = &ScreenCanvas().Font();
}

void TmzCustomGridStyles::SlotChanged(int) {
  if (FGridView && !FGridView->IsDestroying()) FGridView->Changed(chSize);
}

// --- TmzCustomGridViewStyles ---------------------------------------------------------------------

std::span<const TmzStyleSlotProperty> TmzCustomGridViewStyles::SlotProperties() const {
  static constexpr TmzStyleSlotProperty properties[] = {{"Background", vsBackground}};
  return properties;
}

// The base call comes first and supplies the font for every slot; only the Background slot then
// gets its colours replaced.
void TmzCustomGridViewStyles::GetDefaultParams(int AIndex, const void* AData, TmzPaintParams& AParams) const {
  TmzCustomGridStyles::GetDefaultParams(AIndex, AData, AParams);
  if (AIndex != vsBackground) return;
  TmzControl* control = GridView() ? GridView()->Control() : nullptr;
  TmzLookAndFeel* lookAndFeel = ApplicationLookAndFeel();
  // The control's own painter wins, then the application's look-and-feel. The last choice needs
  // neither, so the colour can be resolved for a set that has no view.
  const TmzLookAndFeelPainterClass painter = control       ? control->GetLookAndFeelPainter()
                                             : lookAndFeel ? lookAndFeel->Painter()
                                                           : GetLookAndFeelPainterClass(false, lfUltraFlat);
  AParams.Color = painter->GetContentColor();
  AParams.TextColor = clGrayText;
}
