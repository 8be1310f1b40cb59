// The visual-style service the native painter draws through, and the native painter's fallback to
// the standard one when visual styles are off.
#include "tests/lookandfeel/PainterTestSupport.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/VisualStyles.h"

namespace {
const TmzWinXPLookAndFeelPainter* Native() { return TmzWinXPLookAndFeelPainter::Instance(); }

// Renders one operation with a painter on a fresh surface.
template <class F>
std::unique_ptr<TPainterSurface> Render(int AWidth, int AHeight, F APaint) {
  auto surface = std::make_unique<TPainterSurface>(AWidth, AHeight);
  APaint(surface->Canvas);
  return surface;
}
}  // namespace

// The class list is split at semicolons and tried from left to right. Matching ignores case and
// the spaces around a name, while the name read back has the spelling of the theme class: "
// scrollbar ;Edit" opens "ScrollBar" and never gets to "Edit". When no name matches, the class
// name read back is empty.
TEST_F(PainterTest, OpeningAThemeTakesTheFirstKnownClassOfTheList) {
  SetThemeActive(true);
  struct TCase {
    const char* List;
    const char* Opened;
  };
  const TCase cases[] = {
      {"Button", "Button"},
      {"button", "Button"},
      {"Unknown; Header", "Header"},
      {" scrollbar ;Edit", "ScrollBar"},
      {"Unknown", ""},
      {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(ThemeClassName(OpenThemeData(c.List)), c.Opened) << c.List;
  // With visual styles off even a known class opens as null, and drawing with that null handle has
  // to report false, which is how a caller learns that it must paint the part itself.
  SetThemeActive(false);
  EXPECT_EQ(OpenThemeData("Button"), nullptr);
  EXPECT_FALSE(DrawThemeBackground(OpenThemeData("Button"), *std::make_unique<TCanvas>(), bpPushButton, pbsNormal,
                                   {0, 0, 10, 10}));
}

TEST_F(PainterTest, SwitchingVisualStylesTellsTheListenersOnce) {
  int calls = 0;
  const int id = AddThemeChangedListener([&] { ++calls; });
  // The listener counts changes of state, not calls. From off, the first call is a change, the
  // second repeats the same state and is silent, and the third is a change again, giving 2. The
  // count therefore depends on the test starting with visual styles off.
  SetThemeActive(true);
  SetThemeActive(true);
  SetThemeActive(false);
  EXPECT_EQ(calls, 2);
  RemoveThemeChangedListener(id);
  // This is a real change from off to on, so a count that stays at 2 shows the listener is gone.
  // The lambda refers to the local counter, so it must also be removed before the test ends.
  SetThemeActive(true);
  EXPECT_EQ(calls, 2);
}

TEST_F(PainterTest, ThemedPartsDrawInsideTheirRectangleAtTheCanvasOrigin) {
  SetThemeActive(true);
  struct TCase {
    const char* Class;
    int Part, State;
  };
  const TCase cases[] = {
      {"Button", bpPushButton, pbsNormal},
      {"Button", bpPushButton, pbsDefaulted},
      {"Button", bpCheckBox, cbsCheckedNormal},
      {"Button", bpRadioButton, rbsCheckedHot},
      {"ComboBox", cpDropDownButton, cbxsPressed},
      {"Header", hpHeaderItem, hisNormal},
      {"ListView", lvpFrame, 0},
      {"TreeView", tvpGlyph, glpsOpened},
      {"ScrollBar", sbtpArrowButton, absDownNormal},
      {"ScrollBar", sbtpArrowButton, absLeftPressed},
      {"ScrollBar", sbtpThumbVert, scrbsHot},
      {"ScrollBar", sbtpThumbHorz, scrbsNormal},
      {"ScrollBar", sbtpUpperTrackVert, scrbsNormal},
      {"ScrollBar", sbtpLowerTrackHorz, scrbsPressed},
      {"Tab", tabpTabItem, tisNormal},
      {"Tab", tabpTabItem, tisFocused},
      {"Tab", tabpTabItemLeft, tisHot},
      {"Tab", tabpPane, 0},
  };
  // The rectangle is 23 by 17 and leaves a margin on all sides of the 40 by 32 surface, so a part
  // that spills over its edge leaves ink that the check below can see.
  const TRect r = {5, 6, 28, 23};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Class << " part " << c.Part << " state " << c.State);
    TPainterSurface s(40, 32);
    ASSERT_TRUE(DrawThemeBackground(OpenThemeData(c.Class), s.Bitmap.Canvas(), c.Part, c.State, r));
    const TRect ink = s.Ink();
    ASSERT_FALSE(ink.IsEmpty());
    // Clipping the ink to the rectangle changes nothing only if the ink already lay within it.
    EXPECT_EQ(IntersectRect(ink, r), ink);
    // The same part drawn through a moved origin lands moved.
    TPainterSurface shifted(40, 32);
    // A window origin of (-7, -3) puts logical point (0, 0) at pixel (7, 3).
    shifted.Bitmap.Canvas().SetWindowOrigin({-7, -3});
    DrawThemeBackground(OpenThemeData(c.Class), shifted.Bitmap.Canvas(), c.Part, c.State,
                        {0, 0, r.Width(), r.Height()});
    TRect moved = ink;
    // The first drawing started at (5, 6) and this one starts at pixel (7, 3), so the expected ink
    // moves by 7 - 5 = 2 to the right and 3 - 6 = -3, that is 3 up.
    OffsetRect(moved, 7 - r.Left, 3 - r.Top);
    EXPECT_EQ(shifted.Ink(), moved);
  }
  TPainterSurface s(20, 20);
  // An unknown part number must both report false and leave the surface untouched; a false result
  // after partial drawing would spoil whatever a fallback paints next.
  EXPECT_FALSE(DrawThemeBackground(OpenThemeData("Button"), s.Bitmap.Canvas(), 99, 1, {0, 0, 10, 10}));
  EXPECT_EQ(s.Ink(), TRect{});
}

TEST_F(PainterTest, NativePainterDrawsAsStandardWhileVisualStylesAreOff) {
  const auto* standard = TmzStandardLookAndFeelPainter::Instance();
  // Both renderings are made at the time of the call, under the theme state then in force, so the
  // state has to be set before calling this. The native surface is first in the pair.
  auto both = [&](auto APaint) {
    auto native = Render(40, 24, [&](TmzCanvas& C) { APaint(*Native(), C); });
    auto classic = Render(40, 24, [&](TmzCanvas& C) { APaint(*standard, C); });
    return std::pair{std::move(native), std::move(classic)};
  };
  // Each operation takes the painter by its base class, so the very same call with the same
  // arguments runs on either painter and any difference in pixels comes from the painter alone.
  const std::function<void(const TmzCustomLookAndFeelPainter&, TmzCanvas&)> operations[] = {
      [](const auto& P, TmzCanvas& C) {
        P.PaintButton(C, {0, 0, 40, 24}, clDefault, clDefault, true, mzbsDefault, "OK");
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintCheckButton(C, {2, 2, 15, 15}, mzbsNormal, cbsChecked);
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintScrollBarPart(C, false, {0, 0, 17, 17}, sbpLineDown, mzbsNormal);
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintFilterDropDownButton(C, {0, 0, 15, 17}, true, mzbsNormal);
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintBorder(C, {0, 0, 40, 24});
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintExpandButton(C, {0, 0, 12, 12}, clDefault, false);
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintHeader(C, {0, 0, 40, 20}, {2, 1, 38, 19}, {}, mzBordersAll, mzbsPressed, taLeftJustify, vaCenter,
                      false, false, "", C.Font(), clBtnText, clBtnFace, nullptr);
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintFooterBorder(C, {0, 0, 40, 24});
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintTab(C, {0, 0, 40, 20}, mzBordersAll, tpTop, tsNormal, "Tab", tfAlignHCenter | tfSingleLine,
                   C.Font(), clDefault, clDefault);
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintTabsAreaStrip(C, {0, 20, 40, 24}, tpTop);
      },
      [](const auto& P, TmzCanvas& C) {
        P.PaintFooterCell(C, {2, 2, 38, 22}, taRightJustify, vaCenter, false, "12", C.Font(), clBtnText,
                          P.GetFooterColor(), nullptr);
      },
  };
  int index = 0;
  for (const auto& operation : operations) {
    SCOPED_TRACE(index++);
    SetThemeActive(false);
    auto [off, standardOff] = both(operation);
    EXPECT_TRUE(off->SamePixels(*standardOff));
    // The second half keeps the first from passing for the wrong reason: an operation that looked
    // the same with styles on would show nothing about falling back. The standard painter is
    // rendered again so that both sides share the new state.
    SetThemeActive(true);
    auto [on, standardOn] = both(operation);
    EXPECT_FALSE(on->SamePixels(*standardOn));
  }
  // The metrics have to follow the switch as the drawing does, going from 2 to 1 for the border
  // and from 2 to 0 for the check border, so a layout computed before a switch no longer fits
  // after it.
  SetThemeActive(false);
  EXPECT_EQ(Native()->GetBorderWidth(), 2);
  EXPECT_EQ(Native()->GetCheckBorderWidth(), 2);
  SetThemeActive(true);
  EXPECT_EQ(Native()->GetBorderWidth(), 1);
  EXPECT_EQ(Native()->GetCheckBorderWidth(), 0);
}

TEST_F(PainterTest, Office11ScrollBarsAreNativeOnlyWhileTheScrollBarIsThemed) {
  const TRect r = {0, 0, 17, 40};
  for (bool themed : {false, true}) {
    SetThemeActive(themed);
    for (TmzScrollBarPart part : {sbpLineUp, sbpThumbnail, sbpPageDown}) {
      SCOPED_TRACE(testing::Message() << (themed ? "themed" : "classic") << " part " << part);
      auto office = Render(
          17, 40, [&](TmzCanvas& C) { Office11Kind.Painter->PaintScrollBarPart(C, false, r, part, mzbsNormal); });
      // The reference painter is chosen per pass, but both surfaces are drawn under the same theme
      // state, so the comparison tests only which painter the Office 11 one hands the part to.
      const TmzLookAndFeelPainterClass expected = themed ? NativeKind.Painter : StandardKind.Painter;
      auto reference =
          Render(17, 40, [&](TmzCanvas& C) { expected->PaintScrollBarPart(C, false, r, part, mzbsNormal); });
      EXPECT_TRUE(office->SamePixels(*reference));
    }
  }
}

TEST_F(PainterTest, NativeGrayedCheckBoxDiffersFromCheckedAndUnchecked) {
  SetThemeActive(true);
  auto draw = [](TmzCheckBoxState AState) {
    return Render(16, 16, [&](TmzCanvas& C) {
      Native()->PaintCheckButton(C, {1, 1, 15, 15}, mzbsNormal, AState);
    });
  };
  // All three pairs are compared below because two states that each differ from a third could
  // still look alike.
  auto grayed = draw(cbsGrayed), checked = draw(cbsChecked), unchecked = draw(cbsUnchecked);
  EXPECT_FALSE(grayed->SamePixels(*checked));
  EXPECT_FALSE(grayed->SamePixels(*unchecked));
  EXPECT_FALSE(checked->SamePixels(*unchecked));
}

TEST_F(PainterTest, NativeFilterDropDownButtonIgnoresTheActiveFilter) {
  SetThemeActive(true);
  auto active = Render(15, 17, [](TmzCanvas& C) {
    Native()->PaintFilterDropDownButton(C, {0, 0, 15, 17}, true, mzbsNormal);
  });
  auto inactive = Render(15, 17, [](TmzCanvas& C) {
    Native()->PaintFilterDropDownButton(C, {0, 0, 15, 17}, false, mzbsNormal);
  });
  EXPECT_TRUE(active->SamePixels(*inactive));
  EXPECT_TRUE(active->PixelsOf(0xFF0000).empty());
  // Two blank surfaces would pass both checks above, so the button must also be shown to have
  // drawn something.
  EXPECT_FALSE(active->Ink().IsEmpty());
}

TEST_F(PainterTest, NativeFooterCellsAreSunkenThemedEdgesOverTheThemedPanel) {
  SetThemeActive(true);
  const TRect panel{0, 0, 60, 24}, cell{4, 3, 56, 21};
  // The content is the cell less one pixel on each side, {4, 3, 56, 21} becoming {5, 4, 55, 20}.
  // The ring left over is where the edge is drawn.
  const TRect inside = Native()->GetFooterCellContentBounds(cell);
  EXPECT_EQ(inside, (TRect{5, 4, 55, 20}));
  // What the cell should look like: the panel, and on it the sunken edge of the header class.
  auto expected = Render(60, 24, [&](TmzCanvas& C) {
    Native()->PaintFooterBorder(C, panel);
    DrawThemeEdge(OpenThemeData("Header"), C.Canvas(), hpHeaderItem, hisNormal, cell, true);
  });
  auto plainPanel =
      Render(60, 24, [&](TmzCanvas& C) { C.Canvas().FillSolidRect(panel, Native()->GetFooterColor()); });
  // If the panel looked like a flat fill of the footer colour, a cell that wrongly filled itself
  // with that colour could not be told from one that lets the panel through.
  ASSERT_FALSE(expected->SamePixels(*plainPanel))
      << "the themed panel must differ from a plain fill to show through";

  // The text is empty so that no glyph pixels disturb the exact comparisons. The background colour
  // alone decides the outcome: the painter's own footer colour means no fill, another colour fills
  // the content.
  auto paintCell = [&](TColor ABkColor) {
    return Render(60, 24, [&](TmzCanvas& C) {
      Native()->PaintFooterBorder(C, panel);
      Native()->PaintFooterCell(C, cell, taLeftJustify, vaCenter, false, "", C.Font(), clBtnText, ABkColor,
                                nullptr);
    });
  };
  EXPECT_TRUE(paintCell(Native()->GetFooterColor())->SamePixels(*expected)) << "the panel shows through";
  auto own = paintCell(clRed);
  // Red must be absent from the unfilled picture, or the red pixels counted next could not be put
  // down to the fill.
  ASSERT_TRUE(expected->PixelsOf(clRed).empty());
  TPixels content;
  // Right and bottom are exclusive, so this collects 50 by 16 points, 800 in all.
  for (int y = inside.Top; y < inside.Bottom; ++y)
    for (int x = inside.Left; x < inside.Right; ++x) content.insert({x, y});
  EXPECT_EQ(own->PixelsOf(clRed), content) << "a colour of its own fills exactly the content";
  // Pixels (4, 3) and (55, 20) are opposite corners of the ring outside the content, and the fill
  // must leave the edge there as it was.
  for (const TPoint& p : {TPoint{cell.Left, cell.Top}, TPoint{cell.Right - 1, cell.Bottom - 1}})
    EXPECT_EQ(own->At(p.X, p.Y), expected->At(p.X, p.Y)) << p.X << "," << p.Y;
}

TEST_F(PainterTest, NativeTabsAreThemedItemsFillingTheirWholeRectangle) {
  SetThemeActive(true);
  EXPECT_EQ(Native()->GetTabBorderWidth(), 2);
  const TRect r = {3, 4, 63, 26};
  const TmzTextFlags flags = tfAlignHCenter | tfAlignVCenter | tfSingleLine;
  auto paint = [&](TmzTabPosition APosition, TmzTabState AState, TColor AColor = clDefault) {
    TmzBorders borders = mzBordersAll;
    // A selected tab drops the border that faces the view, the bottom one for tabs on top and the
    // right one for tabs on the left, so it joins the pane.
    if (AState == tsSelected) borders.Exclude(APosition == tpTop ? bBottom : bRight);
    return Render(66, 30, [&](TmzCanvas& C) {
      Native()->PaintTab(C, r, borders, APosition, AState, "", flags, C.Font(), clDefault, AColor);
    });
  };
  // The style draws unselected tabs lower than their rectangle; the painter takes that back, so every
  // tab starts at its rectangle's edge away from the view, as the control placed it.
  for (TmzTabPosition position : {tpTop, tpLeft}) {
    for (TmzTabState state : {tsNormal, tsHot, tsSelected}) {
      SCOPED_TRACE(testing::Message() << "position " << position << " state " << state);
      const TRect ink = paint(position, state)->Ink();
      EXPECT_EQ(IntersectRect(ink, r), ink);
      // Only the outer side is pinned exactly: ink must start at y = 4 for top tabs and at x = 3
      // for left ones. The other sides need only stay within the rectangle.
      EXPECT_EQ(position == tpTop ? ink.Top : ink.Left, position == tpTop ? r.Top : r.Left);
    }
    EXPECT_FALSE(paint(position, tsNormal)->SamePixels(*paint(position, tsSelected)));
  }
  EXPECT_FALSE(paint(tpTop, tsNormal)->SamePixels(*paint(tpLeft, tsNormal)));

  // A colour of its own fills exactly the content bounds over the themed item.
  auto own = paint(tpTop, tsNormal, clRed);
  // An unselected tab is painted with all borders, so the bounds must be asked for with all
  // borders too.
  const TRect content = Native()->GetTabContentBounds(r, mzBordersAll);
  EXPECT_EQ(own->PixelsOf(clRed).size(), size_t(content.Width() * content.Height()));
  EXPECT_EQ(own->InkBox(Backdrop, content), content);
  // Passing the painter's own tab colour has to give the same pixels as clDefault, leaving the
  // themed item visible instead of filling it.
  EXPECT_TRUE(paint(tpTop, tsNormal, Native()->GetTabColor())->SamePixels(*paint(tpTop, tsNormal)));
}

TEST_F(PainterTest, NativeTabsAreaStripIsThePanesEdgeTowardsTheTabs) {
  SetThemeActive(true);
  for (TmzTabPosition position : {tpTop, tpLeft}) {
    SCOPED_TRACE(position);
    const bool top = position == tpTop;
    const TRect r = top ? TRect{2, 2, 42, 6} : TRect{2, 2, 6, 42};
    auto strip = Render(44, 44, [&](TmzCanvas& C) { Native()->PaintTabsAreaStrip(C, r, position); });
    EXPECT_EQ(strip->Ink(), r);
    // The pane's frame line runs along the tabs' side; the rest of the strip is the pane's inside.
    const TRect edge = top ? TRect{r.Left + 4, r.Top, r.Right - 4, r.Top + 1}
                           : TRect{r.Left, r.Top + 4, r.Left + 1, r.Bottom - 4};
    // Both sample lines are one pixel thick and skip 4 pixels at each end, away from the strip's
    // corners. For top tabs the edge is {6, 2, 38, 3} and the inside {6, 5, 38, 6}, each 32 pixels
    // long.
    const TRect inside = top ? TRect{r.Left + 4, r.Bottom - 1, r.Right - 4, r.Bottom}
                             : TRect{r.Right - 1, r.Top + 4, r.Right, r.Bottom - 4};
    EXPECT_TRUE(strip->PixelsOf(Native()->GetTabColor(), edge).empty());
    // All 32 pixels must match the first one, so the inside is a single colour, and the next check
    // then needs just one pixel of it to tell it from the frame line.
    EXPECT_EQ(strip->PixelsOf(strip->At(inside.Left, inside.Top), inside).size(), size_t(32));
    EXPECT_NE(strip->At(edge.Left, edge.Top), strip->At(inside.Left, inside.Top));
  }
}
