/*
 * Checks mask edit properties on their own, without an editor: the text of a value when no mask is
 * set, the supported operations, and assignment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editors/mzMaskEdit.h"
#include "platform/base/FormatSettings.h"

TEST(MaskEditProperties, WithoutAMaskAValueShowsAsItsText) {
  // Pins the format settings so that 2.5 shows with a point whatever the locale of the machine.
  const TFormatSettingsGuard pin(TFormatSettings::Invariant());
  const auto properties = MakeObject<TmzMaskEditProperties>(nullptr);
  const std::vector<std::pair<TVariant, std::u16string>> cases = {
      {TVariant::Null(), u""},   {TVariant(), u""},
      {TVariant("Ann"), u"Ann"}, {TVariant(u"Zo\u00EB"), u"Zo\u00EB"},
      {TVariant(42), u"42"},     {TVariant(2.5), u"2.5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(properties->DisplayTextOfValue(value, false), text);
}

TEST(MaskEditProperties, SupportsWhatTextEditorsDoAndHotTrackingOnlyWithButtons) {
  const auto properties = MakeObject<TmzMaskEditProperties>(nullptr);
  EXPECT_EQ(properties->SupportedOperations(), mzTextEditSupportedOperations);
  // Hot tracking depends on the buttons present at the time of the call, so adding one changes the
  // answer of the same object.
  properties->Buttons().Add();
  EXPECT_EQ(properties->SupportedOperations(),
            mzTextEditSupportedOperations + TmzEditSupportedOperations{esoSupportsHotTrack});
}

TEST(MaskEditProperties, AssignCopiesTheMaskWithOneChangeReport) {
  const auto source = MakeObject<TmzMaskEditProperties>(nullptr);
  const auto target = MakeObject<TmzMaskEditProperties>(nullptr);
  int changes = 0;
  // Mask and AutoSelect both change in the copy, yet the target must report them together, once.
  target->OnPropertiesChanged = [&](TObject*) { ++changes; };
  source->SetEditMask("000;1;_");
  source->SetAutoSelect(false);
  target->Assign(*source);
  EXPECT_EQ(target->EditMask(), "000;1;_");
  EXPECT_FALSE(target->AutoSelect());
  EXPECT_EQ(changes, 1);
}
