/*
 * Keeps a component's three design-time links in step with what GetFakeComponentLinks reports, and
 * relays removal notices to an event. Loading in design mode refills the links. A newly linked
 * component is asked for a free notification, so that Notification can null its slot before the
 * pointer dangles.
 */
#include "core/mzClasses.h"

#include <algorithm>

// --- TmzComponent --------------------------------------------------------------------------------

TmzComponent::TmzComponent(TComponent* AOwner) : TComponent(AOwner) {}

TmzComponent::~TmzComponent() = default;

void TmzComponent::GetFakeComponentLinks(std::vector<TComponent*>&) {}

void TmzComponent::Loaded() {
  TComponent::Loaded();
  RefreshFakeComponentLinks();
}

void TmzComponent::RefreshFakeComponentLinks() {
  if (IsDesigning() && Owner()) UpdateFakeLinks();
}

void TmzComponent::UpdateFakeLinks() {
  std::vector<TComponent*> list;
  GetFakeComponentLinks(list);
  // Slots beyond the end of the list become null: a list of one leaves links 2 and 3 empty, and a
  // fourth entry is ignored.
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
