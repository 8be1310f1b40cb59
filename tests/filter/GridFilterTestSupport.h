#pragma once
// The card view fixture with values of any type, for the item dropdowns and the filter dialogs
// opened from a view; and a grid filter UI that records what the view asked for instead of showing
// dialogs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/mzDataController.h"
#include "grid/card/mzGridCardView.h"
#include "grid/framework/mzGrid.h"
#include "grid/framework/mzGridLevel.h"
#include "grid/table/mzGridFilterUI.h"
#include "platform/base/Component.h"
#include "platform/base/UpdateLock.h"
#include "tests/grid/card/CardViewFixture.h"

class TGridFilterFixture : public TCardViewFixture {
public:
  using TCardViewFixture::TCardViewFixture;

  TmzDataFilterCriteria& Filter() const { return Controller().Filter(); }
  using TCardViewFixture::Fill;
  // One value per row and record; a Null variant stands for a blank.
  void Fill(const std::vector<std::vector<TVariant>>& ARecords) {
    DataUpdateLocked(Controller(), [&] {
      Controller().SetRecordCount(int(ARecords.size()));
      for (size_t r = 0; r < ARecords.size(); ++r)
        for (size_t i = 0; i < ARecords[r].size(); ++i) Controller().SetValue(int(r), int(i), ARecords[r][i]);
    });
  }
};

// Installed for the lifetime of the object; the previous UI comes back afterwards.
class TRecordingFilterUI : public ImzGridFilterUI {
public:
  TRecordingFilterUI() : FPrevious(mzGridFilterUI()) { mzSetGridFilterUI(this); }
  ~TRecordingFilterUI() override { mzSetGridFilterUI(FPrevious); }

  void DropDownItemFilter(TmzCustomGridTableItem* AItem, const TRect&) override { DroppedDown = AItem; }
  bool ShowItemFilterDialog(TmzFilterCriteria&, TmzCustomGridTableItem* AItem) override {
    DialogItem = AItem;
    if (WhileOpen) WhileOpen();
    return DialogResult;
  }
  bool ShowFilterBuilder(TmzCustomGridTableView*, TNotifyEvent, TNotifyEvent AOnApply) override {
    ++BuilderCount;
    if (WhileOpen) WhileOpen();
    if (ApplyInBuilder) AOnApply(nullptr);
    return ApplyInBuilder;
  }

  TmzCustomGridTableItem* DroppedDown = nullptr;
  TmzCustomGridTableItem* DialogItem = nullptr;
  bool DialogResult = false;
  int BuilderCount = 0;
  bool ApplyInBuilder = false;
  // Runs while a dialog is "open" (a user applying a change in it, say).
  std::function<void()> WhileOpen;

private:
  ImzGridFilterUI* FPrevious;
};
