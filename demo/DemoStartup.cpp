/*
 * Creates the demo's main window and then its data module, storing each in its global pointer;
 * StartDemo runs both steps in that fixed order.
 */
#include "demo/DemoStartup.h"

#include "platform/ui/Application.h"

TStylesCardViewDemoMainForm* CreateDemoMainWindow() {
  Application->SetTitle(DemoTitle);
  StylesCardViewDemoMainForm = Application->CreateForm<TStylesCardViewDemoMainForm>();
  return StylesCardViewDemoMainForm;
}

TStylesCardViewDemoMainDM* CreateDemoDataModule() {
  StylesCardViewDemoMainDM = Application->CreateForm<TStylesCardViewDemoMainDM>();
  return StylesCardViewDemoMainDM;
}

void StartDemo() {
  CreateDemoMainWindow();
  CreateDemoDataModule();
}
