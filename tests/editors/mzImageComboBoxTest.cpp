// The image combo box: its items, the lookups between values, descriptions and pictures, the layout
// and painting of a value without an editor, the drop-down list's measures, and the editor.
#include "editors/mzImageComboBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Snapshot.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/editors/ComboBoxTestSupport.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {
// Both differ from the black text and white ground, so counting pixels by colour tells picture
// from text.
constexpr TColor WomanColor = clRed;
constexpr TColor ManColor = clBlue;

// Two pictures: with ASolid every pixel in the picture's colour (for exact boxes), else a woman
// (head and dress) and a man (head and body) on a transparent ground.
std::unique_ptr<TImageList> MakePictures(int AWidth = 16, int AHeight = 16, bool ASolid = true) {
  auto images = std::make_unique<TImageList>(AWidth, AHeight);
  // The strip holds both pictures side by side, and the list splits it by its own picture width
  // into indexes 0 and 1.
  TBitmap strip(AWidth * 2, AHeight);
  TCanvas& canvas = strip.Canvas();
  canvas.FillSolidRect({0, 0, AWidth * 2, AHeight}, clWhite);
  for (int i = 0; i < 2; ++i) {
    const TColor color = i == 0 ? WomanColor : ManColor;
    const int x = i * AWidth;
    if (ASolid) {
      canvas.FillSolidRect({x, 0, x + AWidth, AHeight}, color);
      continue;
    }
    canvas.Pen().SetColor(color);
    canvas.Brush().SetColor(color);
    // With a width of 16 the head is 5, so the first ellipse spans x = 6 to 11 and y = 0 to 6, and
    // the dress starts right below it at (8, 6).
    const int head = AWidth / 3;
    canvas.Ellipse({x + AWidth / 2 - head / 2, 0, x + AWidth / 2 + head / 2 + 1, head + 1});
    if (i == 0) {
      const TPoint dress[] = {{x + AWidth / 2, head + 1}, {x + AWidth - 2, AHeight - 1}, {x + 1, AHeight - 1}};
      canvas.Polygon(dress, 3);
    } else {
      // For 16 by 16, relative to x, the body spans 5 to 12 and y = 7 to 12. The legs fill y = 12
      // to 16 at 6 to 7 and 9 to 11, with a gap between them.
      canvas.Rectangle({x + AWidth / 2 - head / 2 - 1, head + 2, x + AWidth / 2 + head / 2 + 2, AHeight - 4});
      canvas.FillSolidRect({x + AWidth / 2 - head / 2, AHeight - 4, x + AWidth / 2 - 1, AHeight}, color);
      canvas.FillSolidRect({x + AWidth / 2 + 1, AHeight - 4, x + AWidth / 2 + head / 2 + 1, AHeight}, color);
    }
  }
  // Solid pictures are added without a mask colour so that every pixel stays opaque and counts are
  // exact. In the drawn ones the white ground becomes transparent.
  images->AddMasked(strip, ASolid ? clNone : clWhite);
  return images;
}

// The demo's gender items: False is "Female" with picture 0, True is "Male" with picture 1.
void AddGenderItems(TmzCustomImageComboBoxProperties& AProperties) {
  TmzImageComboBoxItem& female = AProperties.Items().Add();
  female.SetDescription("Female");
  // Set explicitly, because an item added while no image list is assigned starts with -1 instead
  // of its index.
  female.SetImageIndex(0);
  female.SetValue(TVariant(false));
  TmzImageComboBoxItem& male = AProperties.Items().Add();
  male.SetDescription("Male");
  male.SetImageIndex(1);
  male.SetValue(TVariant(true));
}

struct ImageComboBoxFixture : testing::Test {
  std::unique_ptr<TImageList> Images = MakePictures();
  std::unique_ptr<TmzImageComboBoxProperties> Properties = MakeObject<TmzImageComboBoxProperties>(nullptr);
  TFakeStyleOwner Owner;
  std::unique_ptr<TmzEditStyle> Style;
  TPaintSurface Surface{120, 24};
  // Keeps every painted view info alive until the test ends. The vector holds pointers, so its
  // growth does not move the objects and references returned by PaintCell stay valid.
  std::vector<std::unique_ptr<TmzCustomEditViewInfo>> Infos;

  void SetUp() override {
    Owner.UsesDefaultController = false;
    Style = MakeObject<TmzEditStyle>(&Owner, false, nullptr, StateNormal);
    Style->SetColor(clWhite);
    Style->SetTextColor(clBlack);
    Style->SetFont(Surface.Canvas.Font());
    // Properties only points to the list. Images is declared before it and so is destroyed after
    // it.
    Properties->SetImages(Images.get());
    AddGenderItems(*Properties);
    // A cell here shows no drop-down button.
    Properties->Buttons().Items(0).SetVisible(false);
  }
  // Lays out and paints AValue in place in ABounds, as a cell without an editor is painted.
  TmzImageComboBoxViewInfo& PaintCell(const TVariant& AValue, const TRect& ABounds = {0, 0, 120, 24}) {
    // The view data lives only for this call, while the view info it fills is kept in Infos for
    // the test to inspect.
    std::unique_ptr<TmzCustomEditViewData> viewData = Properties->CreateViewData(Style.get(), true);
    auto& info = static_cast<TmzImageComboBoxViewInfo&>(*Infos.emplace_back(Properties->CreateViewInfo()));
    viewData->CalculateViewInfo(Surface.Canvas, ABounds, {-1, -1}, mbLeft, {}, info, false);
    viewData->EditValueToDrawValue(Surface.Canvas, AValue, info);
    // The surface is shared by all calls of a test, so ink of the previous value has to go before
    // painting or the pixel counts would include it.
    Surface.Canvas.Canvas().FillSolidRect({0, 0, 120, 24}, clWhite);
    info.Paint(Surface.Canvas);
    return info;
  }
};
using ImageComboBoxItems = ImageComboBoxFixture;
using ImageComboBoxValue = ImageComboBoxFixture;
}  // namespace

// --- Items and properties ---

TEST_F(ImageComboBoxItems, NewItemsTakeTheirIndexAsPictureWhileTheImagesSuffice) {
  // Two pictures: the fixture's two items got 0 and 1, a third item none.
  EXPECT_EQ(Properties->Items().Items(0).ImageIndex(), 0);
  EXPECT_EQ(Properties->Items().Items(1).ImageIndex(), 1);
  // The third item has index 2 and the list ends at picture 1, so it gets -1. Without a list even
  // index 0 is too high.
  EXPECT_EQ(Properties->Items().Add().ImageIndex(), -1);
  auto bare = MakeObject<TmzImageComboBoxProperties>(nullptr);
  EXPECT_EQ(bare->Items().Add().ImageIndex(), -1) << "no images";
}

TEST_F(ImageComboBoxItems, ChangesOfDescriptionPictureAndValueAreReported) {
  int changes = 0;
  Properties->OnPropertiesChanged = [&](TObject*) { ++changes; };
  TmzImageComboBoxItem& item = Properties->Items().Items(1);
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    int Reported;
  };
  // The cases run in order on one item and build on each other: "same picture" finds the 1 that
  // "picture" then changes to 0. Replacing True by the integer 1 is reported although both mean
  // the same, so the type of a value counts.
  const TCase cases[] = {
      {"same description", [&] { item.SetDescription("Male"); }, 0},
      {"description", [&] { item.SetDescription("Man"); }, 1},
      {"same picture", [&] { item.SetImageIndex(1); }, 0},
      {"picture", [&] { item.SetImageIndex(0); }, 1},
      {"same value", [&] { item.SetValue(TVariant(true)); }, 0},
      {"same content, other type", [&] { item.SetValue(TVariant(1)); }, 1},
      {"tag", [&] { item.SetTag(7); }, 0},
  };
  for (const TCase& c : cases) {
    // Reset before each change, so that Reported is the number of notifications from that case
    // alone.
    changes = 0;
    c.Change();
    EXPECT_EQ(changes, c.Reported) << c.Name;
  }
  EXPECT_TRUE(item.IsTagStored());
  EXPECT_TRUE(item.IsValueStored());
  EXPECT_FALSE(Properties->Items().Add().IsValueStored()) << "a new item's value is Null";
}

TEST_F(ImageComboBoxItems, DefaultsAndAssignCopyEverySetting) {
  auto copy = MakeObject<TmzImageComboBoxProperties>(nullptr);
  // The values set further down differ from these defaults, so a setting that Assign left out
  // would show up as its default.
  EXPECT_EQ(copy->DropDownRows(), 8);
  EXPECT_TRUE(copy->ImmediateDropDown());
  EXPECT_FALSE(copy->ImmediatePost());
  EXPECT_TRUE(copy->ValidateOnEnter());
  EXPECT_TRUE(copy->ShowDescriptions());
  EXPECT_FALSE(copy->MultiLineText());
  EXPECT_EQ(copy->ImageAlign(), iaLeft);
  EXPECT_EQ(copy->DefaultImageIndex(), -1);
  EXPECT_EQ(copy->DefaultDescription(), "");
  EXPECT_EQ(copy->Images(), nullptr);

  const std::unique_ptr<TImageList> large = MakePictures(32, 32);
  Properties->Items().Items(0).SetTag(5);
  Properties->SetDefaultDescription("?");
  Properties->SetDefaultImageIndex(1);
  Properties->SetImageAlign(iaRight);
  Properties->SetLargeImages(large.get());
  Properties->SetMultiLineText(true);
  Properties->SetShowDescriptions(false);
  Properties->SetDropDownRows(3);
  int changes = 0;
  copy->OnPropertiesChanged = [&](TObject*) { ++changes; };
  copy->Assign(*Properties);
  // Assign changes many settings and two items but reports them as a single change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(copy->DefaultDescription(), "?");
  EXPECT_EQ(copy->DefaultImageIndex(), 1);
  EXPECT_EQ(copy->ImageAlign(), iaRight);
  // The copy refers to the same image lists, it does not duplicate them.
  EXPECT_EQ(copy->Images(), Images.get());
  EXPECT_EQ(copy->LargeImages(), large.get());
  EXPECT_TRUE(copy->MultiLineText());
  EXPECT_FALSE(copy->ShowDescriptions());
  EXPECT_EQ(copy->DropDownRows(), 3);
  ASSERT_EQ(copy->Items().Count(), 2);
  const TmzImageComboBoxItem& female = copy->Items().Items(0);
  EXPECT_EQ(female.Description(), "Female");
  EXPECT_EQ(female.ImageIndex(), 0);
  EXPECT_EQ(female.Tag(), 5);
  EXPECT_TRUE(female.Value() == TVariant(false));
  Properties->SetLargeImages(nullptr);
}

TEST_F(ImageComboBoxItems, ImageListsAreForgottenWhenTheyAreDestroyed) {
  auto large = MakePictures(32, 32);
  auto copy = MakeObject<TmzImageComboBoxProperties>(nullptr);
  // After this and the next two steps Images is referred to three times: by Properties, and by the
  // copy as both its normal and its large list. Destroying it must clear all three, while
  // destroying large may touch only one.
  copy->Assign(*Properties);
  Properties->SetLargeImages(large.get());
  copy->SetLargeImages(Images.get());  // one list in both roles
  int changes = 0;
  Properties->OnPropertiesChanged = [&](TObject*) { ++changes; };
  large.reset();
  EXPECT_EQ(Properties->LargeImages(), nullptr);
  EXPECT_EQ(Properties->Images(), Images.get());
  // Losing a list counts as a change of the properties and is reported once.
  EXPECT_EQ(changes, 1);
  Images.reset();
  EXPECT_EQ(Properties->Images(), nullptr);
  EXPECT_EQ(copy->Images(), nullptr);
  EXPECT_EQ(copy->LargeImages(), nullptr);
  // Without pictures a value still paints its description.
  EXPECT_TRUE(PaintCell(TVariant(true)).ImageRect.IsEmpty());
}

TEST_F(ImageComboBoxItems, LookupsBetweenValuesDescriptionsAndPictures) {
  // The twin has its own text and picture 0, so a lookup that took the last match would return
  // "Twin" and 0 instead of "Male" and 1.
  TmzImageComboBoxItem& twin = Properties->Items().Add();  // a second item with True: never shown
  twin.SetDescription("Twin");
  twin.SetImageIndex(0);
  twin.SetValue(TVariant(true));
  Properties->SetDefaultDescription("Unknown");
  struct TCase {
    TVariant Value;
    int Item;  // -1: none
    std::string Description;
    int ImageIndex;
  };
  // The 0 finds no item although False is its boolean counterpart, so the lookup compares types as
  // well. A value without an item falls back to the default description and the default picture,
  // which is -1 here.
  const TCase cases[] = {
      {TVariant(false), 0, "Female", 0},
      {TVariant(true), 1, "Male", 1},  // the first of two wins
      {TVariant::Null(), -1, "Unknown", -1},
      {TVariant(0), -1, "Unknown", -1},  // no item has Null or 0
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Description);
    const TmzImageComboBoxItem* item = Properties->FindItemByValue(c.Value);
    EXPECT_EQ(item ? item->Index() : -1, c.Item);
    const TmzImageComboBoxDisplay display = Properties->GetValueDisplay(c.Value);
    EXPECT_EQ(display.Description, c.Description);
    EXPECT_EQ(display.ImageIndex, c.ImageIndex);
  }
  // The lookup by description ignores case but needs the whole text, so "mALE" finds the item and
  // the beginning "Mal" does not.
  EXPECT_EQ(Properties->FindItemByDescription("mALE"), &Properties->Items().Items(1));
  EXPECT_EQ(Properties->FindItemByDescription("Mal"), nullptr);
  EXPECT_EQ(Properties->DisplayTextOfValue(TVariant(false), false), u"Female");

  // Hidden descriptions leave no text to search for or to show, but the value keeps its picture.
  Properties->SetShowDescriptions(false);
  EXPECT_EQ(Properties->FindItemByDescription("Male"), nullptr);
  EXPECT_EQ(Properties->GetValueDisplay(TVariant(true)).Description, "");
  EXPECT_EQ(Properties->GetValueDisplay(TVariant(true)).ImageIndex, 1);
}

TEST_F(ImageComboBoxItems, DisplayValuesCompareByDescriptionWithCaseAndWithImagesByPicture) {
  // This item looks exactly like the one for True but has the value 2. Two different values
  // therefore count as equal as long as they are displayed alike.
  TmzImageComboBoxItem& same = Properties->Items().Add();
  same.SetDescription("Male");
  same.SetImageIndex(1);
  same.SetValue(TVariant(2));
  EXPECT_TRUE(Properties->AreDisplayValuesEqual(TVariant(true), TVariant(2)));
  same.SetDescription("MALE");
  EXPECT_FALSE(Properties->AreDisplayValuesEqual(TVariant(true), TVariant(2))) << "case counts";
  same.SetDescription("Male");
  same.SetImageIndex(0);
  EXPECT_FALSE(Properties->AreDisplayValuesEqual(TVariant(true), TVariant(2))) << "another picture";
  // The items still have pictures 1 and 0, but without an image list neither is drawn, so only the
  // descriptions are compared.
  Properties->SetImages(nullptr);
  EXPECT_TRUE(Properties->AreDisplayValuesEqual(TVariant(true), TVariant(2))) << "pictures count only with images";
  EXPECT_FALSE(Properties->AreDisplayValuesEqual(TVariant(true), TVariant(false)));
}

// --- A value painted without an editor ---

TEST_F(ImageComboBoxValue, PictureAndTextRectanglesByAlignmentDescriptionsAndPictureSize) {
  struct TCase {
    const char* Name;
    TmzImageAlign Align;
    bool ShowDescriptions;
    int PictureWidth;  // 0: no images
    // TextArea is the room left beside the picture. Text is that area less the offsets of 2 at the
    // sides and 1 at top and bottom: {20, 0, 120, 24} becomes {22, 1, 118, 23}.
    TRect Image, TextArea, Text;
  };
  // On the left the picture starts at 2 and ends at 18, and a gap of 2 puts the text area at 20.
  // Vertically it is centred: (24 - 16) / 2 = 4. Without descriptions it is centred in the whole
  // width: (120 - 16) / 2 = 52. A picture of 116 ends at 118 and leaves an empty area at 120,
  // where the text rectangle gets width 0 and not a negative one.
  const TCase cases[] = {
      {"left", iaLeft, true, 16, {2, 4, 18, 20}, {20, 0, 120, 24}, {22, 1, 118, 23}},
      {"right", iaRight, true, 16, {102, 4, 118, 20}, {0, 0, 100, 24}, {2, 1, 98, 23}},
      {"centred without descriptions", iaLeft, false, 16, {52, 4, 68, 20}, {0, 0, 120, 24}, {2, 1, 118, 23}},
      {"picture as wide as the room", iaLeft, true, 116, {2, 4, 118, 20}, {120, 0, 120, 24}, {122, 1, 122, 23}},
      {"no images", iaLeft, true, 0, {}, {0, 0, 120, 24}, {2, 1, 118, 23}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::unique_ptr<TImageList> pictures = c.PictureWidth ? MakePictures(c.PictureWidth, 16) : nullptr;
    Properties->SetImages(pictures.get());
    Properties->SetImageAlign(c.Align);
    Properties->SetShowDescriptions(c.ShowDescriptions);
    const TmzImageComboBoxViewInfo& info = PaintCell(TVariant(false));
    EXPECT_EQ(info.ImageRect, c.Image);
    EXPECT_EQ(info.TextArea, c.TextArea);
    EXPECT_EQ(info.TextRect, c.Text);
    EXPECT_EQ(info.Text, c.ShowDescriptions ? "Female" : "");
    // The picture fills its rectangle exactly; the text stays inside its own.
    const TRect whole{0, 0, 120, 24};
    // The same count inside the rectangle and on the whole surface means that the picture fills
    // its rectangle and leaves no pixel outside. Without images the area is 0 and no picture pixel
    // may appear.
    const int area = c.Image.Width() * c.Image.Height();
    EXPECT_EQ(Surface.CountColor(WomanColor, c.Image), area);
    EXPECT_EQ(Surface.CountColor(WomanColor, whole), area);
    const int text = Surface.CountColor(clBlack, whole);
    // Text is expected only if descriptions are shown and the rectangle has room, so the picture
    // of width 116 leaves none.
    EXPECT_EQ(text > 0, c.ShowDescriptions && c.Text.Width() > 0);
    EXPECT_EQ(Surface.CountColor(clBlack, c.Text), text);
    // The list made for this case ends with this pass of the loop, so the properties let go of it
    // first.
    Properties->SetImages(nullptr);
  }
}

TEST_F(ImageComboBoxValue, NullAndUnknownPicturesDrawNoPicture) {
  struct TCase {
    const char* Name;
    TVariant Value;
    int DefaultImageIndex;
  };
  Properties->Items().Items(0).SetImageIndex(5);  // beyond the two pictures
  // Any index outside 0 and 1 must draw nothing, whether it comes from the item or from the
  // default. The value 3 matches no item and so takes the default index 2, the first one past the
  // end.
  const TCase cases[] = {
      {"null", TVariant::Null(), -1},
      {"picture index beyond the list", TVariant(false), -1},
      {"negative default picture", TVariant::Null(), -7},
      {"default picture beyond the list", TVariant(3), 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Properties->SetDefaultImageIndex(c.DefaultImageIndex);
    PaintCell(c.Value);
    EXPECT_EQ(Surface.CountColor(WomanColor, {0, 0, 120, 24}), 0);
    EXPECT_EQ(Surface.CountColor(ManColor, {0, 0, 120, 24}), 0);
  }
  // Null shows the default description, empty by default: nothing at all.
  Properties->SetDefaultImageIndex(-1);
  const TmzImageComboBoxViewInfo& info = PaintCell(TVariant::Null());
  EXPECT_EQ(info.Text, "");
  EXPECT_TRUE(Surface.InkBox().IsEmpty());
  // The default picture shows for a value no item has.
  Properties->SetDefaultImageIndex(1);
  PaintCell(TVariant::Null());
  EXPECT_GT(Surface.CountColor(ManColor, {0, 0, 120, 24}), 0);
}

TEST_F(ImageComboBoxValue, EditSizeMakesRoomForThePicture) {
  // One view data serves all three measurements, and it takes the current images from the
  // properties each time it is asked.
  std::unique_ptr<TmzCustomEditViewData> withImages = Properties->CreateViewData(Style.get(), true);
  const TSize sized = withImages->GetEditSize(Surface.Canvas, TVariant(true), {});
  const std::unique_ptr<TImageList> tall = MakePictures(20, 40);
  Properties->SetImages(tall.get());
  const TSize tallSize = withImages->GetEditSize(Surface.Canvas, TVariant(true), {});
  // From a width of 16 to one of 20 the room grows from 16 + 5 to 20 + 5.
  EXPECT_EQ(tallSize.cx, sized.cx + 4) << "the picture's width + 5";
  // In place there is no frame to add, so the height is that of the picture.
  EXPECT_EQ(tallSize.cy, 40);
  Properties->SetImages(nullptr);
  const TSize bare = withImages->GetEditSize(Surface.Canvas, TVariant(true), {});
  // Without images the 21 pixels for the picture go and 1 comes back, so the size is 20 narrower.
  EXPECT_EQ(bare.cx, sized.cx - 16 - 5 + 1);
}

// --- The editor and its drop-down list ---

namespace {
class ImageComboBoxEditTest : public ComboFormTestOf<TmzImageComboBox> {
protected:
  void SetUp() override {
    // The inherited set-up comes first because the lines below already use Combo.
    ComboFormTestOf::SetUp();
    Combo->SetWidth(150);
    Properties().SetImages(Images.get());
    AddGenderItems(Properties());
    Properties().SetImmediateDropDown(false);
    ShowForm();
    // Needs the items to exist. Each test starts with "Female", the entry with index 0.
    Combo->SetEditValue(TVariant(false));
  }
  TmzImageComboBoxProperties& Properties() const {
    return static_cast<TmzImageComboBoxProperties&>(Combo->Properties());
  }
  TmzImageComboBoxListBox& List() const { return static_cast<TmzImageComboBoxListBox&>(Combo->ListBox()); }
  // Without a width the result is the height of the unwrapped text. With one, CalcTextRect breaks
  // the text at that width and extends r downwards. The surface is only used for measuring, so its
  // 10 by 10 pixels do not limit the text.
  int TextHeight(const std::string& AText, int AWidth = 0) {
    TPaintSurface surface(10, 10);
    surface.Canvas.Font().Assign(Combo->Font());
    if (AWidth == 0) return surface.Canvas.MeasureTextHeight(AText);
    TRect r{0, 0, AWidth, 0};
    surface.Canvas.CalcTextRect(AText, r, tfAlignLeft | tfAlignTop | tfWordBreak | tfExpandTabs);
    return r.Height();
  }
  int TextWidth(const std::string& AText) {
    TPaintSurface surface(10, 10);
    surface.Canvas.Font().Assign(Combo->Font());
    return surface.Canvas.MeasureTextWidth(AText);
  }

  std::unique_ptr<TImageList> Images = MakePictures(16, 16, false);
};
}  // namespace

TEST_F(ImageComboBoxEditTest, ChoosingAnEntrySetsItsValue) {
  Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(Combo->DroppedDown());
  // The list opens on the entry of the current value, so one press of Down reaches "Male".
  EXPECT_EQ(List().ItemIndex(), 0);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_TRUE(Combo->EditValue() == TVariant(true));
  EXPECT_EQ(Combo->Text(), u"Male");
  // And back with the mouse.
  Combo->DropDown();
  const TRect first = List().ItemRect(0);
  // 30 pixels to the right is past the 16-pixel picture, and 3 pixels down is still within the
  // first row.
  SimulateClick(&List(), {first.Left + 30, first.Top + 3});
  EXPECT_TRUE(Combo->EditValue() == TVariant(false));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ImageComboBoxEditTest, TypedTextIsAcceptedOnlyAsAnItemsDescription) {
  struct TCase {
    bool ShowDescriptions;
    const char* Typed;
    bool Value;
  };
  // An expected False means that the entry was refused and the old value stayed. Case does not
  // matter, but the beginning "fem" is not enough. With hidden descriptions even a correct name
  // matches nothing.
  const TCase cases[] = {{true, "male", true}, {true, "xyz", false}, {true, "fem", false}, {false, "male", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    Properties().SetShowDescriptions(c.ShowDescriptions);
    // An accepted entry changes the value, so each case starts again from False.
    Combo->SetEditValue(TVariant(false));
    // With everything selected, the typed text replaces the old description instead of being added
    // to it.
    Combo->SelectAllText();
    Type(c.Typed);
    Key(VK_RETURN);
    EXPECT_TRUE(Combo->EditValue() == TVariant(c.Value));
    // The text shown afterwards is the item's own spelling, so a typed "male" turns into "Male".
    EXPECT_EQ(Combo->Text(), c.ShowDescriptions ? (c.Value ? u"Male" : u"Female") : u"");
  }
}

TEST_F(ImageComboBoxEditTest, TheInnerEditLeavesThePictureFree) {
  const auto& info = static_cast<const TmzImageComboBoxViewInfo&>(Combo->ViewInfo());
  EXPECT_EQ(Combo->Edit().BoundsRect(), info.TextArea);
  EXPECT_EQ(info.ImageRect.Width(), 16);
  // The picture has 2 free pixels on either side, so the inner edit starts 2 + 16 + 2 = 20 pixels
  // from the client's left edge.
  EXPECT_EQ(info.ImageRect.Left, info.ClientRect.Left + 2);
  EXPECT_EQ(info.TextArea.Left, info.ImageRect.Right + 2);
}

// The frame of a stand-alone editor comes on top of the picture's height: the picture is not cut.
TEST_F(ImageComboBoxEditTest, TheAutoSizedEditorShowsTheWholePicture) {
  for (const int pictureHeight : {16, 30}) {
    SCOPED_TRACE(pictureHeight);
    const std::unique_ptr<TImageList> pictures = MakePictures(16, pictureHeight);
    Properties().SetImages(pictures.get());
    // A height of 5 is too small for either picture, so the editor has to work out its own height
    // for the checks to hold.
    Combo->SetBounds(10, 10, 150, 5);
    const auto& info = static_cast<const TmzImageComboBoxViewInfo&>(Combo->ViewInfo());
    EXPECT_EQ(info.ImageRect.Height(), pictureHeight);
    EXPECT_GE(info.ImageRect.Top, info.ClientRect.Top);
    EXPECT_LE(info.ImageRect.Bottom, info.ClientRect.Bottom);
  }
  Properties().SetImages(Images.get());
}

TEST_F(ImageComboBoxEditTest, ListItemHeightsAndWidth) {
  // The two letters reach above and below the base line, and the result serves as the height of
  // one text line.
  const int line = TextHeight("Wg");
  const std::string longText = "A description long enough to wrap in a narrow list";
  struct TCase {
    const char* Name;
    int PictureHeight;  // 0: no pictures
    bool Large;         // the pictures as LargeImages (Images stay 16x16)
    bool MultiLine;
    int Height;  // of the long item; -1: the wrapped text + 2
  };
  // A row is 2 pixels higher than the taller of text and picture: 16 gives at least 18, and 40
  // gives 42. In the large case Images stay 16 high, so 42 can only come from LargeImages.
  const TCase cases[] = {
      {"small pictures", 16, false, false, std::max(line + 2, 18)},
      {"tall pictures", 40, false, false, 42},
      {"large pictures win", 40, true, false, 42},
      {"no pictures", 0, false, false, line + 2},
      {"multi-line", 0, false, true, -1},
  };
  Combo->SetWidth(120);
  // As the third item it gets no picture from a list of two, yet its row still follows the picture
  // height of the list.
  TmzImageComboBoxItem& item = Properties().Items().Add();
  item.SetDescription(longText);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::unique_ptr<TImageList> pictures = c.PictureHeight ? MakePictures(16, c.PictureHeight) : nullptr;
    Properties().SetImages(c.Large ? Images.get() : pictures.get());
    Properties().SetLargeImages(c.Large ? pictures.get() : nullptr);
    Properties().SetMultiLineText(c.MultiLine);
    Properties().SetDropDownWidth(c.MultiLine ? 120 : 0);
    Combo->DropDown();
    const int pictureWidth = c.PictureHeight ? 16 : 0;
    // The long item wraps only with MultiLineText, in the client width less 2 (and the picture).
    const int wrapped = TextHeight(longText, 120 - 2 - (pictureWidth ? pictureWidth + 4 : 0)) + 2;
    EXPECT_EQ(List().ItemHeights(2), c.Height < 0 ? wrapped : c.Height);
    if (c.MultiLine) {
      // Makes sure that the text really needs more than one line at this width, as the height
      // check would otherwise prove nothing about wrapping.
      EXPECT_GT(wrapped, line + 2);
    }
    // Three items are fewer than the default of 8 rows, so the list is exactly as high as its rows
    // together.
    EXPECT_EQ(Combo->ListBox().Height(), List().ItemHeights(0) + List().ItemHeights(1) + List().ItemHeights(2));
    if (!c.MultiLine) {
      // Besides the text, a row needs 4 pixels without pictures and 8 plus the picture width with
      // them, which is 24 for a width of 16.
      EXPECT_EQ(List().CalculateWidth(), (pictureWidth ? pictureWidth + 8 : 4) + TextWidth(longText));
    }
    Combo->CloseUp(false);
  }
  Properties().SetImages(Images.get());
  Properties().SetLargeImages(nullptr);
  Properties().SetDropDownRows(2);
  // Three items in two rows need a scroll bar, whose width is added to the 24 and the text.
  EXPECT_EQ(List().CalculateWidth(), 24 + TextWidth(longText) + GetVScrollBarWidth()) << "more items than rows";
}

TEST_F(ImageComboBoxEditTest, AMultiLineListThatScrollsMeasuresWithoutTheScrollBar) {
  const std::string longText = "A description long enough to wrap in a narrow list";
  Properties().Items().Add().SetDescription(longText);
  Properties().SetMultiLineText(true);
  Properties().SetDropDownRows(1);
  Properties().SetDropDownWidth(100);
  Combo->DropDown();
  // One visible row for three items brings a scroll bar, which takes its width from the 100. Of
  // the rest, 2 go to the margin and 20 to the picture of 16 and its gap of 4, and the text wraps
  // in what is left.
  EXPECT_EQ(List().ItemHeights(2), TextHeight(longText, 100 - GetVScrollBarWidth() - 2 - 20) + 2);
}

// Renders the editor in each look to PNG files (MZ_GALLERY_DIR) and checks that the picture shows.
TEST_F(ImageComboBoxEditTest, Gallery) {
  const char* dir = std::getenv("MZ_GALLERY_DIR");
  // Without the variable the images go to the test framework's temporary folder.
  const std::string folder = dir ? dir : testing::TempDir();
  std::filesystem::create_directories(folder);
  struct TKind {
    const char* Name;
    TmzLookAndFeelKind Kind;
    bool Native;
  };
  for (const TKind& k : {TKind{"flat", lfFlat, false}, TKind{"ultraflat", lfUltraFlat, false},
                         TKind{"standard", lfStandard, false}, TKind{"native", lfStandard, true}}) {
    auto& style = static_cast<TmzEditStyle&>(Combo->Style());
    style.LookAndFeel().SetKind(k.Kind);
    style.LookAndFeel().SetNativeStyle(k.Native);
    for (const char* state : {"normal", "focused", "disabled", "dropped"}) {
      const std::string name = std::string(state);
      // Comes before the focus changes: "dropped" follows "disabled", and a disabled control
      // cannot take the focus.
      Combo->SetEnabled(name != "disabled");
      if (name == "normal" || name == "disabled")
        Other->SetFocus();
      else
        Combo->SetFocus();
      // Only "focused" shows False and so the woman, the other states show the man. The expected
      // colour below follows the same rule, which also proves that the picture changes with the
      // value.
      Combo->SetEditValue(TVariant(name != "focused"));
      if (name == "dropped") Combo->DropDown();
      const std::string file = folder + "/imagecombobox-" + k.Name + "-" + name + ".png";
      SaveControlImage(*Combo, file);
      // The pixels are read back from the saved file, so writing the image is tested as well.
      TBitmap image;
      ASSERT_TRUE(image.LoadFromFile(file));
      const auto& info = static_cast<const TmzImageComboBoxViewInfo&>(Combo->ViewInfo());
      // Each comparison adds 1 for a pixel in exactly the expected colour.
      int picture = 0;
      for (int y = info.ImageRect.Top; y < info.ImageRect.Bottom; ++y)
        for (int x = info.ImageRect.Left; x < info.ImageRect.Right; ++x)
          picture += image.Pixel(x, y) == ColorToRGB(name == "focused" ? WomanColor : ManColor);
      // A disabled editor must not show the picture in its full colour, so no pixel may match
      // there, while the other states need at least one.
      EXPECT_EQ(picture > 0, name != "disabled") << k.Name << " " << name;
      if (name == "dropped") {
        // The list is saved while it is still open, and closing it afterwards lets the next look
        // start without a popup.
        SaveControlImage(Combo->PopupWindow(), folder + "/imagecombobox-" + k.Name + "-dropped-list.png");
        Combo->CloseUp(false);
      }
    }
  }
  Combo->SetEnabled(true);
}
