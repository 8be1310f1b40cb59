/*
 * Splits start-up in two: a derived constructor adds its components after BeginLoading, and
 * AfterConstruction closes the loading later.
 */
#include "platform/ui/DataModule.h"

#include "platform/ui/private/Construction.h"

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) {
  BeginLoading();
  RegisterGlobalComponent(this);
}

void TDataModule::AfterConstruction() {
  EndLoadingThenCreate([this] { EndLoading(); }, [this] { DoCreate(); });
}

void TDataModule::DoCreate() { CallEvent(OnCreate, this); }
