// What a screen reader is told about the editors and buttons: their roles, names, values and
// check states.
#include <gtest/gtest.h>

#include <memory>

#include "core/mzButton.h"
#include "core/mzRadioButton.h"
#include "editors/mzCheckBox.h"
#include "editors/mzSpinEdit.h"
#include "editors/mzTextEdit.h"
#include "platform/ui/Form.h"

// Builds a spin editor, a text editor, a check box, a button and a radio button on one form that
// is not shown, then compares the record each returns from AccessibleInfo(0) with what was set on
// the control. The box is queried again after it is unchecked and the button after it is disabled,
// so the answers have to follow the control's current state.
TEST(EditorAccessibility, EachKindAnswersItsRoleNameValueAndState) {
  std::unique_ptr<TForm> form(TComponent::Create<TForm>(nullptr));
  auto* spin = TComponent::Create<TmzSpinEdit>(form.get());
  spin->SetParent(form.get());
  spin->SetValue(TVariant(300));
  // The spin editor is given its name explicitly, whereas the check box below is expected to
  // answer its caption as its name.
  spin->SetAccessibleName("Card Width");
  auto* text = TComponent::Create<TmzTextEdit>(form.get());
  text->SetParent(form.get());
  text->SetText(u"Helga");
  text->Properties().SetReadOnly(true);
  auto* box = TComponent::Create<TmzCheckBox>(form.get());
  box->SetParent(form.get());
  box->SetCaption("Cell Auto Height");
  box->SetState(cbsChecked);
  auto* button = TComponent::Create<TmzButton>(form.get());
  button->SetParent(form.get());
  button->SetCaption("&OK");
  auto* radio = TComponent::Create<TmzRadioButton>(form.get());
  radio->SetParent(form.get());
  radio->SetCaption("AND");
  radio->SetChecked(true);

  const TAccessibleInfo s = spin->AccessibleInfo(0);
  EXPECT_EQ(s.Role, arSpinBox);
  EXPECT_EQ(s.Name, "Card Width");
  EXPECT_EQ(s.Value, "300");
  const TAccessibleInfo t = text->AccessibleInfo(0);
  EXPECT_EQ(t.Role, arEditableText);
  EXPECT_EQ(t.Value, "Helga");
  EXPECT_TRUE(t.States.Contains(asReadOnly));
  const TAccessibleInfo b = box->AccessibleInfo(0);
  EXPECT_EQ(b.Role, arCheckBox);
  EXPECT_EQ(b.Name, "Cell Auto Height");
  EXPECT_TRUE(b.States.Contains(asChecked));
  // The record b is a copy taken while the box was checked, so the new state can only be seen
  // through another AccessibleInfo call.
  box->SetState(cbsUnchecked);
  EXPECT_FALSE(box->AccessibleInfo(0).States.Contains(asChecked));
  EXPECT_EQ(button->AccessibleInfo(0).Role, arPushButton);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  // The result tells that an action was carried out, and the counter that it went through OnClick
  // exactly once.
  EXPECT_TRUE(static_cast<TAccessibleProvider*>(button)->AccessibleDoDefaultAction(0));  // as the reader calls it
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(radio->AccessibleInfo(0).Role, arRadioButton);
  EXPECT_TRUE(radio->AccessibleInfo(0).States.Contains(asChecked));
  button->SetEnabled(false);
  EXPECT_TRUE(button->AccessibleInfo(0).States.Contains(asDisabled));
}
