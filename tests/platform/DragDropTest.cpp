/*
 * Runs one complete toolkit drag between two controls and checks what the drop target hears, which
 * cursor shows and where the drag image sits. RunToolkitDrag returns only after the release, so
 * the pointer steps are queued on a timer before it is called, one step per tick. The target
 * writes its notifications to a log, and the test compares that log with the returned result after
 * the drag.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/InputSimulation.h"
#include "platform/ui/Mouse.h"
#include "platform/ui/Timer.h"

namespace {
class TTarget : public TWinControl, public IDropTarget {
public:
  using TWinControl::TWinControl;
  bool Accept = true;
  std::vector<std::string> Log;
  // Any state other than enter or leave is logged as a move. The answer is written on leave as
  // well, so it does not depend on the state.
  void DragOver(TDragObject*, int AX, int AY, TDragState AState, bool& AAccept) override {
    Log.push_back((AState == dsDragEnter   ? "enter "
                   : AState == dsDragLeave ? "leave "
                                           : "move ") +
                  std::to_string(AX) + "," + std::to_string(AY));
    AAccept = Accept;
  }
  void DragDrop(TDragObject*, int AX, int AY) override {
    Log.push_back("drop " + std::to_string(AX) + "," + std::to_string(AY));
  }
};

// Owns its image list, so the pointer from GetDragImages stays valid only as long as the drag
// object lives.
class TImageDragObject : public TDragObject {
public:
  explicit TImageDragObject(TControl* AControl) : TDragObject(AControl), FImages(10, 10) {
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    bitmap.Canvas().FillSolidRect(Rect(0, 0, 10, 10), clRed);
    FImages.AddMasked(bitmap, clNone);
  }
  TImageList* GetDragImages() override { return &FImages; }

private:
  TImageList FImages;
};

// The drag image window shown beside the pointer, or null.
QLabel* ShownDragImage() {
  // The image is recognised by its kind, a visible top-level label with a pixmap, so another such
  // label on screen would be mistaken for it.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* label = qobject_cast<QLabel*>(w); label && label->isVisible() && !label->pixmap().isNull())
      return label;
  return nullptr;
}

// The source holds the capture; a timer plays the user while the drag's loop runs: over the target,
// then away from it (the target hears where the pointer went), back, and the release.
TEST(ToolkitDrag, TargetsHearTheWayAndTheDropWhileTheImageFollowsThePointer) {
  auto* form = TComponent::Create<TForm>(nullptr);
  form->SetBounds(0, 0, 300, 200);
  auto* source = new TWinControl(form);
  source->SetParent(form);
  source->SetBounds(10, 10, 80, 80);
  auto* target = new TTarget(form);
  target->SetParent(form);
  target->SetBounds(150, 10, 80, 80);
  form->Show();
  TImageDragObject object(source);
  TTimer user;
  user.SetInterval(20);
  int tick = 0;
  bool imageShown = false;
  TCursor cursorOverTarget = crDefault, cursorElsewhere = crDefault;
  user.OnTimer = [&](TObject*) {
    switch (++tick) {
      case 1:
        SimulateMouseMove(target, {20, 30});
        break;
      case 2:
        SimulateMouseMove(target, {25, 30});
        cursorOverTarget = ScreenCursor();
        if (QLabel* image = ShownDragImage()) {
          // The image's corner is expected 12 pixels right of and below the pointer: for (25, 30)
          // in the target that is (37, 42), converted to screen coordinates.
          const TPoint at = target->ClientToScreen({25 + 12, 30 + 12});
          imageShown = image->pos() == QPoint(at.X, at.Y);
        }
        break;
      case 3:
        // The target starts at (150, 10) in the form, so this point reaches it as (120 - 150, 150
        // - 10), the logged "leave -30,140".
        SimulateMouseMove(form, {120, 150});
        cursorElsewhere = ScreenCursor();
        break;
      case 4:
        SimulateMouseMove(target, {30, 40});
        break;
      case 5:
        SimulateMouseUp(target, {30, 40});
        break;
      default:
        // Stops a timer that has outlived the script; a drag that ends at the release on tick 5
        // stays far below this bound.
        if (tick > 30) user.SetEnabled(false);
    }
  };
  SimulateMouseDown(source, {20, 20});
  const TDragResult result = RunToolkitDrag(source, object);
  // Freezes tick for the check below and keeps the handler away from the controls that are deleted
  // at the end.
  user.SetEnabled(false);
  EXPECT_LT(tick, 30) << "the release ended the drag";
  EXPECT_EQ(target->Log, (std::vector<std::string>{"enter 20,30", "move 25,30", "leave -30,140", "enter 30,40",
                                                   "move 30,40", "drop 30,40"}));
  EXPECT_EQ(result.Target, target);
  EXPECT_TRUE(result.Accepted);
  EXPECT_EQ(result.Pos, TPoint(30, 40));
  EXPECT_EQ(cursorOverTarget, crDrag);
  EXPECT_EQ(cursorElsewhere, crNoDrop);
  EXPECT_TRUE(imageShown);
  EXPECT_EQ(ShownDragImage(), nullptr) << "the image goes with the drag";
  EXPECT_EQ(ScreenCursor(), crDefault);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_FALSE(ToolkitDragging());
  delete form;
}
}  // namespace
