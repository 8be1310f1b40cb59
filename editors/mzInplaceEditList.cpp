/*
 * Keeps one in-place editor per properties class, creates it on first request and reuses it
 * afterwards, owning it until it is removed or the list is cleared.
 */
#include "editors/mzInplaceEditList.h"

#include "editors/mzEdit.h"

TmzInplaceEditList::TmzInplaceEditList() = default;

TmzInplaceEditList::~TmzInplaceEditList() { Clear(); }

TmzCustomEdit* TmzInplaceEditList::EditorFor(TmzCustomEditProperties& AProperties) {
  const TmzClassKey key = TmzClassKey::Of(AProperties);
  TmzCustomEdit* edit = nullptr;
  for (const TItem& item : FItems)
    if (item.PropertiesClass == key) edit = item.Edit.get();
  if (!edit) {
    FItems.push_back({key, CreateInplaceEdit(AProperties)});
    edit = FItems.back().Edit.get();
  }
  // Reused editors may still hold another properties object of the same class, so the properties
  // are set on each request.
  edit->ChangeEventsLocked([&] { edit->SetProperties(AProperties); });
  return edit;
}

void TmzInplaceEditList::RemoveEdit(TmzClassKey APropertiesClass) {
  for (auto it = FItems.begin(); it != FItems.end(); ++it)
    if (it->PropertiesClass == APropertiesClass) {
      // Taken out of the list before being detached, so the list no longer holds it during
      // SetParent; it is destroyed on return.
      std::unique_ptr<TmzCustomEdit> edit = std::move(it->Edit);
      FItems.erase(it);
      edit->SetParent(nullptr);
      return;
    }
}

void TmzInplaceEditList::Clear() {
  while (!FItems.empty()) RemoveEdit(FItems.back().PropertiesClass);
}

std::unique_ptr<TmzCustomEdit> TmzInplaceEditList::CreateInplaceEdit(const TmzCustomEditProperties& AProperties) {
  return std::unique_ptr<TmzCustomEdit>(AProperties.CreateEdit(nullptr, true));
}
