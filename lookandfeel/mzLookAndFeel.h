#pragma once
// Look-and-feel settings. Each control owns a TmzLookAndFeel holding two values, the kind and the
// native-style switch; a value is either assigned locally or taken from the master (another settings
// object, else the process-wide ApplicationLookAndFeel). Changes travel down the chain: a settings
// object that changes tells its listeners (dependent settings objects and controllers) and its
// OnLookAndFeelChanged; a dependent passes on only what it did not assign itself. The painter class
// follows from the effective values: the native painter while native style is on and visual styles
// are usable, otherwise the kind's painter.
#include <memory>
#include <string>
#include <vector>

#include "core/mzClasses.h"
#include "core/mzSystemPalette.h"
#include "lookandfeel/mzLookAndFeelPainters.h"
#include "lookandfeel/mzLookAndFeelTypes.h"
#include "lookandfeel/mzTheme.h"
#include "platform/base/Component.h"

class TmzLookAndFeel;

// Receives the changes of a settings object it registered with.
class LookAndFeelChangeListener {
public:
  virtual ~LookAndFeelChangeListener() = default;
  virtual TObject* GetListenerObject() = 0;
  virtual void MasterChanged(TmzLookAndFeel* ASender, TmzLookAndFeelValues AChangedValues) = 0;
  virtual void MasterDestroying(TmzLookAndFeel* ASender) = 0;
};

using TmzLookAndFeelChangedEvent = TEvent<TmzLookAndFeelValues>;

class TmzLookAndFeel : public TmzInterfacedPersistent, public LookAndFeelChangeListener {
public:
  // Registers with ApplicationLookAndFeel, its master until another one is set.
  explicit TmzLookAndFeel(TPersistent* AOwner);
  // Tells the listeners it is going (they fall back to the application settings) and unregisters.
  ~TmzLookAndFeel() override;
  // From another TmzLookAndFeel: the assigned values, which values are assigned, and the master.
  void Assign(const TPersistent& ASource) override;

  TmzLookAndFeelValues AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(TmzLookAndFeelValues AValue);
  // The effective values; setting one assigns it (even when it is already in effect).
  TmzLookAndFeelKind Kind() const { return FCurrentKind; }
  void SetKind(TmzLookAndFeelKind AValue);
  bool NativeStyle() const { return FCurrentNativeStyle; }
  void SetNativeStyle(bool AValue);
  // The set master, else ApplicationLookAndFeel; null for the application settings themselves.
  // The master is not owned.
  TmzLookAndFeel* Master() const;
  void SetMaster(TmzLookAndFeel* AValue);

  TmzLookAndFeelPainterClass Painter() const;
  // As Painter, with the test that visual styles are usable for AType.
  TmzLookAndFeelPainterClass GetPainterFor(ThemedObjectType AType) const;

  // Listeners are not owned; one is added once. Controllers register with the application settings
  // only (elsewhere they are ignored); when the last one leaves, the application settings drop their
  // assigned values.
  void AddChangeListener(LookAndFeelChangeListener* AListener);
  void RemoveChangeListener(LookAndFeelChangeListener* AListener);
  // How many controllers are registered (application settings only).
  int ControllerCount() const { return FControllerCount; }
  bool IsApplication() const { return FIsApplication; }

  TmzLookAndFeelChangedEvent OnLookAndFeelChanged;

  // LookAndFeelChangeListener
  TObject* GetListenerObject() override { return this; }
  void MasterChanged(TmzLookAndFeel* ASender, TmzLookAndFeelValues AChangedValues) override;
  void MasterDestroying(TmzLookAndFeel* ASender) override;

protected:
  virtual TmzLookAndFeelKind GetActiveKind() const;
  virtual bool GetActiveNativeStyle() const;
  virtual void SystemPaletteChanged();

private:
  friend TmzLookAndFeel* ApplicationLookAndFeel();
  struct TApplicationTag {};
  TmzLookAndFeel(TPersistent* AOwner, TApplicationTag);

  void SaveState();
  // Fires the values whose effective result differs from the last SaveState.
  void CheckStateChanges();
  void Changed(TmzLookAndFeelValues AChangedValues);
  void ChangeMaster(TmzLookAndFeel* AValue);

  TmzLookAndFeelValues FAssignedValues;
  std::vector<LookAndFeelChangeListener*> FChangeListeners;  // not owned; null while being destroyed
  TmzLookAndFeelKind FCurrentKind = lfUltraFlat;
  bool FCurrentNativeStyle = false;
  TmzLookAndFeelKind FKind = lfUltraFlat;
  bool FNativeStyle = false;
  bool FIsApplication = false;
  TmzLookAndFeel* FMaster = nullptr;
  TmzLookAndFeelKind FPrevKind = lfUltraFlat;
  bool FPrevNativeStyle = false;
  std::unique_ptr<TmzSystemPaletteChangedNotifier> FPaletteNotifier;
  int FControllerCount = 0;
};

// The process-wide settings (no master), created on first use; null once the program is ending.
TmzLookAndFeel* ApplicationLookAndFeel();

// The painter for a native-style flag and a kind, by the same rule as TmzLookAndFeel::Painter.
TmzLookAndFeelPainterClass GetLookAndFeelPainterClass(bool ANativeStyle, TmzLookAndFeelKind AKind);

// Exposes the application-wide values to the application (placed on a form). While at least one
// controller exists the application values are what they set; when the last one goes, they return to
// lfUltraFlat without native style.
class TmzLookAndFeelController : public TComponent, public LookAndFeelChangeListener {
public:
  explicit TmzLookAndFeelController(TComponent* AOwner);
  ~TmzLookAndFeelController() override;

  TmzLookAndFeelKind Kind() const;
  void SetKind(TmzLookAndFeelKind AValue);
  bool NativeStyle() const;
  void SetNativeStyle(bool AValue);

  TObject* GetListenerObject() override { return this; }
  void MasterChanged(TmzLookAndFeel*, TmzLookAndFeelValues) override {}
  void MasterDestroying(TmzLookAndFeel*) override {}
};
