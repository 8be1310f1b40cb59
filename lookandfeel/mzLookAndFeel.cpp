/*
 * Resolves the effective kind and native style of a settings object from its own assigned values
 * or its master's, and spreads changes to the registered listeners. Setters put SaveState before
 * and CheckStateChanges after their work; a difference leads to Changed, which refreshes the
 * cached values and then calls MasterChanged on the listeners. Dependents read the master's cached
 * values, so the cache has to be current before they are told. The application settings end the
 * chain; they are created on first request and deleted at exit.
 */
#include "lookandfeel/mzLookAndFeel.h"

#include <algorithm>

#include "lookandfeel/mzFlatPainter.h"
#include "lookandfeel/mzNativePainter.h"
#include "lookandfeel/mzOffice11Painter.h"
#include "lookandfeel/mzUltraFlatPainter.h"

namespace {
// A plain pointer: settings objects freed during the program's exit find it cleared.
TmzLookAndFeel* GApplicationLookAndFeel = nullptr;
// Once set, ApplicationLookAndFeel returns null instead of creating a second object, so callers
// must cope with null during exit.
bool GApplicationLookAndFeelEnded = false;

// Frees the application settings when the program ends.
struct TApplicationLookAndFeelHolder {
  ~TApplicationLookAndFeelHolder() {
    // Set before the delete: the destructor clears GApplicationLookAndFeel and calls the
    // listeners, whose SetMaster asks for the application settings again and would otherwise
    // create a new object.
    GApplicationLookAndFeelEnded = true;
    delete GApplicationLookAndFeel;
  }
};

bool IsController(LookAndFeelChangeListener* AListener) {
  return dynamic_cast<TmzLookAndFeelController*>(AListener->GetListenerObject()) != nullptr;
}

TmzLookAndFeelPainterClass KindPainter(TmzLookAndFeelKind AKind) {
  switch (AKind) {
    case lfFlat:
      return TmzFlatLookAndFeelPainter::Instance();
    case lfStandard:
      return TmzStandardLookAndFeelPainter::Instance();
    case lfOffice11:
      return TmzOffice11LookAndFeelPainter::Instance();
    default:
      return TmzUltraFlatLookAndFeelPainter::Instance();
  }
}
}  // namespace

TmzLookAndFeel* ApplicationLookAndFeel() {
  if (!GApplicationLookAndFeel && !GApplicationLookAndFeelEnded) {
    static TApplicationLookAndFeelHolder holder;
    GApplicationLookAndFeel = new TmzLookAndFeel(nullptr, TmzLookAndFeel::TApplicationTag{});
  }
  return GApplicationLookAndFeel;
}

TmzLookAndFeelPainterClass GetLookAndFeelPainterClass(bool ANativeStyle, TmzLookAndFeelKind AKind) {
  if (ANativeStyle && VisualStylesUsable()) return TmzWinXPLookAndFeelPainter::Instance();
  return KindPainter(AKind);
}

// --- TmzLookAndFeel ------------------------------------------------------------------------------

TmzLookAndFeel::TmzLookAndFeel(TPersistent* AOwner, TApplicationTag)
    : TmzInterfacedPersistent(AOwner), FIsApplication(true) {
  FPaletteNotifier = MakeObject<TmzSystemPaletteChangedNotifier>(false);
  FPaletteNotifier->OnPaletteChanged = [this](TObject*) { SystemPaletteChanged(); };
}

TmzLookAndFeel::TmzLookAndFeel(TPersistent* AOwner) : TmzInterfacedPersistent(AOwner) {
  FPaletteNotifier = MakeObject<TmzSystemPaletteChangedNotifier>(false);
  FPaletteNotifier->OnPaletteChanged = [this](TObject*) { SystemPaletteChanged(); };
  if (TmzLookAndFeel* master = Master()) master->AddChangeListener(this);
  FCurrentKind = GetActiveKind();
  FCurrentNativeStyle = GetActiveNativeStyle();
}

TmzLookAndFeel::~TmzLookAndFeel() {
  // Goes first, so that no palette callback reaches an object that is being taken apart.
  FPaletteNotifier.reset();
  // The application settings go first, so that listeners falling back find none.
  if (FIsApplication && GApplicationLookAndFeel == this) GApplicationLookAndFeel = nullptr;
  // From here on AddChangeListener refuses entries and RemoveChangeListener only writes nulls,
  // which keeps the indexes of the loop below valid while listeners unregister.
  Destroying();
  for (size_t i = 0; i < FChangeListeners.size(); ++i)
    if (LookAndFeelChangeListener* listener = FChangeListeners[i]) listener->MasterDestroying(this);
  FChangeListeners.clear();
  if (TmzLookAndFeel* master = Master()) master->RemoveChangeListener(this);
}

void TmzLookAndFeel::Assign(const TPersistent& ASource) {
  const auto* source = dynamic_cast<const TmzLookAndFeel*>(&ASource);
  if (!source) {
    TmzInterfacedPersistent::Assign(ASource);
    return;
  }
  // One SaveState and CheckStateChanges pair spans the values and the master together, so the
  // listeners are told once at most.
  SaveState();
  FKind = source->FKind;
  FNativeStyle = source->FNativeStyle;
  FAssignedValues = source->FAssignedValues;
  // Null when the source is the application settings, which makes this object depend on them
  // directly.
  ChangeMaster(source->Master());
  CheckStateChanges();
}

void TmzLookAndFeel::SetAssignedValues(TmzLookAndFeelValues AValue) {
  if (FAssignedValues == AValue) return;
  SaveState();
  FAssignedValues = AValue;
  CheckStateChanges();
}

// Has an effect even for an equal value, because lfvKind becomes assigned: setting lfUltraFlat
// while the master also has lfUltraFlat tells nobody, but later changes of the master's kind no
// longer come through.
void TmzLookAndFeel::SetKind(TmzLookAndFeelKind AValue) {
  SaveState();
  FAssignedValues.Include(lfvKind);
  FKind = AValue;
  CheckStateChanges();
}

void TmzLookAndFeel::SetNativeStyle(bool AValue) {
  SaveState();
  FAssignedValues.Include(lfvNativeStyle);
  FNativeStyle = AValue;
  CheckStateChanges();
}

TmzLookAndFeel* TmzLookAndFeel::Master() const {
  if (FIsApplication) return nullptr;
  return FMaster ? FMaster : ApplicationLookAndFeel();
}

void TmzLookAndFeel::SetMaster(TmzLookAndFeel* AValue) {
  if (FIsApplication || AValue == this) return;
  // Null and the application object mean the same master, so switching between them is no change
  // and FMaster stays as it was.
  if ((AValue ? AValue : ApplicationLookAndFeel()) == Master()) return;
  SaveState();
  ChangeMaster(AValue);
  CheckStateChanges();
}

void TmzLookAndFeel::ChangeMaster(TmzLookAndFeel* AValue) {
  if (FIsApplication || AValue == this) return;
  if (TmzLookAndFeel* master = Master()) master->RemoveChangeListener(this);
  FMaster = AValue;
  if (TmzLookAndFeel* master = Master()) master->AddChangeListener(this);
}

TmzLookAndFeelPainterClass TmzLookAndFeel::Painter() const {
  return GetLookAndFeelPainterClass(NativeStyle(), Kind());
}

// Visual styles are tested per element type, so one object can give the native painter for some
// types and the kind's painter for others.
TmzLookAndFeelPainterClass TmzLookAndFeel::GetPainterFor(ThemedObjectType AType) const {
  if (NativeStyle() && VisualStylesUsable(AType)) return TmzWinXPLookAndFeelPainter::Instance();
  return KindPainter(Kind());
}

void TmzLookAndFeel::AddChangeListener(LookAndFeelChangeListener* AListener) {
  if (!AListener || IsDestroying()) return;
  const bool controller = IsController(AListener);
  if (controller && !FIsApplication) return;  // controllers talk to the application settings only
  if (std::find(FChangeListeners.begin(), FChangeListeners.end(), AListener) != FChangeListeners.end()) return;
  FChangeListeners.push_back(AListener);
  if (controller) ++FControllerCount;
}

void TmzLookAndFeel::RemoveChangeListener(LookAndFeelChangeListener* AListener) {
  auto it = std::find(FChangeListeners.begin(), FChangeListeners.end(), AListener);
  if (it == FChangeListeners.end() || !AListener) return;
  // While the destructor walks the list, removals leave a hole instead of shrinking it.
  if (IsDestroying())
    *it = nullptr;
  else
    FChangeListeners.erase(it);
  // IsController looks at the dynamic type, so a controller has to unregister while it still is
  // one, as its destructor body does. Clearing the values goes through the normal change path, so
  // dependents hear of it.
  if (FIsApplication && IsController(AListener) && --FControllerCount == 0) SetAssignedValues({});
}

// With both values reported and the kind assigned here, only lfvNativeStyle is passed on; if
// nothing is left, Changed returns at once.
void TmzLookAndFeel::MasterChanged(TmzLookAndFeel*, TmzLookAndFeelValues AChangedValues) {
  Changed(AChangedValues - FAssignedValues);
}

void TmzLookAndFeel::MasterDestroying(TmzLookAndFeel*) { SetMaster(nullptr); }

TmzLookAndFeelKind TmzLookAndFeel::GetActiveKind() const {
  if (FAssignedValues.Contains(lfvKind)) return FKind;
  if (FIsApplication) return lfUltraFlat;
  const TmzLookAndFeel* master = Master();
  return master ? master->Kind() : lfUltraFlat;
}

bool TmzLookAndFeel::GetActiveNativeStyle() const {
  if (FAssignedValues.Contains(lfvNativeStyle)) return FNativeStyle;
  if (FIsApplication) return false;
  const TmzLookAndFeel* master = Master();
  return master ? master->NativeStyle() : false;
}

// The flag itself has not changed, so a comparison with SaveState would find nothing; calling
// Changed directly tells the listeners all the same.
void TmzLookAndFeel::SystemPaletteChanged() { Changed({lfvNativeStyle}); }

void TmzLookAndFeel::SaveState() {
  FPrevKind = GetActiveKind();
  FPrevNativeStyle = GetActiveNativeStyle();
}

void TmzLookAndFeel::CheckStateChanges() {
  TmzLookAndFeelValues changed;
  if (GetActiveKind() != FPrevKind) changed.Include(lfvKind);
  if (GetActiveNativeStyle() != FPrevNativeStyle) changed.Include(lfvNativeStyle);
  if (changed.Empty()) {
    // Nothing visible changed; keep the cache in step with the (equal) effective values anyway.
    FCurrentKind = GetActiveKind();
    FCurrentNativeStyle = GetActiveNativeStyle();
    return;
  }
  Changed(changed);
}

void TmzLookAndFeel::Changed(TmzLookAndFeelValues AChangedValues) {
  if (AChangedValues.Empty() || IsDestroying()) return;
  FCurrentKind = GetActiveKind();
  FCurrentNativeStyle = GetActiveNativeStyle();
  // A listener may remove itself: the walk advances only when the list did not shrink.
  size_t i = 0;
  while (i < FChangeListeners.size()) {
    const size_t count = FChangeListeners.size();
    if (FChangeListeners[i]) FChangeListeners[i]->MasterChanged(this, AChangedValues);
    // With A, B, C listed, B removing itself at index 1 shrinks the list from 3 to 2; the index
    // stays at 1, where C now stands.
    if (FChangeListeners.size() >= count) ++i;
  }
  CallEvent(OnLookAndFeelChanged, this, AChangedValues);
}

// --- TmzLookAndFeelController --------------------------------------------------------------------

TmzLookAndFeelController::TmzLookAndFeelController(TComponent* AOwner) : TComponent(AOwner) {
  // Null while the program ends; the controller then stays unregistered and its setters do
  // nothing.
  if (TmzLookAndFeel* application = ApplicationLookAndFeel()) application->AddChangeListener(this);
}

TmzLookAndFeelController::~TmzLookAndFeelController() {
  if (TmzLookAndFeel* application = ApplicationLookAndFeel()) application->RemoveChangeListener(this);
}

TmzLookAndFeelKind TmzLookAndFeelController::Kind() const {
  const TmzLookAndFeel* application = ApplicationLookAndFeel();
  return application ? application->Kind() : lfUltraFlat;
}

void TmzLookAndFeelController::SetKind(TmzLookAndFeelKind AValue) {
  if (TmzLookAndFeel* application = ApplicationLookAndFeel()) application->SetKind(AValue);
}

bool TmzLookAndFeelController::NativeStyle() const {
  const TmzLookAndFeel* application = ApplicationLookAndFeel();
  return application && application->NativeStyle();
}

void TmzLookAndFeelController::SetNativeStyle(bool AValue) {
  if (TmzLookAndFeel* application = ApplicationLookAndFeel()) application->SetNativeStyle(AValue);
}
