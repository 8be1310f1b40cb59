#pragma once
// Style controllers: components that hold four container styles which many containers share. A
// container's normal style names a controller (or, by default, DefaultEditStyleController); every
// value its styles leave unassigned is read from the controller's style of the same state, and the
// controller's normal look and feel becomes the master of the container's.
//
// Flow: a change of any of the controller's styles fires OnStyleChanged and then tells each
// listening style (in the order they joined) ControllerChanged, which changes that style and so
// reaches its container. Destroying the controller tells every listener to drop it first.
//
// Example:
//   auto* controller = TComponent::Create<TmzEditStyleController>(form);
//   controller->Style().SetColor(clInfoBk);
//   edit->Style().SetStyleController(controller);   // the edit now shows clInfoBk
#include <memory>
#include <vector>

#include "editors/mzContainerStyle.h"
#include "platform/base/Component.h"

class TmzStyleController : public TComponent, public ImzContainerStyleOwner {
public:
  explicit TmzStyleController(TComponent* AOwner);
  // Listeners drop the controller, then the styles go.
  ~TmzStyleController() override;
  // Creates the styles from StyleClass.
  void AfterConstruction() override;

  TmzContainerStyle& Style() const { return FStyles->Style(); }
  TmzContainerStyle& StyleDisabled() const { return FStyles->StyleDisabled(); }
  TmzContainerStyle& StyleFocused() const { return FStyles->StyleFocused(); }
  TmzContainerStyle& StyleHot() const { return FStyles->StyleHot(); }
  TmzContainerStyle& Styles(TmzContainerStateItem AState) const { return FStyles->Styles(AState); }
  // The normal style's own controller (the default one reads as null). Published read-only.
  TmzStyleController* FakeStyleController() const { return Style().StyleController(); }

  // Listening styles (normal styles of containers and of other controllers), not owned. Adding one
  // makes this controller's look and feel its look and feel's master; removing clears that master.
  // A style is listed once.
  void AddListener(TmzContainerStyle* AStyle);
  void RemoveListener(TmzContainerStyle* AStyle);
  int ListenerCount() const { return int(FListeners.size()); }
  bool HasListener(const TmzContainerStyle* AStyle) const;

  TNotifyEvent OnStyleChanged;

  // ImzContainerStyleOwner: the default controller's own styles have no controller.
  bool UsesDefaultStyleController() const override { return !IsDefaultController(); }
  // DefaultEditStyleController answers true.
  virtual bool IsDefaultController() const { return false; }

protected:
  // The class of the four styles.
  virtual TmzContainerStyleClass StyleClass() const { return ContainerStyleClassOf<TmzContainerStyle>(); }
  // One of the four styles changed.
  virtual void StyleChanged(TObject* ASender);

private:
  std::unique_ptr<TmzContainerStyles> FStyles;
  std::vector<TmzContainerStyle*> FListeners;  // not owned
};

// The controller of edit styles.
class TmzEditStyleController : public TmzStyleController {
public:
  using TmzStyleController::TmzStyleController;

  TmzEditStyle& Style() const { return static_cast<TmzEditStyle&>(TmzStyleController::Style()); }
  TmzEditStyle& StyleDisabled() const { return static_cast<TmzEditStyle&>(TmzStyleController::StyleDisabled()); }
  TmzEditStyle& StyleFocused() const { return static_cast<TmzEditStyle&>(TmzStyleController::StyleFocused()); }
  TmzEditStyle& StyleHot() const { return static_cast<TmzEditStyle&>(TmzStyleController::StyleHot()); }

protected:
  TmzContainerStyleClass StyleClass() const override { return ContainerStyleClassOf<TmzEditStyle>(); }
};

// The process-wide controller every edit style starts with; created on first use, freed when the
// program ends (null from then on).
TmzEditStyleController* DefaultEditStyleController();
