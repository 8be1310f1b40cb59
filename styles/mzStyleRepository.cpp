/*
 * Registers styles and sheets in two lists that record membership, not ownership: freeing the
 * repository deletes each listed item whoever its owner is, while streaming picks items by owner.
 */
#include "styles/mzStyleRepository.h"

#include "platform/base/Exception.h"

#include "styles/mzStyle.h"
#include "styles/mzStyleSheet.h"

TmzStyleRepository::TmzStyleRepository(TComponent* AOwner) : TComponent(AOwner) {}

TmzStyleRepository::~TmzStyleRepository() {
  // Freeing one leaves the list (its destructor unregisters it).
  while (!FStyles.empty()) delete FStyles.back();
  while (!FSheets.empty()) delete FSheets.back();
}

std::vector<TComponent*> TmzStyleRepository::GetChildren(const TComponent* ARoot) const {
  std::vector<TComponent*> children;
  for (TmzCustomStyle* style : FStyles)
    if (style->Owner() == ARoot) children.push_back(style);
  for (TmzCustomStyleSheet* sheet : FSheets)
    if (sheet->Owner() == ARoot) children.push_back(sheet);
  return children;
}

TmzStyleRepository* TmzStyleRepository::ParentAsRepository(TComponent* AParent) {
  auto* repository = dynamic_cast<TmzStyleRepository*>(AParent);
  // Null passes through as null, which takes the item out of its repository; only a non-null
  // component of another class raises.
  if (AParent && !repository) throw EInvalidCast("Invalid class typecast");
  return repository;
}
