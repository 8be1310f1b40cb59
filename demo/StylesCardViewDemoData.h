#pragma once
// The demo's data module: the non-visual root that holds what the main window's views show. It is
// created right after the main window; when it has finished loading, the main window's references to
// its components (by name, "StylesCardViewDemoMainDM.<component>") are bound.
#include "platform/ui/DataModule.h"

class TStylesCardViewDemoMainDM : public TDataModule {
public:
  explicit TStylesCardViewDemoMainDM(TComponent* AOwner);
  ~TStylesCardViewDemoMainDM() override;
  std::string ClassName() const override { return "TStylesCardViewDemoMainDM"; }
};

// The data module once created; null before and after.
extern TStylesCardViewDemoMainDM* StylesCardViewDemoMainDM;
