/*
 * Paints edit values into a small off-screen surface and checks the resulting pixels and layout
 * rectangles. In the fixture, PaintCell builds an in-place style and hands over to Paint, which
 * lays out a view info through view data, puts the value into it and paints it, in that order. The
 * tests then read Surface and Info, which Paint replaces on every call, while settings made on
 * Properties last until the end of a test. The last test takes another path and paints through
 * PaintValue of its own properties class.
 */
#include "editors/mzEditViewInfo.h"

#include <gtest/gtest.h>

#include "editors/mzEditViewData.h"
#include "tests/core/PaintTestUtil.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

// The expected edges derive from these: with side offsets of 2, the content runs from x = 2 to x =
// 118.
constexpr int Width = 120, Height = 20;

// R is passed by value, so the caller's rectangle stays as it is: {101, 1, 118, 19} gives {102, 2,
// 117, 18}.
TRect Shrunk(TRect R) {
  InflateRect(R, -1, -1);
  return R;
}

// Paints one value through view data into a fresh surface.
struct TPaintedValue : testing::Test {
  // Members are destroyed in reverse order, so Info and Style go before the Owner and Properties
  // they were made with.
  std::unique_ptr<TTextProperties> Properties = MakeObject<TTextProperties>(nullptr);
  TFakeStyleOwner Owner;
  std::unique_ptr<TmzEditStyle> Style;
  TFont CellFont;
  std::unique_ptr<TPaintSurface> Surface;
  std::unique_ptr<TmzCustomEditViewInfo> Info;

  void SetUp() override {
    Owner.UsesDefaultController = false;
    CellFont.SetColor(clBlack);
  }
  // A cell value: direct-access style, in place with 2-pixel side offsets.
  void PaintCell(const TVariant& AValue, TmzLookAndFeelKind AKind = lfStandard,
                 std::function<void(TmzCustomEditViewData&)> ASetup = {}) {
    // A new style for each call, so colours that an earlier ASetup put into the style do not carry
    // over.
    Style = MakeObject<TmzEditStyle>(&Owner, true, nullptr, StateNormal);
    Style->SetFont(CellFont);
    Style->SetColor(clWhite);
    Style->SetTextColor(clBlack);
    Style->LookAndFeel().SetKind(AKind);
    Paint(AValue, true, ASetup);
  }
  // Uses Style as it stands, so a test that does not come through PaintCell must create it first.
  void Paint(const TVariant& AValue, bool AInplace, std::function<void(TmzCustomEditViewData&)> ASetup = {}) {
    Surface = std::make_unique<TPaintSurface>(Width, Height);
    TmzCustomEditViewData data(Properties.get(), Style.get(), AInplace);
    data.InplaceContentOffsets = {2, 1, 2, 1};
    // Runs before the layout, so changes to the data or the style count for both layout and
    // painting. An empty function is skipped.
    if (ASetup) ASetup(data);
    Info = MakeObject<TmzCustomEditViewInfo>();
    // The point {-1, -1} lies outside the bounds, so no part of the value is under it.
    data.CalculateViewInfo(Surface->Canvas, {0, 0, Width, Height}, {-1, -1}, mbLeft, {}, *Info, false);
    data.EditValueToDrawValue(Surface->Canvas, AValue, *Info);
    Info->Paint(Surface->Canvas);
  }
  TColor At(int X, int Y) const { return Surface->At(X, Y); }
};

using EditValuePainting = TPaintedValue;

TEST_F(EditValuePainting, TextFollowsTheHorizontalAlignment) {
  for (TmzLookAndFeelKind kind : {lfStandard, lfUltraFlat}) {
    for (TAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " alignment " << alignment);
      Properties->Alignment().SetHorz(alignment);
      Properties->Alignment().SetVert(taVCenter);
      PaintCell(TVariant("Abc"), kind);
      const TRect ink = Surface->InkBox(clWhite);
      ASSERT_FALSE(ink.IsEmpty());
      switch (alignment) {
        case taLeftJustify:
          // Letter shapes need not start exactly at the text origin, hence one pixel of tolerance.
          EXPECT_LE(std::abs(ink.Left - 2), 1);
          break;
        case taRightJustify:
          EXPECT_LE(std::abs(ink.Right - (Width - 2)), 1);
          break;
        default:
          // Equal gaps on both sides make Left + Right equal to Width, as with 50 + 70 = 120. A
          // shift by one pixel changes the sum by 2.
          EXPECT_LE(std::abs(ink.Left + ink.Right - Width), 2);
          break;
      }
      EXPECT_LE(std::abs(ink.Top + ink.Bottom - Height), 3);  // centred vertically
    }
  }
}

TEST_F(EditValuePainting, LongTextEndsInAnEllipsisInsideTheCell) {
  // Sixty W's are far wider than the 116 pixels between the offsets, so uncut text would leave ink
  // beyond x = 118.
  PaintCell(TVariant(std::string(60, 'W')));
  const TRect ink = Surface->InkBox(clWhite);
  EXPECT_LE(ink.Right, Width - 2);
  EXPECT_GE(ink.Left, 2);
}

// The host puts the selection colours into the style; the view data adds no colours of its own.
TEST_F(EditValuePainting, SelectedValuesKeepTheirStyleColours) {
  // Neither is the white or black that PaintCell sets, so finding them proves that the values set
  // in the callback were used.
  constexpr TColor cColor = 0x3070B0, cText = 0x10E020;
  for (const bool focused : {true, false}) {
    SCOPED_TRACE(focused ? "focused" : "inactive");
    PaintCell(TVariant("Abc"), lfStandard, [&](TmzCustomEditViewData& AData) {
      Style->SetColor(cColor);
      Style->SetTextColor(cText);
      AData.Selected = true;
      AData.Focused = focused;
    });
    EXPECT_EQ(At(0, 0), cColor);
    EXPECT_EQ(At(Width - 1, Height - 1), cColor);
    EXPECT_GT(Surface->CountColor(cText, {0, 0, Width, Height}), 5);
  }
}

TEST_F(EditValuePainting, IncrementalSearchHighlightsTheMatchOnly) {
  PaintCell(TVariant("Abcdef"), lfStandard, [](TmzCustomEditViewData& AData) { AData.IncSearchLength = 2; });
  // The width must be measured in the font the value was painted with, whatever font painting left
  // in the canvas.
  Surface->Canvas.Font().Assign(CellFont);
  const int matchWidth = Surface->Canvas.MeasureTextWidth("Ab");
  ASSERT_FALSE(Info->IncSearchRect.IsEmpty());
  EXPECT_EQ(Info->IncSearchRect.Left, 2);
  EXPECT_EQ(Info->IncSearchRect.Width(), matchWidth);
  const TRect highlight = Surface->InkBox(clWhite, {0, 0, Width, Height});
  EXPECT_EQ(highlight.Left, 2);
  // Highlight colour only inside the match box; the rest of the text stays black on white.
  const TRect after{Info->IncSearchRect.Right, 0, Width, Height};
  EXPECT_EQ(Surface->CountColor(ColorToRGB(clHighlight), after), 0);
  // More pixels than one row of the match holds, so the highlight is an area and not just a line.
  EXPECT_GT(Surface->CountColor(ColorToRGB(clHighlight), Info->IncSearchRect), matchWidth);
  EXPECT_GT(Surface->CountColor(ColorToRGB(clBlack), after), 5);
}

TEST_F(EditValuePainting, BorderWidthsPerBorderStyle) {
  const struct {
    TmzEditBorderStyle Border;
    int Width;
  } cases[] = {{ebsNone, 0}, {ebsSingle, 1}, {ebsThick, 2}, {ebsFlat, 2}, {ebs3D, 2}, {ebsUltraFlat, 1}};
  for (TmzLookAndFeelKind kind : {lfStandard, lfFlat}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " border " << c.Border);
      // A stand-alone style instead of PaintCell's in-place one, because an in-place value is
      // painted without a border.
      Style = MakeObject<TmzEditStyle>(&Owner, false, nullptr, StateNormal);
      Style->LookAndFeel().SetKind(kind);
      Style->SetTransparentBorder(false);
      Style->SetBorderStyle(c.Border);
      Style->SetBorderColor(clRed);
      Style->SetColor(clYellow);
      Paint(TVariant(""), false);
      const int y = Height / 2;
      // A border of 2 must cover x = 0 and 1 and leave x = 2 yellow. With 0 the loop does nothing
      // and x = 0 itself must be yellow.
      for (int x = 0; x < c.Width; ++x) EXPECT_NE(At(x, y), ColorToRGB(clYellow)) << "x " << x;
      EXPECT_EQ(At(c.Width, y), ColorToRGB(clYellow));
      EXPECT_EQ(At(Width - 1 - c.Width, y), ColorToRGB(clYellow));
      EXPECT_EQ(At(Width / 2, c.Width), ColorToRGB(clYellow));
      if (c.Border == ebsSingle || c.Border == ebsThick) {
        EXPECT_EQ(At(0, y), ColorToRGB(clRed));
      }
    }
  }
}

TEST_F(EditValuePainting, ButtonsPaintInsideTheirBounds) {
  for (TmzLookAndFeelKind kind : {lfStandard, lfUltraFlat}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    Properties->Buttons().Clear();
    Properties->Buttons().Add().SetKind(bkEllipsis);
    Properties->Buttons().Items(0).SetWidth(17);
    PaintCell(TVariant(""), kind);
    ASSERT_EQ(Info->ButtonsInfo.size(), 1u);
    const TRect button = Info->ButtonsInfo[0].Bounds;
    // Right-aligned within the offsets: 120 - 2 - 17 = 101 to 118, and 1 to 19 vertically.
    EXPECT_EQ(button, (TRect{Width - 2 - 17, 1, Width - 2, Height - 1}));
    // In the ultra-flat look the outermost ring of the button's bounds stays white, so the ink is
    // one pixel smaller on each side.
    EXPECT_EQ(Surface->InkBox(clWhite), kind == lfStandard ? button : Shrunk(button));
    // The three dots in the button text colour, centred.
    const TRect dots = Surface->InkBox(ColorToRGB(clBtnFace), Shrunk(Shrunk(button)));
    EXPECT_EQ(Surface->CountColor(ColorToRGB(clBtnText), button), 3 * 2 * 2);
    EXPECT_LE(std::abs(dots.Left + dots.Right - (button.Left + button.Right)), 1);
  }
}

// A view info that marks its top-left pixel after painting, made by properties that count the views
// they create.
class TMarkingViewInfo : public TmzCustomEditViewInfo {
public:
  void Paint(TmzCanvas& ACanvas) const override {
    // The inherited painting comes first, otherwise its background would cover the mark.
    TmzCustomEditViewInfo::Paint(ACanvas);
    ACanvas.SetBrushColor(clLime);
    ACanvas.FillRect({0, 0, 1, 1});
  }
};

class TMarkingProperties : public TTextProperties {
public:
  using TTextProperties::TTextProperties;
  std::unique_ptr<TmzCustomEditViewData> CreateViewData(TmzCustomEditStyle* AStyle, bool AIsInplace,
                                                        bool APreviewMode) override {
    ++ViewDataCount;
    return TTextProperties::CreateViewData(AStyle, AIsInplace, APreviewMode);
  }
  std::unique_ptr<TmzCustomEditViewInfo> CreateViewInfo() const override { return MakeObject<TMarkingViewInfo>(); }
  int ViewDataCount = 0;
};

TEST_F(EditValuePainting, PaintValueGoesThroughThePropertiesHooks) {
  auto properties = MakeObject<TMarkingProperties>(nullptr);
  Style = MakeObject<TmzEditStyle>(&Owner, true, nullptr, StateNormal);
  Style->SetFont(CellFont);
  Style->SetColor(clYellow);
  Style->SetTextColor(clBlack);

  const std::unique_ptr<TmzCustomEditViewData> preview = properties->CreateViewData(Style.get(), false, true);
  EXPECT_EQ(preview->Properties(), properties.get());
  EXPECT_EQ(preview->Style(), Style.get());
  EXPECT_FALSE(preview->IsInplace());
  EXPECT_TRUE(preview->Preview);

  Surface = std::make_unique<TPaintSurface>(Width, Height);
  properties->PaintValue(Surface->Canvas, Style.get(), {0, 0, Width, Height}, TVariant("Abc"), true);
  // One from the direct call above and one from PaintValue, which therefore creates its view data
  // through the virtual method.
  EXPECT_EQ(properties->ViewDataCount, 2);
  EXPECT_EQ(At(0, 0), ColorToRGB(clLime));                     // the properties' view info painted
  EXPECT_EQ(At(Width - 1, Height - 1), ColorToRGB(clYellow));  // in place: no border, background to the edge
  EXPECT_GT(Surface->CountColor(ColorToRGB(clBlack), {0, 0, Width, Height}), 5);
}

}  // namespace
