/*
 * Keeps a style's observers and its repository membership, and turns changes of its values into
 * notifications. The colour setters store, flag and notify directly; bitmap and font edits come
 * back through their OnChange handlers, so changes made through the references the style hands out
 * are caught as well. What a painter uses depends on the flags, not on the stored values alone, so
 * each path updates the flags before it notifies.
 */
#include "styles/mzStyle.h"

#include <algorithm>

#include "styles/mzStyleRepository.h"

// --- TmzCustomStyle -------------------------------------------------------------------------------

TmzCustomStyle::TmzCustomStyle(TComponent* AOwner) : TComponent(AOwner) {}

// The derived part is already gone when observers are told here: AsStyle answers null, so an
// observer that resolves paint values meanwhile gets none from this style.
TmzCustomStyle::~TmzCustomStyle() {
  while (!FObservers.empty()) {
    ImzStyleObserver* observer = FObservers.back();
    observer->NotifyStyleRemoved(this);
    // An observer that did not detach itself would be told forever: drop it.
    if (!FObservers.empty() && FObservers.back() == observer) FObservers.pop_back();
  }
  SetRepository(nullptr);
}

void TmzCustomStyle::SetRepository(TmzStyleRepository* AValue) {
  if (FRepository == AValue) return;
  TmzStyleRepository::MoveItem(this, FRepository, AValue, &TmzStyleRepository::FStyles);
  FRepository = AValue;
}

TComponent* TmzCustomStyle::GetParentComponent() const { return FRepository; }

void TmzCustomStyle::SetParentComponent(TComponent* AValue) {
  if (IsLoading()) return;
  SetRepository(TmzStyleRepository::ParentAsRepository(AValue));
}

void TmzCustomStyle::NotifyChange() {
  // An observer may detach itself while told; walk a copy, last registered first.
  const std::vector<ImzStyleObserver*> observers = FObservers;
  for (auto it = observers.rbegin(); it != observers.rend(); ++it)
    if (std::find(FObservers.begin(), FObservers.end(), *it) != FObservers.end()) (*it)->NotifyStyleChanged(this);
}

void TmzCustomStyle::AttachObserver(ImzStyleObserver* AObserver) {
  if (std::find(FObservers.begin(), FObservers.end(), AObserver) == FObservers.end())
    FObservers.push_back(AObserver);
}

void TmzCustomStyle::DetachObserver(ImzStyleObserver* AObserver) { std::erase(FObservers, AObserver); }

// --- TmzStyle -------------------------------------------------------------------------------------

TmzStyle::TmzStyle(TComponent* AOwner)
    : TmzCustomStyle(AOwner), FBitmap(MakeObject<TBitmap>()), FFont(MakeObject<TFont>()) {
  FBitmap->OnChange = [this](TObject*) { BitmapChanged(); };
  FFont->OnChange = [this](TObject*) { FontChanged(); };
}

void TmzStyle::SetAssignedValues(TmzStyleValues AValue) {
  if (FAssignedValues == AValue) return;
  FAssignedValues = AValue;
  NotifyChange();
}

void TmzStyle::SetColor(TColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  FAssignedValues.Set(svColor, AValue != clDefault);
  NotifyChange();
}

void TmzStyle::SetTextColor(TColor AValue) {
  if (FTextColor == AValue) return;
  FTextColor = AValue;
  FAssignedValues.Set(svTextColor, AValue != clDefault);
  NotifyChange();
}

void TmzStyle::BitmapChanged() {
  FAssignedValues.Set(svBitmap, !FBitmap->Empty());
  NotifyChange();
}

void TmzStyle::SetFont(const TFont& AValue) {
  // An equal font copies nothing and so reports nothing, but it is assigned all the same.
  if (FFont->IsEqual(AValue)) {
    if (!IsAssigned(svFont)) FontChanged();
    return;
  }
  FFont->Assign(AValue);
}

void TmzStyle::FontChanged() {
  FAssignedValues.Include(svFont);
  NotifyChange();
}

// The flags go first, so observers told by the bitmap already find nothing assigned. Writing the
// colours directly saves a notification for each, and the font is left alone because a change to
// it would run FontChanged and add svFont again.
void TmzStyle::ResetValues() {
  FAssignedValues = {};
  // Emptying the bitmap notifies on its own, also when it was empty already.
  if (FBitmap->Empty())
    BitmapChanged();
  else
    FBitmap->SetSize(0, 0);
  FColor = clDefault;
  FTextColor = clDefault;
  NotifyChange();
}

void TmzStyle::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzStyle*>(&ASource);
  if (!source) {
    TmzCustomStyle::Assign(ASource);
    return;
  }
  SetBitmap(source->Bitmap());
  SetColor(source->Color());
  SetFont(source->Font());
  SetTextColor(source->TextColor());
  // Comes last because the setters alter the flags: a source that keeps red with svColor dropped
  // makes SetColor add svColor to a style of another colour, and this line takes it off again.
  SetAssignedValues(source->AssignedValues());
}
