/*
 * Runs the demo inside the test process and checks its start-up, the about box, the menu hints and
 * closing by keyboard. The fixture steers the global Application and Screen: errors go to a list,
 * the monitor layout is fixed, and the program name points into a temporary folder where About.txt
 * is looked for. Tests then call StartDemo, or create the windows one by one where the order of
 * creation matters. Since those globals outlive a test, TearDown destroys the components and puts
 * back neutral settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/AboutDemoForm.h"
#include "demo/DemoStartup.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Screen.h"
#include "tests/demo/DemoDataFolder.h"

namespace fs = std::filesystem;

namespace {
// Data is a member, so the table copy exists before SetUp runs and is deleted after TearDown has
// destroyed the components that use it.
class DemoTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(TDemoDataFolder::TablesBuilt()) << "build the target mz_demo_tables first";
    // Errors are collected, never shown: the default display is a modal message box.
    Application->OnException = [this](TObject*, const std::exception& AError) { Errors.push_back(AError.what()); };
    // The work area ends at 994, 30 pixels above the bottom of the screen. Fixed sizes keep the
    // expected positions independent of the real display.
    Screen->SetMonitorsForTesting({TMonitor{0, Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 994), true}});
    // The process ID keeps test programs running at the same time out of each other's folder. A
    // leftover About.txt is removed, so a test starts without one until it calls WriteAbout.
    Folder = fs::temp_directory_path() / ("mz-demo-test-" + std::to_string(::getpid()));
    fs::create_directories(Folder);
    fs::remove(Folder / "About.txt");
    Application->SetExeName((Folder / "StylesCardViewDemo").string());
  }
  void TearDown() override {
    // Components are destroyed while the handler still collects errors. The handler is cleared
    // afterwards because it captures this fixture, which is about to go away.
    Application->DestroyComponents();
    Application->OnException = nullptr;
    Application->SetExeName({});
    Screen->SetMonitorsForTesting({});
    fs::remove_all(Folder);
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next call reads it.
  void WriteAbout(const std::string& AText) { std::ofstream(Folder / "About.txt") << AText; }

  fs::path Folder;
  TDemoDataFolder Data;
  std::vector<std::string> Errors;
};

TEST_F(DemoTest, StartUpCreatesTheMainWindowFirstThenTheDataModule) {
  StartDemo();
  ASSERT_EQ(Application->ComponentCount(), 2);
  EXPECT_EQ(Application->Components(0), StylesCardViewDemoMainForm);
  EXPECT_EQ(Application->Components(1), StylesCardViewDemoMainDM);
  EXPECT_EQ(Application->MainForm(), StylesCardViewDemoMainForm);
  EXPECT_EQ(Application->Title(), "Kelvora StylesCardView Demo");
  EXPECT_FALSE(StylesCardViewDemoMainForm->IsLoading());
  EXPECT_FALSE(StylesCardViewDemoMainDM->IsLoading());
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(DemoTest, MainWindowReferencesBindOnceTheDataModuleExists) {
  TStylesCardViewDemoMainForm* main = CreateDemoMainWindow();
  auto* view = new TComponent(main);
  TComponent* dataSource = nullptr;
  // The name cannot be resolved yet, so the callback is kept and runs later, inside
  // CreateDemoDataModule. That is why the pointer is null now and set two lines further on.
  ReferenceByName(view, "StylesCardViewDemoMainDM.dsPersons", [&](TComponent* c) { dataSource = c; });
  EXPECT_EQ(dataSource, nullptr);
  TStylesCardViewDemoMainDM* dm = CreateDemoDataModule();
  ASSERT_NE(dataSource, nullptr);
  EXPECT_EQ(dataSource, dm->Tables.dsPersons);
  // Bound after the tables opened: the view sees an active dataset at once.
  EXPECT_TRUE(dm->Tables.dsPersons->DataSet()->Active());
}

TEST_F(DemoTest, AboutBoxIsCreatedOnceAndNotReloaded) {
  StartDemo();
  WriteAbout("First line\nSecond line\n");
  OpenAboutBox();
  ASSERT_NE(formAboutDemo, nullptr);
  TformAboutDemo* box = formAboutDemo;
  EXPECT_TRUE(box->Visible());
  // The line break at the end of the file does not show up as an extra empty line in the text.
  EXPECT_EQ(box->redDescription->Text(), "First line\nSecond line");
  EXPECT_EQ(box->Owner(), Application);

  // Changing the file while the box exists tells reuse from reloading: the menu click must show
  // the same object with the old text.
  WriteAbout("Changed");
  box->Close();
  EXPECT_FALSE(box->Visible());
  SimulateMenuClick(StylesCardViewDemoMainForm->miAbout);
  EXPECT_EQ(formAboutDemo, box);
  EXPECT_TRUE(box->Visible());
  EXPECT_EQ(box->redDescription->Text(), "First line\nSecond line");
}

TEST_F(DemoTest, MissingAboutFileReachesTheErrorDisplayAndTheNextClickTriesAgain) {
  StartDemo();
  std::string error;
  Application->OnException = [&](TObject*, const std::exception& AError) { error = AError.what(); };
  // An unchanged count after the failed click proves that no half-built box stays behind in
  // Application. With formAboutDemo still null, the second click creates the box afresh.
  const int components = Application->ComponentCount();
  SimulateMenuClick(StylesCardViewDemoMainForm->miAbout);
  EXPECT_EQ(error, "Cannot open file \"" + (Folder / "About.txt").string() + "\"");
  EXPECT_EQ(formAboutDemo, nullptr);
  EXPECT_EQ(Application->ComponentCount(), components);

  WriteAbout("Now it is there");
  error.clear();
  SimulateMenuClick(StylesCardViewDemoMainForm->miAbout);
  EXPECT_EQ(error, "");
  ASSERT_NE(formAboutDemo, nullptr);
  EXPECT_EQ(formAboutDemo->redDescription->Text(), "Now it is there");
}

// The box takes the main window's top and height, is 284 wide and starts at the main window's
// right edge. If it would leave the work area, it is pulled back to 1280 - 284 = 996 and the main
// window moves left by the overlap, but not past 0. For the demo's own start the right edge is 228
// + 824 = 1052, the box would end at 1336, 56 too far, so the main window goes to 172.
TEST_F(DemoTest, AboutBoxIsPlacedBesideTheMainWindowInsideTheWorkArea) {
  const TMonitor left{0, Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 994), true};
  const TMonitor right{1, Rect(1280, 0, 2304, 768), Rect(1280, 30, 2304, 768), false};
  struct TCase {
    const char* What;
    TRect Main;
    TRect ExpectedBox;
    int ExpectedMainLeft;
  };
  const TCase cases[] = {
      {"fits", Bounds(100, 50, 600, 400), Bounds(700, 50, 284, 400), 100},
      {"the demo's own start", Bounds(228, 197, 824, 630), Bounds(996, 197, 284, 630), 172},
      {"main cannot move that far", Bounds(20, 10, 1100, 500), Bounds(996, 10, 284, 500), 0},
      {"exactly as far as it can", Bounds(100, 0, 996, 300), Bounds(996, 0, 284, 300), 0},
  };
  for (const TCase& c : cases) {
    Screen->SetMonitorsForTesting({left});
    // The main window must exist and have its bounds before the box is created, because the box is
    // placed on creation.
    TStylesCardViewDemoMainForm* main = CreateDemoMainWindow();
    main->SetBoundsRect(c.Main);
    auto* box = TComponent::Create<TformAboutDemo>(Application, "text");
    EXPECT_EQ(box->BoundsRect(), c.ExpectedBox) << c.What;
    EXPECT_EQ(main->Left(), c.ExpectedMainLeft) << c.What;
    EXPECT_EQ(main->Width(), c.Main.Width()) << c.What;
    // Clears both windows so that the next case starts with a main window of its own.
    Application->DestroyComponents();
  }
  // The work area is that of the monitor under the box's top-left corner.
  Screen->SetMonitorsForTesting({left, right});
  TStylesCardViewDemoMainForm* main = CreateDemoMainWindow();
  // The right edge is 400 + 880 = 1280, the first column of the right monitor. The box fits there
  // up to 1564, so nothing moves; measured against the left monitor, the main window would have
  // shifted by 284.
  main->SetBounds(400, 100, 880, 500);
  auto* box = TComponent::Create<TformAboutDemo>(Application, "text");
  EXPECT_EQ(box->BoundsRect(), Bounds(1280, 100, 284, 500));
  EXPECT_EQ(main->Left(), 400);
}

TEST_F(DemoTest, MenuHintsReachTheStatusBar) {
  StartDemo();
  TStylesCardViewDemoMainForm* main = StylesCardViewDemoMainForm;
  SimulateMenuHover(main->miExit);
  EXPECT_EQ(main->sbMain->SimpleText(), "Press to quit the demo-program");
  SimulateMenuHover(main->miAbout);
  EXPECT_EQ(main->sbMain->SimpleText(), "Displays the brief description of the current demo features");
  // The File menu has no hint, and hovering over it must clear the text left by the previous item.
  SimulateMenuHover(main->miFile);
  EXPECT_EQ(main->sbMain->SimpleText(), "");
}

TEST_F(DemoTest, AltXClosesTheMainWindowAndEndsTheApplication) {
  StartDemo();
  TStylesCardViewDemoMainForm* main = StylesCardViewDemoMainForm;
  int closes = 0;
  main->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  main->Show();
  // One keystroke must lead to exactly one close, and closing the main window is what ends the
  // application.
  SimulateKeyStroke(main, 'X', {ssAlt});
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(Application->Terminated());
}
}  // namespace
