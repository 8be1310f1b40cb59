/*
 * Builds a small sample card view that shows a style sheet, and registers the preview class and
 * the style sheet class with the editor. AfterConstruction creates the view, hands it to the
 * level, adds rows and options and ends with FillData, which addresses the rows by creation order.
 * SetStyleSheet passes a sheet on to the view's Styles, so the view must exist by then. A
 * namespace-level constant runs the registration during static initialisation.
 */
#include "grid/card/mzGridCardViewStyleSheetEditorPreview.h"

#include "data/mzValueTypes.h"
#include "platform/base/DateUtils.h"

void TmzCardViewStyleSheetEditorPreview::AfterConstruction() {
  TmzCustomViewStyleSheetEditorPreview::AfterConstruction();
  FView = Grid()->CreateView<TmzGridCardView>();
  Level()->SetGridView(FView);
  struct TRowInfo {
    const char* Caption;
    TmzValueTypeClass ValueType;
    TmzGridCardViewRowKind Kind;
  };
  // FillData writes values by index 0 to 3 in this order, so a row added, removed or moved here
  // needs the same change there.
  const TRowInfo rows[] = {{"Caption", TmzStringValueType::Instance(), rkCaption},
                           {"Text", TmzStringValueType::Instance(), rkData},
                           {"Currency", TmzCurrencyValueType::Instance(), rkData},
                           {"Date", TmzDateTimeValueType::Instance(), rkData}};
  for (const TRowInfo& info : rows) {
    TmzGridCardViewRow* row = FView->CreateRow();
    row->SetCaption(info.Caption);
    row->DataBinding()->SetValueTypeClass(info.ValueType);
    row->SetKind(info.Kind);
  }
  TmzGridCardViewOptionsData& data = FView->OptionsData();
  data.SetDeleting(false);
  data.SetEditing(false);
  data.SetAppending(false);
  data.SetInserting(false);
  FView->OptionsBehavior().SetIncSearch(true);
  FillData();
}

void TmzCardViewStyleSheetEditorPreview::FillData() {
  TmzCustomDataController& controller = *FView->DataController();
  const TDateTime today = Today();
  DataUpdateLocked(controller, [&] {
    // The records must exist before values go in. Record 0 gets 100.0 and today, record 1 gets
    // 200.0 and yesterday, record 2 gets 300.0 and the day before that.
    controller.SetRecordCount(3);
    for (int i = 0; i < 3; ++i) {
      controller.SetValue(i, 0, TVariant("Caption"));
      controller.SetValue(i, 1, TVariant("ABC"));
      controller.SetValue(i, 2, TVariant::FromCurrencyDouble(100.0 * (i + 1)));
      controller.SetValue(i, 3, TVariant::FromDate(today - i));
    }
  });
}

void TmzCardViewStyleSheetEditorPreview::SetStyleSheet(TmzCustomStyleSheet* ASheet) {
  FView->Styles().SetStyleSheet(ASheet);
}

void RegisterCardViewStyleSheetEditorPreview() {
  RegisterStyleSheetClass(StyleSheetClassOf<TmzGridCardViewStyleSheet>());
  RegisterPreviewClass(PreviewClassOf<TmzCardViewStyleSheetEditorPreview>());
}

void UnregisterCardViewStyleSheetEditorPreview() {
  // Undoes the registration in reverse order, preview class first.
  UnregisterPreviewClass(PreviewClassOf<TmzCardViewStyleSheetEditorPreview>());
  UnregisterStyleSheetClass(StyleSheetClassOf<TmzGridCardViewStyleSheet>());
}

namespace {
// Start-up registration.
[[maybe_unused]] const bool CardViewPreviewRegistered = (RegisterCardViewStyleSheetEditorPreview(), true);
}  // namespace
