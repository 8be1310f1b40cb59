#include "platform/ui/CommonDialog.h"

namespace {
TCommonDialogAnswer& AnswerHook() {
  static TCommonDialogAnswer hook;
  return hook;
}
}  // namespace

void SetCommonDialogAnswer(TCommonDialogAnswer AHook) { AnswerHook() = std::move(AHook); }

bool TCommonDialog::Execute() {
  // A copy: the hook may replace itself while it answers.
  if (const TCommonDialogAnswer hook = AnswerHook()) return hook(*this);
  return RunDialog();
}
