#include <gtest/gtest.h>

#include <memory>

#include "editors/mzEditRegisteredItems.h"
#include "editors/mzInplaceEditList.h"
#include "editors/mzTextEdit.h"

namespace {
// Adds no behaviour; it exists to have a different typeid, which is what the list tells editors
// apart by. The override passes *this as the derived type.
class TOtherTextProperties : public TmzTextEditProperties {
public:
  using TmzTextEditProperties::TmzTextEditProperties;
  std::unique_ptr<TmzCustomEditProperties> CreateBlankCopy() const override { return BlankCopyOf(*this); }
};
}  // namespace

TEST(InplaceEditListTest, OneHiddenEditorPerPropertiesClassReusedWithTheSettingsOfEachRequest) {
  TmzInplaceEditList list;
  auto first = MakeObject<TmzTextEditProperties>(nullptr);
  auto second = MakeObject<TmzTextEditProperties>(nullptr);
  auto other = MakeObject<TOtherTextProperties>(nullptr);
  first->SetValidateOnEnter(true);
  int secondChanges = 0;
  second->OnChange = [&](TObject*) { ++secondChanges; };

  TmzCustomEdit* edit = list.EditorFor(*first);
  ASSERT_NE(dynamic_cast<TmzTextEdit*>(edit), nullptr);
  EXPECT_TRUE(edit->InplaceMode());
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(edit->Owner(), nullptr);
  EXPECT_TRUE(edit->Properties().ValidateOnEnter());

  EXPECT_EQ(list.EditorFor(*second), edit) << "same class: the same editor";
  EXPECT_FALSE(edit->Properties().ValidateOnEnter()) << "settings refreshed";
  EXPECT_EQ(secondChanges, 0) << "assigning the settings reports no change";
  edit->SetEditValue(TVariant(u"x"));
  EXPECT_EQ(secondChanges, 1) << "the callbacks came with the settings";

  TmzCustomEdit* otherEdit = list.EditorFor(*other);
  EXPECT_NE(otherEdit, edit);
  EXPECT_EQ(list.Count(), 2);
  list.RemoveEdit(EditPropertiesClassOf<TmzTextEditProperties>()->Key());
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.EditorFor(*other), otherEdit);
  EXPECT_NE(list.EditorFor(*first), nullptr);
  EXPECT_EQ(list.Count(), 2);
}
