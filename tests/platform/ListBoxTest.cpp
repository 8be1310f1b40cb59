#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/private/ControlHandle.h"
#include "platform/ui/private/QtBridge.h"

namespace {

// A left click at APoint with modifier keys held, as the window system delivers it.
void ClickWith(TControl* AControl, TPoint APoint, TShiftState AShift) {
  Qt::KeyboardModifiers modifiers;
  if (AShift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
  if (AShift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
  QWidget* widget = AControl->Handle().Widget();
  const QPointF local(APoint.X, APoint.Y);
  const QPointF global = widget->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
  QApplication::sendEvent(widget, &release);
}

// A shown form with an owner-drawn, variable-height, multi-select list: item i is 10 + 5 * i high.
struct TListFixture {
  std::unique_ptr<TForm> Form{TComponent::Create<TForm>(nullptr)};
  TListBox* List = new TListBox(Form.get());
  int Clicks = 0;
  std::vector<int> Measured;

  explicit TListFixture(int ACount, int AHeight = 200) {
    Form->SetBounds(0, 0, 200, AHeight + 20);
    List->SetParent(Form.get());
    List->SetBounds(0, 0, 150, AHeight);
    List->SetStyle(lbOwnerDrawVariable);
    List->SetMultiSelect(true);
    List->OnMeasureItem = [this](TObject*, int AIndex, int& AHeight) {
      Measured.push_back(AIndex);
      AHeight = 10 + 5 * AIndex;
    };
    List->OnClick = [this](TObject*) { ++Clicks; };
    for (int i = 0; i < ACount; ++i) List->AddItem("Item " + std::to_string(i));
    Form->Show();
  }
  std::vector<bool> Selection() const {
    std::vector<bool> result;
    for (int i = 0; i < List->Count(); ++i) result.push_back(List->Selected(i));
    return result;
  }
  TPoint Inside(int AIndex) const {
    const TRect r = List->ItemRect(AIndex);
    return {r.Left + 3, r.Top + 2};
  }
};

TEST(ListBox, VariableItemsStackTheHeightsTheirOwnerMeasured) {
  TListFixture f(4);
  EXPECT_EQ(f.Measured, (std::vector<int>{0, 1, 2, 3}));
  // Inside the two-pixel border: 10, 15, 20, 25 high.
  EXPECT_EQ(f.List->ItemRect(0), Rect(2, 2, 148, 12));
  EXPECT_EQ(f.List->ItemRect(2), Rect(2, 27, 148, 47));
  EXPECT_EQ(f.List->ItemAtPos({5, 26}), 1);
  EXPECT_EQ(f.List->ItemAtPos({5, 27}), 2);
  EXPECT_EQ(f.List->ItemAtPos({5, 190}), -1) << "below the last item";

  // Measuring again asks for every item and keeps what was selected.
  f.List->SetSelected(1, true);
  f.List->SetSelected(3, true);
  f.List->OnMeasureItem = [](TObject*, int, int& AHeight) { AHeight = 30; };
  f.List->MeasureItems();
  EXPECT_EQ(f.List->ItemRect(1), Rect(2, 32, 148, 62));
  EXPECT_EQ(f.Selection(), (std::vector<bool>{false, true, false, true}));
}

TEST(ListBox, ClicksSelectOneToggleWithCtrlAndExtendWithShift) {
  TListFixture f(5);
  struct Step {
    int Item;
    TShiftState Shift;
    std::vector<bool> Expected;
  };
  const Step steps[] = {
      {1, {}, {false, true, false, false, false}},
      {3, {ssCtrl}, {false, true, false, true, false}},
      {1, {ssCtrl}, {false, false, false, true, false}},
      {4, {ssShift}, {false, true, true, true, true}},  // the range from the last item clicked
      {0, {}, {true, false, false, false, false}},
  };
  int clicks = 0;
  for (const Step& s : steps) {
    ClickWith(f.List, f.Inside(s.Item), s.Shift);
    EXPECT_EQ(f.Selection(), s.Expected) << "click on " << s.Item;
    EXPECT_EQ(f.List->ItemIndex(), s.Item);
    EXPECT_EQ(f.Clicks, ++clicks) << "every change of the selection raises OnClick";
  }
}

TEST(ListBox, OwnerDrawsOnACanvasPreparedWithTheItemColours) {
  TListFixture f(3);
  f.List->SetSelected(1, true);
  std::vector<TColor> brushes;
  f.List->OnDrawItem = [&](TObject*, int AIndex, TRect ARect, TOwnerDrawState AState) {
    TCanvas& canvas = f.List->Canvas();
    brushes.push_back(canvas.Brush().Color());
    EXPECT_EQ(AState.Contains(odSelected), AIndex == 1);
    if (AIndex == 2) canvas.Brush().SetColor(clRed);
    canvas.FillRect(ARect);
  };
  const QImage image = f.List->Handle().Widget()->grab().toImage();
  EXPECT_EQ(brushes, (std::vector<TColor>{clWindow, clHighlight, clWindow}));
  const TRect r2 = f.List->ItemRect(2);
  EXPECT_EQ(image.pixelColor(r2.Left + 5, r2.Top + 5), ToQColor(clRed));
  const TRect r1 = f.List->ItemRect(1);
  EXPECT_EQ(image.pixelColor(r1.Left + 5, r1.Top + 5), ToQColor(clHighlight));
}

TEST(ListBox, ItemsThatDoNotFitScrollIntoViewByWholeItems) {
  TListFixture f(10, 60);  // heights 10..55: only the first few fit
  EXPECT_EQ(f.List->TopIndex(), 0);
  f.List->SetItemIndex(6);
  // Items 5 and 6 (35 and 40 high) do not fit the 56-pixel area together: item 6 comes to the top.
  EXPECT_EQ(f.List->TopIndex(), 6);
  EXPECT_FALSE(f.List->ItemRect(6).IsEmpty());
  EXPECT_TRUE(f.List->ItemRect(5).IsEmpty());
  f.List->SetTopIndex(100);
  EXPECT_EQ(f.List->TopIndex(), 9) << "the last item alone fills the area";
  f.List->SetTopIndex(-3);
  EXPECT_EQ(f.List->TopIndex(), 0);

  // Down from the keyboard moves the focus and the single selection and keeps it in view.
  f.List->SetFocus();
  f.List->SetItemIndex(0);
  f.List->ClearSelection();
  for (int i = 0; i < 3; ++i) SimulateKeyStroke(f.Form.get(), VK_DOWN);
  EXPECT_EQ(f.List->ItemIndex(), 3);
  EXPECT_TRUE(f.List->Selected(3));
  EXPECT_EQ(f.List->SelCount(), 1);
  EXPECT_FALSE(f.List->ItemRect(3).IsEmpty());
}

TEST(CheckBox, ClicksCycleTheStateAndEveryChangeRaisesOnClick) {
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 200, 100);
  auto* box = new TCheckBox(form.get());
  box->SetParent(form.get());
  box->SetCaption("&Bitmap");
  box->SetBounds(10, 10, 100, 25);
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  form->Show();

  struct Case {
    bool AllowGrayed;
    TCheckBoxState From, To;
  };
  const Case cases[] = {
      {false, cbUnchecked, cbChecked}, {false, cbChecked, cbUnchecked}, {false, cbGrayed, cbChecked},
      {true, cbUnchecked, cbGrayed},   {true, cbGrayed, cbChecked},     {true, cbChecked, cbUnchecked},
  };
  for (const Case& c : cases) {
    box->SetAllowGrayed(c.AllowGrayed);
    box->SetState(c.From);
    clicks = 0;
    SimulateClick(box, {8, 12});
    EXPECT_EQ(box->State(), c.To) << c.AllowGrayed << " from " << c.From;
    EXPECT_EQ(clicks, 1);
  }
  // Code that sets the state hears OnClick too, but only for a change.
  clicks = 0;
  box->SetState(cbGrayed);
  box->SetState(cbGrayed);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(static_cast<QCheckBox*>(box->Handle().Widget())->checkState(), Qt::PartiallyChecked);
  // The accelerator moves the state on as a click does.
  SimulateKeyStroke(form.get(), 'B', {ssAlt});
  EXPECT_EQ(box->State(), cbChecked);
  box->SetEnabled(false);
  SimulateKeyStroke(form.get(), 'B', {ssAlt});
  EXPECT_EQ(box->State(), cbChecked) << "a disabled box ignores its accelerator";
}

}  // namespace

TEST(ListBox, AScreenReaderReadsTheEntriesAsListItems) {
  TListFixture f(3);
  f.List->SetMultiSelect(true);
  ClickWith(f.List, f.Inside(1), {});
  ClickWith(f.List, f.Inside(2), {ssCtrl});
  TAccessibleProvider& reader = *f.List;
  EXPECT_EQ(reader.AccessibleInfo(0).Role, arList);
  ASSERT_EQ(reader.AccessibleChildCount(0), 3);
  const TAccessibleInfo second = reader.AccessibleInfo(reader.AccessibleChild(0, 1));
  EXPECT_EQ(second.Role, arListItem);
  EXPECT_EQ(second.Name, f.List->Items(1));
  EXPECT_TRUE(second.States.Contains(asSelected));
  EXPECT_FALSE(reader.AccessibleInfo(reader.AccessibleChild(0, 0)).States.Contains(asSelected));
  EXPECT_EQ(reader.AccessibleFocus(), reader.AccessibleChild(0, 2));
  EXPECT_EQ(second.Bounds, f.List->ItemRect(1));
  f.List->Clear();
  EXPECT_FALSE(reader.AccessibleExists(3));
}
