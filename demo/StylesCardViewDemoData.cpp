#include "demo/StylesCardViewDemoData.h"

TStylesCardViewDemoMainDM* StylesCardViewDemoMainDM = nullptr;

TStylesCardViewDemoMainDM::TStylesCardViewDemoMainDM(TComponent* AOwner) : TDataModule(AOwner) {
  SetName("StylesCardViewDemoMainDM");
}

TStylesCardViewDemoMainDM::~TStylesCardViewDemoMainDM() {
  if (StylesCardViewDemoMainDM == this) StylesCardViewDemoMainDM = nullptr;
}
