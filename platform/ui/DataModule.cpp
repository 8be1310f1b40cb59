#include "platform/ui/DataModule.h"

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) {
  BeginLoading();
  RegisterGlobalComponent(this);
}

void TDataModule::AfterConstruction() {
  std::exception_ptr error;
  try {
    EndLoading();
  } catch (...) {
    error = std::current_exception();
  }
  DoCreate();
  if (error) std::rethrow_exception(error);
}

void TDataModule::DoCreate() {
  if (OnCreate) OnCreate(this);
}
