#include "demo/StylesCardViewDemoMain.h"

#include <iterator>
#include <vector>

#include "demo/AboutDemoForm.h"
#include "grid/card/mzGridCardViewInfo.h"
#include "grid/card/mzGridCardViewViewInfo.h"
#include "grid/card/mzGridDBCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridControlHandlers.h"
#include "grid/framework/mzGridDetailsSite.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/framework/mzGridSite.h"
#include "grid/table/mzGridRecords.h"
#include "grid/table/mzGridTableController.h"
#include "platform/ui/Color.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Platform.h"

TStylesCardViewDemoMainForm* StylesCardViewDemoMainForm = nullptr;

namespace {
TMenuItem* NewItem(TComponent* AOwner, TMenuItem* AParent, const char* AName, const char* ACaption) {
  auto* item = TComponent::Create<TMenuItem>(AOwner);
  item->SetName(AName);
  item->SetCaption(ACaption);
  AParent->Add(item);
  return item;
}

// The persons' fields in the order of the rows; the caption row comes first.
const char* const PersonFields[] = {"FullName",        "ID",        "FIRSTNAME",   "SECONDNAME",
                                    "GENDER",          "BIRTHNAME", "DATEOFBIRTH", "BIRTHCOUNTRY",
                                    "LOCATIONOFBIRTH", "BIOGRAPHY", "NICKNAME"};

std::string ScreenRectText(const TControl* AControl, const TRect& ARect) {
  const TPoint topLeft = AControl->ClientToScreen({ARect.Left, ARect.Top});
  return std::to_string(topLeft.X) + " " + std::to_string(topLeft.Y) + " " +
         std::to_string(topLeft.X + ARect.Width()) + " " + std::to_string(topLeft.Y + ARect.Height());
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

  mzGrid = TComponent::Create<TmzGrid>(this);
  mzGrid->SetName("mzGrid");
  mzGrid->SetParent(this);
  mzGrid->SetAlign(alClient);
  mzGrid->RootLevelOptions().SetDetailTabsPosition(dtpTop);
  mzGrid->OnActiveTabChanged = [this](TObject* Sender, TmzGridLevel* ALevel) {
    mzGridActiveTabChanged(Sender, ALevel);
  };
  mzGrid->OnLayoutChanged = [this](TObject* Sender, TmzCustomGridView* AView) {
    mzGridLayoutChanged(Sender, AView);
  };
  cvMolvane = CreatePersonsView("cvMolvane", "cvMolvaneFullname", true);
  cvSlate = CreatePersonsView("cvSlate", "cvSlateFullName", false);
  cvHighContrast = CreatePersonsView("cvHighContrast", "cvHighContrastFullName", false);
  cvUserDefined = CreatePersonsView("cvUserDefined", "cvUserDefinedFullName", false);
  // The form is loading: the first level becomes active without OnActiveTabChanged, and its view
  // becomes the grid's focused view.
  lvMolvane = CreateLevel("lvMolvane", "Molvane", cvMolvane);
  lvSlate = CreateLevel("lvSlate", "Slate", cvSlate);
  lvHighContrast = CreateLevel("lvHighContrast", "High Contrast", cvHighContrast);
  lvUserDefined = CreateLevel("lvUserDefined", "User Defined", cvUserDefined);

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

TmzGridDBCardView* TStylesCardViewDemoMainForm::CreatePersonsView(const std::string& AName,
                                                                  const std::string& ACaptionRowName,
                                                                  bool ANickNameBeforeBiography) {
  auto* view = mzGrid->CreateView<TmzGridDBCardView>();
  view->SetName(AName);
  ReferenceByName(view, "StylesCardViewDemoMainDM.dsPersons", [view](TComponent* ASource) {
    view->DataController()->SetDataSource(static_cast<TDataSource*>(ASource));
  });
  view->OptionsView().SetCardWidth(300);
  view->OptionsView().SetCellAutoHeight(true);

  std::vector<std::string> fields(std::begin(PersonFields), std::end(PersonFields));
  if (ANickNameBeforeBiography) std::swap(fields[9], fields[10]);
  for (const std::string& field : fields) {
    TmzGridDBCardViewRow* row = CreateRow(view, field == "FullName" ? ACaptionRowName : AName + field, field);
    if (field == "FullName") row->SetKind(rkCaption);
    if (field == "BIOGRAPHY") row->Options().SetFiltering(false);
  }
  view->OnFocusedRecordChanged = [view](TObject*, TmzCustomGridRecord*, TmzCustomGridRecord*, bool) {
    TraceFocus(view);
  };
  view->Controller().OnFocusedItemChanged = [view](TObject*, TmzCustomGridTableItem*, TmzCustomGridTableItem*) {
    TraceFocus(view);
  };
  view->Controller().OnTopRecordIndexChanged = [view](TObject*) {
    Trace("demo top " + view->Name() + " " + std::to_string(view->Controller().TopRecordIndex()));
  };
  return view;
}

TmzGridDBCardViewRow* TStylesCardViewDemoMainForm::CreateRow(TmzGridDBCardView* AView, const std::string& AName,
                                                             const std::string& AFieldName) {
  TmzGridDBCardViewRow* row = AView->CreateRow();
  row->SetName(AName);
  row->DataBinding()->SetFieldName(AFieldName);
  return row;
}

TmzGridLevel* TStylesCardViewDemoMainForm::CreateLevel(const std::string& AName, const std::string& ACaption,
                                                       TmzGridDBCardView* AView) {
  TmzGridLevel* level = mzGrid->Levels().Add();
  level->SetName(AName);
  level->SetCaption(ACaption);
  level->SetGridView(AView);
  return level;
}

void TStylesCardViewDemoMainForm::mzGridActiveTabChanged(TObject*, TmzGridLevel* ALevel) {
  // The side panel that shows the new tab's view options is not part of the window yet.
  if (!TraceEnabled()) return;
  auto* view = dynamic_cast<TmzGridCardView*>(ALevel->GridView());
  Trace("demo tab " + ALevel->Caption() + " cardwidth " +
        (view ? std::to_string(view->OptionsView().CardWidth()) : std::string("-")));
}

void TStylesCardViewDemoMainForm::mzGridLayoutChanged(TObject*, TmzCustomGridView*) {
  // The side panel's card width and border width follow the focused view once the panel exists.
  if (TmzCustomGridView* view = mzGrid->FocusedView()) TraceLayout(view);
}

void TStylesCardViewDemoMainForm::TraceFocus(TmzGridDBCardView* AView) {
  if (!TraceEnabled()) return;
  TmzCustomGridRecord* record = AView->Controller().FocusedRecord();
  TmzCustomGridTableItem* row = AView->Controller().FocusedItem();
  Trace("demo focus " + AView->Name() + " record " + std::to_string(record ? record->RecordIndex() : -1) +
        " row " + (row ? static_cast<TmzGridDBCardViewRow*>(row)->DataBinding()->FieldName() : "-"));
}

void TStylesCardViewDemoMainForm::TraceLayout(TmzCustomGridView* AView) {
  auto* view = dynamic_cast<TmzGridCardView*>(AView);
  if (!TraceEnabled() || !view || !view->Site()) return;
  std::string line =
      "demo layout " + view->Name() + " cardwidth " + std::to_string(view->OptionsView().CardWidth());
  if (TmzGridTopDetailsSiteViewInfo* site = mzGrid->ViewInfo().DetailsSite())
    for (int i = 0; i < site->TabsViewInfo()->Count(); ++i)
      line += " tab" + std::to_string(i) + " " + ScreenRectText(mzGrid, site->TabsViewInfo()->Items(i)->Bounds());
  auto* viewInfo = static_cast<TmzGridCardViewViewInfo*>(view->ViewInfo());
  TmzGridCardsViewInfo& cards = viewInfo->CardsViewInfo();
  for (int i = 0; i < 3; ++i)
    if (TmzCustomGridRecordViewInfo* card = cards.GetItem(i))
      line += " card" + std::to_string(card->Record()->RecordIndex()) + " " +
              ScreenRectText(view->Site(), card->Bounds());
  const TmzGridCardViewSeparatorsViewInfo& separators = viewInfo->Separators();
  for (int i = 0; i < separators.Count() && i < 2; ++i)
    line += " sep" + std::to_string(i) + " " + ScreenRectText(view->Site(), separators.Items(i));
  Trace(line);
}

void TStylesCardViewDemoMainForm::miExitClick(TObject*) { Close(); }

void TStylesCardViewDemoMainForm::miAboutClick(TObject*) { OpenAboutBox(); }
