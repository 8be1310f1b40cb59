#include "core/mzClasses.h"

#include <algorithm>

// --- Destruction-guard links ---------------------------------------------------------------------

namespace {
// The process-wide list of live links, created with the first link and freed with the last.
struct TmzObjectLinkController {
  std::vector<TmzObjectLink*> Links;
};
// A plain pointer, so that components freed during the program's exit still find it (or null).
TmzObjectLinkController* GLinkController = nullptr;

void Unlist(TmzObjectLink* ALink) {
  if (!GLinkController) return;
  auto& links = GLinkController->Links;
  links.erase(std::remove(links.begin(), links.end(), ALink), links.end());
  if (links.empty()) {
    delete GLinkController;
    GLinkController = nullptr;
  }
}
}  // namespace

std::unique_ptr<TmzObjectLink> AddObjectLink(TObject* AObject) {
  auto link = std::make_unique<TmzObjectLink>(AObject);
  if (!GLinkController) GLinkController = new TmzObjectLinkController();
  GLinkController->Links.push_back(link.get());
  return link;
}

void RemoveObjectLink(std::unique_ptr<TmzObjectLink> ALink) {
  if (ALink) Unlist(ALink.get());
}

void ClearObjectLinks(TObject* AObject) {
  if (!GLinkController || !AObject) return;
  std::vector<TmzObjectLink*> cleared;
  for (TmzObjectLink* link : GLinkController->Links)
    if (link->FRef == AObject) cleared.push_back(link);
  for (TmzObjectLink* link : cleared) {
    link->FRef = nullptr;
    Unlist(link);
  }
}

int ObjectLinkCount() { return GLinkController ? int(GLinkController->Links.size()) : 0; }

// --- TmzComponent --------------------------------------------------------------------------------

TmzComponent::TmzComponent(TComponent* AOwner) : TComponent(AOwner) {}

TmzComponent::~TmzComponent() { ClearObjectLinks(this); }

void TmzComponent::GetFakeComponentLinks(std::vector<TComponent*>&) {}

void TmzComponent::Loaded() {
  TComponent::Loaded();
  if (IsDesigning() && Owner()) UpdateFakeLinks();
}

void TmzComponent::UpdateFakeLinks() {
  std::vector<TComponent*> list;
  GetFakeComponentLinks(list);
  for (size_t i = 0; i < 3; ++i) {
    TComponent* link = i < list.size() ? list[i] : nullptr;
    if (link && link != FFakeComponentLinks[i]) FreeNotification(link);
    FFakeComponentLinks[i] = link;
  }
}

void TmzComponent::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  if (AOperation == opRemove)
    for (TComponent*& link : FFakeComponentLinks)
      if (link == AComponent) link = nullptr;
}

// --- TmzFreeNotificator --------------------------------------------------------------------------

void TmzFreeNotificator::AddSender(TComponent* ASender) {
  if (ASender) ASender->FreeNotification(this);
}

void TmzFreeNotificator::RemoveSender(TComponent* ASender) {
  if (ASender) ASender->RemoveFreeNotification(this);
}

void TmzFreeNotificator::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  if (AOperation == opRemove && OnFreeNotification) OnFreeNotification(this, AComponent);
}
