#include "editors/mzStyleController.h"

#include <algorithm>
#include <utility>

namespace {
// The process-wide controller. Its own styles take no controller (that would be itself).
class TmzDefaultEditStyleController : public TmzEditStyleController {
public:
  using TmzEditStyleController::TmzEditStyleController;
  bool IsDefaultController() const override { return true; }
};

TmzEditStyleController* GDefaultEditStyleController = nullptr;
bool GDefaultEditStyleControllerEnded = false;

struct TDefaultEditStyleControllerHolder {
  ~TDefaultEditStyleControllerHolder() {
    GDefaultEditStyleControllerEnded = true;
    delete std::exchange(GDefaultEditStyleController, nullptr);
  }
};
}  // namespace

TmzEditStyleController* DefaultEditStyleController() {
  if (!GDefaultEditStyleController && !GDefaultEditStyleControllerEnded) {
    // The application look and feel is made first so that it outlives the controller, whose look
    // and feel has it as master.
    ApplicationLookAndFeel();
    static TDefaultEditStyleControllerHolder holder;
    GDefaultEditStyleController = TComponent::Create<TmzDefaultEditStyleController>(nullptr);
  }
  return GDefaultEditStyleController;
}

TmzStyleController::TmzStyleController(TComponent* AOwner) : TComponent(AOwner) {}

TmzStyleController::~TmzStyleController() {
  Destroying();
  // Each listener leaves (clearing its look-and-feel master) and then forgets this controller.
  while (!FListeners.empty()) {
    TmzContainerStyle* listener = FListeners.front();
    RemoveListener(listener);
    listener->ControllerFreeNotification(this);
  }
  FStyles.reset();
}

void TmzStyleController::AfterConstruction() {
  TComponent::AfterConstruction();
  FStyles = std::make_unique<TmzContainerStyles>(this, StyleClass(),
                                                 [this](TObject* ASender) { StyleChanged(ASender); });
}

void TmzStyleController::AddListener(TmzContainerStyle* AStyle) {
  if (!AStyle || HasListener(AStyle)) return;
  FListeners.push_back(AStyle);
  AStyle->LookAndFeel().SetMaster(&Style().LookAndFeel());
}

void TmzStyleController::RemoveListener(TmzContainerStyle* AStyle) {
  auto it = std::find(FListeners.begin(), FListeners.end(), AStyle);
  if (it == FListeners.end()) return;
  FListeners.erase(it);
  if (!AStyle->IsDestroying()) AStyle->LookAndFeel().SetMaster(nullptr);
}

bool TmzStyleController::HasListener(const TmzContainerStyle* AStyle) const {
  return std::find(FListeners.begin(), FListeners.end(), AStyle) != FListeners.end();
}

void TmzStyleController::StyleChanged(TObject*) {
  TDestructionGuard guard(this);
  CallEvent(OnStyleChanged, this);
  if (!guard.Alive() || IsDestroying()) return;
  // A listener may leave (or free its container) while being told; walk a copy and skip the gone.
  const std::vector<TmzContainerStyle*> listeners = FListeners;
  for (TmzContainerStyle* listener : listeners)
    if (HasListener(listener)) listener->ControllerChanged();
}
