#include "platform/ui/ProgressBar.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QProgressBar>
#include <memory>

#include "platform/ui/Form.h"
#include "platform/ui/private/ControlHandle.h"

namespace {

QProgressBar* Bar(TProgressBar* ABar) { return static_cast<QProgressBar*>(ABar->Handle().Widget()); }

TEST(ProgressBar, PositionStaysInTheRangeAndTheWidgetFollows) {
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  auto* bar = new TProgressBar(form.get());
  bar->SetParent(form.get());

  struct Case {
    const char* What;
    int Min, Max, Position;  // what is set
    int WantMin, WantMax, WantPosition;
  };
  const Case cases[] = {
      {"inside", 0, 1000, 250, 0, 1000, 250},
      {"above the range", 0, 1000, 5000, 0, 1000, 1000},
      {"below the range", 10, 20, -3, 10, 20, 10},
      {"max below min", 50, 40, 45, 50, 50, 50},
  };
  for (const Case& c : cases) {
    bar->SetRange(c.Min, c.Max);
    bar->SetPosition(c.Position);
    EXPECT_EQ(bar->Min(), c.WantMin) << c.What;
    EXPECT_EQ(bar->Max(), c.WantMax) << c.What;
    EXPECT_EQ(bar->Position(), c.WantPosition) << c.What;
    EXPECT_EQ(Bar(bar)->minimum(), c.WantMin) << c.What;
    EXPECT_EQ(Bar(bar)->maximum(), c.WantMax) << c.What;
    EXPECT_EQ(Bar(bar)->value(), c.WantPosition) << c.What;
  }

  // Narrowing the range pulls the position in; steps stop at the end.
  bar->SetRange(0, 100);
  bar->SetPosition(90);
  bar->SetMax(60);
  EXPECT_EQ(bar->Position(), 60);
  bar->SetMax(100);
  bar->SetStep(25);
  bar->StepIt();
  EXPECT_EQ(bar->Position(), 85);
  bar->StepIt();
  EXPECT_EQ(bar->Position(), 100);
  EXPECT_EQ(Bar(bar)->value(), 100);
}

TEST(ProgressBar, TheFillGrowsWithThePosition) {
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  form->SetBounds(0, 0, 300, 60);
  auto* bar = new TProgressBar(form.get());
  bar->SetParent(form.get());
  bar->SetBounds(10, 10, 200, 20);
  form->Show();
  // The number of pixel columns whose middle pixel differs from the empty bar's.
  auto filledColumns = [&](int APosition) {
    bar->SetPosition(0);
    const QImage empty = Bar(bar)->grab().toImage();
    bar->SetPosition(APosition);
    const QImage image = Bar(bar)->grab().toImage();
    int columns = 0;
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, image.height() / 2) != empty.pixel(x, empty.height() / 2)) ++columns;
    return columns;
  };
  const int quarter = filledColumns(25);
  const int full = filledColumns(100);
  EXPECT_GT(quarter, 20);
  EXPECT_GT(full, 3 * quarter);
}

}  // namespace
