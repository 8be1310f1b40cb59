/*
 * Connects a style sheet to the sets that use it, to its repository and to the set it owns. A
 * change in the owned set arrives at NotifySlotChanged and goes out to each user, while
 * CopyStyleSheetStyles transfers style values from one sheet to another. The owned set exists only
 * after AfterConstruction, so Styles must not be used before that.
 */
#include "styles/mzStyleSheet.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "platform/base/FormatSettings.h"
#include "styles/mzStyleRepository.h"

TmzCustomStyleSheet::TmzCustomStyleSheet(TComponent* AOwner) : TmzComponent(AOwner) { FBuiltIn = IsDesigning(); }

void TmzCustomStyleSheet::AfterConstruction() {
  TmzComponent::AfterConstruction();
  // CreateStyles is virtual; called from the constructor it would not reach a descendant's
  // override.
  FStyles = CreateStyles();
}

std::unique_ptr<TmzCustomStyles> TmzCustomStyleSheet::CreateStyles() { return MakeObject<TmzCustomStyles>(this); }

// Each SetStyleSheet(nullptr) removes its user from FUsers, which ends the loop. FStyles must
// outlive it, because a leaving user still reads the sheet's slots to report them.
TmzCustomStyleSheet::~TmzCustomStyleSheet() {
  while (!FUsers.empty()) FUsers.back()->SetStyleSheet(nullptr);
  SetRepository(nullptr);
  FStyles.reset();
}

std::string TmzCustomStyleSheet::Caption() const { return FCaption.empty() ? Name() : FCaption; }

void TmzCustomStyleSheet::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  // An empty FCaption makes the caption follow the name: "sheet1" given to a component named
  // Sheet1 is not stored, so a later rename shows in the caption.
  FCaption = AnsiCompareText(AValue, Name()) == 0 ? std::string() : AValue;
}

void TmzCustomStyleSheet::SetRepository(TmzStyleRepository* AValue) {
  if (FRepository == AValue) return;
  TmzStyleRepository::MoveItem(this, FRepository, AValue, &TmzStyleRepository::FSheets);
  FRepository = AValue;
}

TComponent* TmzCustomStyleSheet::GetParentComponent() const { return FRepository; }

void TmzCustomStyleSheet::SetParentComponent(TComponent* AValue) {
  if (IsLoading()) return;
  SetRepository(TmzStyleRepository::ParentAsRepository(AValue));
}

void TmzCustomStyleSheet::NotifySlotChanged(int AIndex) {
  // A user may leave the sheet while told: walk a copy, skipping the ones gone.
  const std::vector<TmzCustomStyles*> users = FUsers;
  for (TmzCustomStyles* user : users)
    if (std::find(FUsers.begin(), FUsers.end(), user) != FUsers.end()) user->PropagateSlotChange(AIndex);
  RefreshFakeComponentLinks();
}

// Reads only the sheet's own slots, not those of a sheet it falls back on; styles without an owner
// and repeated owners are skipped.
void TmzCustomStyleSheet::GetFakeComponentLinks(std::vector<TComponent*>& AList) {
  for (const TmzCustomStylesItem& item : FStyles->FItems) {
    TComponent* owner = item.Style->Owner();
    if (owner && owner != Owner() && std::find(AList.begin(), AList.end(), owner) == AList.end())
      AList.push_back(owner);
  }
}

void TmzCustomStyleSheet::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzCustomStyleSheet*>(&ASource);
  if (!source) {
    TmzComponent::Assign(ASource);
    return;
  }
  SetCaption(source->Caption());
  // Both sheets then hold the same style objects; CopyStyleSheetStyles is the way to copy values
  // instead.
  SetStyles(source->Styles());
}

void CopyStyleSheetStyles(TmzCustomStyleSheet& ADest, const TmzCustomStyleSheet& ASource,
                          const TmzStyleNameCallback& ANameCallback) {
  if (typeid(ADest.Styles()) != typeid(ASource.Styles())) return;
  TmzCustomStyles& dest = ADest.Styles();
  // The span is a read-only view, so the table is copied before sorting. Sorting by name fixes the
  // order in which new styles are created and named.
  std::vector<TmzStyleSlotProperty> properties(dest.SlotProperties().begin(), dest.SlotProperties().end());
  std::sort(properties.begin(), properties.end(),
            [](const TmzStyleSlotProperty& A, const TmzStyleSlotProperty& B) {
              return std::strcmp(A.Name, B.Name) < 0;
            });
  for (const TmzStyleSlotProperty& property : properties) {
    // GetSlotStyle also looks in the source's sheet, so an inherited style is copied like an own
    // one.
    const TmzStyle* source = dynamic_cast<const TmzStyle*>(ASource.Styles().GetSlotStyle(property.Index));
    auto* current = dynamic_cast<TmzStyle*>(dest.GetSlotStyle(property.Index));
    if (!source) {
      dest.SetSlotStyle(property.Index, nullptr);
    } else if (current) {
      current->Assign(*source);
    } else if (ADest.Repository() && !source->AssignedValues().Empty()) {
      TmzStyle* style = ADest.Repository()->CreateStyleOwnedBy<TmzStyle>(ADest.Owner());
      if (ANameCallback) style->SetName(ANameCallback(style));
      style->Assign(*source);
      // The slot is set last, so the change it propagates already shows the copied values.
      dest.SetSlotStyle(property.Index, style);
    }
  }
}
