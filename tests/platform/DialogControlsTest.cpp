/*
 * Checks how keys, clicks and modal results work together on a small dialog, and how containers
 * place and paint what they hold. The dialog logs the caption of every button clicked; tests send
 * keys to the form or click a button, then compare that log and the form's modal result. The
 * container tests read bounds back after changing bevels and borders, and grab a panel's pixels to
 * find its fill and caption.
 */
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Bevel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Panel.h"
#include "platform/ui/private/ControlHandle.h"

namespace {

// A dialog with an edit box and the usual OK and Cancel buttons on a bottom panel.
struct TDialog {
  // Declared first because members are initialised in order and the controls below take the form
  // as their owner. They are plain pointers since the form frees them.
  std::unique_ptr<TForm> Form{TComponent::Create<TForm>(nullptr)};
  TPanel* Bottom = new TPanel(Form.get());
  TEdit* Edit = new TEdit(Form.get());
  TButton* Ok = new TButton(Form.get());
  TButton* Cancel = new TButton(Form.get());
  std::vector<std::string> Clicks;

  TDialog() {
    Form->SetBounds(0, 0, 300, 120);
    Bottom->SetParent(Form.get());
    Bottom->SetAlign(alBottom);
    Bottom->SetHeight(35);
    Edit->SetParent(Form.get());
    Edit->SetBounds(8, 8, 100, 21);
    for (TButton* b : {Ok, Cancel}) {
      b->SetParent(Bottom);
      // The caption is logged as set, ampersand included, so Cancel appears as "&Cancel". The
      // handler keeps this, so a TDialog must stay where it was built.
      b->OnClick = [this](TObject* ASender) { Clicks.push_back(static_cast<TButton*>(ASender)->Caption()); };
    }
    Ok->SetCaption("OK");
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    Ok->SetBounds(7, 4, 75, 25);
    Cancel->SetCaption("&Cancel");
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    Cancel->SetBounds(88, 4, 75, 25);
  }
};

}  // namespace

TEST(DialogButtons, EnterAndEscapePressTheDefaultAndCancelButtons) {
  struct {
    std::uint16_t Key;
    TShiftState Shift;
    std::vector<std::string> Clicks;
    TModalResult Result;
  } cases[] = {
      {VK_RETURN, {}, {"OK"}, mrOk},
      {VK_ESCAPE, {}, {"&Cancel"}, mrCancel},
      {VK_RETURN, {ssCtrl}, {}, mrNone},  // Ctrl+Enter is not the dialog's key
  };
  // Each case gets a new dialog, so no click or modal result carries over from the one before.
  for (const auto& c : cases) {
    TDialog d;
    d.Form->Show();
    // With the focus in the edit box, a button can only be pressed by way of the dialog's default
    // and cancel keys.
    d.Edit->SetFocus();
    SimulateKeyStroke(d.Form.get(), c.Key, c.Shift);
    EXPECT_EQ(d.Clicks, c.Clicks) << c.Key;
    EXPECT_EQ(d.Form->ModalResult(), c.Result) << c.Key;
  }
}

TEST(DialogButtons, EnterOnAFocusedButtonPressesThatButton) {
  TDialog d;
  d.Form->Show();
  // Ok is still the default button, but the focused button takes precedence for Enter.
  d.Cancel->SetFocus();
  SimulateKeyStroke(d.Form.get(), VK_RETURN);
  EXPECT_EQ(d.Clicks, std::vector<std::string>{"&Cancel"});
  EXPECT_EQ(d.Form->ModalResult(), mrCancel);
}

TEST(DialogButtons, AcceleratorAndDisabledButtons) {
  TDialog d;
  d.Form->Show();
  d.Edit->SetFocus();
  // The letter comes from the ampersand in "&Cancel"; the focus is in the edit box all the while.
  SimulateKeyStroke(d.Form.get(), 'C', {ssAlt});
  EXPECT_EQ(d.Clicks, std::vector<std::string>{"&Cancel"});
  d.Clicks.clear();
  d.Form->SetModalResult(mrNone);
  // With the default button disabled Enter does nothing; it does not pass on to Cancel.
  d.Ok->SetEnabled(false);
  SimulateKeyStroke(d.Form.get(), VK_RETURN);
  EXPECT_TRUE(d.Clicks.empty());
}

TEST(DialogButtons, ClickedButtonClosesAModalForm) {
  TDialog d;
  // ShowModal blocks until the form closes, so the click is queued beforehand and runs inside the
  // modal loop.
  QTimer::singleShot(0, [&] { SimulateClick(d.Cancel, {10, 10}); });
  EXPECT_EQ(d.Form->ShowModal(), mrCancel);
  EXPECT_EQ(d.Clicks, std::vector<std::string>{"&Cancel"});
}

TEST(Containers, AlignedChildrenKeepClearOfBevelsBorderAndCaption) {
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 300, 200);
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, 200, 100);
  auto* child = new TPanel(form.get());
  child->SetParent(panel);
  child->SetAlign(alClient);
  // The bevel takes one pixel on each side of the 200 by 100 panel, so the child ends at 199 and
  // 99.
  EXPECT_EQ(child->BoundsRect(), (TRect{1, 1, 199, 99}));  // inside the raised bevel
  panel->SetBevelOuter(bvNone);
  panel->SetBorderWidth(4);
  // The child follows each property change by itself. Without a bevel only the border of 4 counts:
  // 200 - 4 = 196 and 100 - 4 = 96.
  EXPECT_EQ(child->BoundsRect(), (TRect{4, 4, 196, 96}));

  auto* box = new TGroupBox(form.get());
  box->SetParent(form.get());
  box->SetBounds(0, 100, 177, 105);
  box->SetCaption("Options View");
  auto* top = new TPanel(form.get());
  top->SetParent(box);
  top->SetAlign(alTop);
  top->SetHeight(10);
  EXPECT_GT(top->Top(), 0);  // below the caption
  auto* placed = new TBevel(form.get());
  placed->SetParent(box);
  placed->SetBounds(8, 27, 50, 2);
  EXPECT_EQ(placed->BoundsRect(), (TRect{8, 27, 58, 29}));  // not aligned: placed as given
}

TEST(Containers, PanelPaintsItsColourAndCaption) {
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 200, 100);
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, 177, 60);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(TColor(0xEBC4A4));
  panel->SetCaption("Styles");
  form->Show();
  const QImage image = WidgetOf(panel)->grab().toImage();
  // Also makes sure that one image pixel is one control pixel, as the fixed position read below
  // assumes.
  ASSERT_EQ(image.width(), 177);
  const QRgb fill = qRgb(0xA4, 0xC4, 0xEB);  // 0xEBC4A4 is blue, green, red
  EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, fill & 0xFFFFFF);
  // Counts the pixels that differ from the fill. The bevel is off, so only the caption can cause
  // them; a low threshold is used because the exact number depends on the font.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != (fill & 0xFFFFFF)) ++dark;
  EXPECT_GT(dark, 10);  // the caption's glyphs
}
