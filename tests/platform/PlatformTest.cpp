/*
 * Checks that palette and style changes made through QApplication arrive at the platform's
 * listeners, counted separately as colours and themes. ProcessMessages runs after each change,
 * before the counts are read.
 */
#include <gtest/gtest.h>

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/VisualStyles.h"

namespace {
// The toolkit's own notices of a new palette or style reach the platform's notifications, once per
// change however many windows heard of it.
TEST(Platform, ToolkitPaletteAndStyleChangesReachTheNotifications) {
  auto* form = TComponent::Create<TForm>(nullptr);
  // With the form these make four controls, so a count of 1 shows that the notices were merged.
  for (int i = 0; i < 3; ++i) (new TWinControl(form))->SetParent(form);
  form->Show();
  // Handles what showing the form queued before the listeners start to count.
  Application->ProcessMessages();
  int colors = 0, themes = 0;
  const int colorsId = AddSystemColorsListener([&] { ++colors; });
  const int themesId = AddThemeChangedListener([&] { ++themes; });

  const QPalette original = QApplication::palette();
  QPalette changed = original;
  changed.setColor(QPalette::Window, Qt::darkGreen);
  QApplication::setPalette(changed);
  Application->ProcessMessages();
  EXPECT_EQ(colors, 1);
  EXPECT_EQ(themes, 0);

  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  Application->ProcessMessages();
  EXPECT_EQ(themes, 1);

  // Putting the saved palette back is itself a change, hence the second colour notice.
  QApplication::setPalette(original);
  Application->ProcessMessages();
  EXPECT_EQ(colors, 2);
  Application->ProcessMessages();
  EXPECT_EQ(colors, 2) << "nothing more without a change";
  EXPECT_EQ(themes, 1);

  RemoveSystemColorsListener(colorsId);
  RemoveThemeChangedListener(themesId);
  delete form;
}
}  // namespace
