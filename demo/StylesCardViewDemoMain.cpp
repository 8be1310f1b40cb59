#include "demo/StylesCardViewDemoMain.h"

#include "demo/AboutDemoForm.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keys.h"

TStylesCardViewDemoMainForm* StylesCardViewDemoMainForm = nullptr;

namespace {
TMenuItem* NewItem(TComponent* AOwner, TMenuItem* AParent, const char* AName, const char* ACaption) {
  auto* item = TComponent::Create<TMenuItem>(AOwner);
  item->SetName(AName);
  item->SetCaption(ACaption);
  AParent->Add(item);
  return item;
}
}  // namespace

TStylesCardViewDemoMainForm::TStylesCardViewDemoMainForm(TComponent* AOwner) : TForm(AOwner) {
  SetName("StylesCardViewDemoMainForm");
  SetCaption("Kelvora StylesCardView Demo");
  SetColor(clBtnFace);
  Font().SetName("MS Sans Serif");
  Font().SetHeight(-11);
  SetBounds(0, 0, 824, 630);
  SetPosition(poScreenCenter);
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };

  lbDescrip = TComponent::Create<TLabel>(this);
  lbDescrip->SetName("lbDescrip");
  lbDescrip->SetParent(this);
  lbDescrip->SetAlign(alTop);
  lbDescrip->SetAutoSize(false);
  lbDescrip->SetHeight(33);
  lbDescrip->SetWordWrap(true);
  lbDescrip->SetColor(RGB(49, 106, 197));
  lbDescrip->Font().SetName("MS Sans Serif");
  lbDescrip->Font().SetHeight(-13);
  lbDescrip->Font().SetStyle({fsBold});
  lbDescrip->Font().SetColor(clWhite);
  lbDescrip->SetCaption(
      "Practice using style sheets in a card view. Experiment by changing the Options View and pressing "
      "the Edit User-Defined Style Sheet button below. Click 'About this demo' for more information.");

  sbMain = TComponent::Create<TStatusBar>(this);
  sbMain->SetName("sbMain");
  sbMain->SetParent(this);
  sbMain->SetAlign(alBottom);
  sbMain->SetHeight(19);
  sbMain->SetSimplePanel(true);
  sbMain->SetAutoHint(true);
  sbMain->SetShowHint(true);

  mmMain = TComponent::Create<TMainMenu>(this);
  mmMain->SetName("mmMain");
  TMenuItem* root = mmMain->Items();
  miFile = NewItem(this, root, "miFile", "&File");
  miExit = NewItem(this, miFile, "miExit", "E&xit");
  miExit->SetShortCut(ShortCut('X', {ssAlt}));
  miExit->SetHint("Press to quit the demo-program");
  miExit->OnClick = [this](TObject* Sender) { miExitClick(Sender); };
  miOptions = NewItem(this, root, "miOptions", "Options");
  miLookFeel = NewItem(this, miOptions, "miLookFeel", "&Look&&Feel");
  miAbout = NewItem(this, root, "miAbout", "&About this demo");
  miAbout->SetHint("Displays the brief description of the current demo features");
  miAbout->OnClick = [this](TObject* Sender) { miAboutClick(Sender); };
  SetMenu(mmMain);
}

TStylesCardViewDemoMainForm::~TStylesCardViewDemoMainForm() {
  if (StylesCardViewDemoMainForm == this) StylesCardViewDemoMainForm = nullptr;
}

void TStylesCardViewDemoMainForm::FormCreate(TObject*) {
  // Nothing of the frame needs setting up once the window exists; the side panel's controls, when
  // present, take their value ranges here.
}

void TStylesCardViewDemoMainForm::miExitClick(TObject*) { Close(); }

void TStylesCardViewDemoMainForm::miAboutClick(TObject*) { OpenAboutBox(); }
