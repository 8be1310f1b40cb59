#pragma once
// A data module: a non-visual root that holds tables, data sources and repositories. Like a form it
// registers under its name and builds its components in its constructor while loading;
// AfterConstruction ends loading (Loaded runs on every component: tables open), binds the references
// by name that wait for it, then runs OnCreate.
#include "platform/base/Component.h"

class TDataModule : public TComponent {
public:
  explicit TDataModule(TComponent* AOwner);
  void AfterConstruction() override;

  TNotifyEvent OnCreate;

protected:
  virtual void DoCreate();
};
