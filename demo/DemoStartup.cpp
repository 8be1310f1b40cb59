#include "demo/DemoStartup.h"

#include "filter/mzGridFilterUIImpl.h"
#include "grid/card/mzGridCardViewStyleSheetEditorPreview.h"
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
  // Also made by the unit's own initialisation, which a static link may leave out.
  RegisterCardViewStyleSheetEditorPreview();
  RegisterGridFilterUI();
  CreateDemoMainWindow();
  CreateDemoDataModule();
}
