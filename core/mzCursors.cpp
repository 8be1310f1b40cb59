/*
 * Draws the cursor pictures as 32 x 32 character grids and hands them to the platform under fixed
 * ids. TSketch is the drawing surface: shapes are set one over another, so a later shape covers an
 * earlier one, and Image pairs the finished grid with a hot spot. RegisterControlCursors builds
 * the pictures on its first call, while LoadPanningBitmap redraws the scroll cursors as pixels.
 * The name lookup reads a constant table and does not depend on registration.
 */
#include "core/mzCursors.h"

#include <cstdlib>
#include <vector>

#include "platform/ui/Bitmap.h"

namespace {
constexpr int CursorSize = 32;

// A 32 x 32 picture in the cursor characters: '#' black, '.' white, ' ' transparent.
class TSketch {
public:
  TSketch() : FRows(CursorSize, std::string(CursorSize, ' ')) {}
  void Set(int AX, int AY, char AC) {
    // Points outside the grid are dropped, so shapes may run over the edge; the row index comes
    // first because each string is one row.
    if (AX >= 0 && AY >= 0 && AX < CursorSize && AY < CursorSize) FRows[size_t(AY)][size_t(AX)] = AC;
  }
  // A filled rectangle with a black outline.
  void Box(int AX, int AY, int AW, int AH, char AFill = '.') {
    for (int y = AY; y < AY + AH; ++y)
      for (int x = AX; x < AX + AW; ++x)
        Set(x, y, (x == AX || y == AY || x == AX + AW - 1 || y == AY + AH - 1) ? '#' : AFill);
  }
  // A solid black triangle of height AN pointing in (ADX, ADY) from the tip (AX, AY), white rim.
  void Arrow(int AX, int AY, int ADX, int ADY, int AN) {
    // Step i moves back from the tip and spans 2 * i + 3 pixels, the outer two white. With AN = 6
    // the black part is 1, 3, 5, 7 and 9 pixels wide, and the sixth step is a white base 13 pixels
    // wide.
    for (int i = 0; i < AN; ++i)
      for (int j = -i - 1; j <= i + 1; ++j) {
        const bool rim = std::abs(j) == i + 1 || i == AN - 1;
        const int x = AX - ADX * i + (ADX == 0 ? j : 0);
        const int y = AY - ADY * i + (ADY == 0 ? j : 0);
        Set(x, y, rim ? '.' : '#');
      }
  }
  // The usual pointer with its tip at (0, 0).
  void Pointer() {
    static const char* rows[] = {"#",        "##",       "#.#",       "#..#",       "#...#",       "#....#",
                                 "#.....#",  "#......#", "#.......#", "#........#", "#.....#####", "#..#..#",
                                 "#.# #..#", "##  #..#", "#    #..#", "     #..#",  "      ##"};
    int y = 0;
    for (const char* row : rows) {
      for (int x = 0; row[x]; ++x)
        if (row[x] != ' ') Set(x, y, row[x]);
      ++y;
    }
  }
  void Dot(int AX, int AY) { Box(AX - 2, AY - 2, 5, 5, '#'); }
  TCursorImage Image(TPoint AHotSpot) const { return {FRows, AHotSpot}; }

private:
  std::vector<std::string> FRows;
};

// AExtra is a plain function pointer, so a lambda passed in must not capture anything; it runs
// after the pointer is drawn and can paint over it.
TCursorImage PointerWith(void (*AExtra)(TSketch&)) {
  TSketch s;
  s.Pointer();
  AExtra(s);
  return s.Image({0, 0});
}

// Each arrow tip lies 11 pixels from the dot at (15, 15), which is also the hot spot.
TCursorImage ScrollCursor(bool ALeft, bool ARight, bool AUp, bool ADown) {
  TSketch s;
  s.Dot(15, 15);
  if (ALeft) s.Arrow(4, 15, -1, 0, 6);
  if (ARight) s.Arrow(26, 15, 1, 0, 6);
  if (AUp) s.Arrow(15, 4, 0, -1, 6);
  if (ADown) s.Arrow(15, 26, 0, 1, 6);
  return s.Image({15, 15});
}

TCursorImage SizeCursor(bool AVertical) {
  TSketch s;
  for (int i = -9; i <= 9; ++i) {
    if (AVertical) {
      s.Set(15, 15 + i, '#');
      s.Set(14, 15 + i, '.');
      s.Set(16, 15 + i, '.');
    } else {
      s.Set(15 + i, 15, '#');
      s.Set(15 + i, 14, '.');
      s.Set(15 + i, 16, '.');
    }
  }
  // The crossbar comes after the shaft, whose white edges would otherwise cut it one pixel to
  // either side of the centre.
  for (int i = -6; i <= 6; ++i) AVertical ? s.Set(15 + i, 15, '#') : s.Set(15, 15 + i, '#');
  // The arrowheads come last: their white bases at 8 and 22 cut the shaft, leaving 9 to 21 black
  // between them.
  if (AVertical) {
    s.Arrow(15, 4, 0, -1, 5);
    s.Arrow(15, 26, 0, 1, 5);
  } else {
    s.Arrow(4, 15, -1, 0, 5);
    s.Arrow(26, 15, 1, 0, 5);
  }
  return s.Image({15, 15});
}

TCursorImage NoDropCursor() {
  TSketch s;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      const int dx = x - 10, dy = y - 10, d = dx * dx + dy * dy;
      // The ring covers squared distances 56 to 100, a radius of about 7.5 to 10. The slash runs
      // down to the right and takes distances below 64, so the two overlap and leave no gap.
      if (d <= 100 && d >= 56) s.Set(x + 5, y + 5, '#');
      if (std::abs(dx - dy) <= 1 && d < 64) s.Set(x + 5, y + 5, '#');
    }
  return s.Image({15, 15});
}

struct TCursorResource {
  const char* Name;
  TCursor Id;
};
constexpr TCursorResource Resources[] = {
    {"MZ_DRAGCOPYCURSOR", crmzDragCopy},     {"MZ_FULLSCROLLCURSOR", crmzFullScroll},
    {"MZ_HORSCROLLCURSOR", crmzHorScroll},   {"MZ_VERSCROLLCURSOR", crmzVerScroll},
    {"MZ_UPSCROLLCURSOR", crmzUpScroll},     {"MZ_RIGHTSCROLLCURSOR", crmzRightScroll},
    {"MZ_DOWNSCROLLCURSOR", crmzDownScroll}, {"MZ_LEFTSCROLLCURSOR", crmzLeftScroll},
    {"MZ_REMOVECURSOR", crmzRemove},         {"MZ_VERTSIZECURSOR", crmzVertSize},
    {"MZ_HORZSIZECURSOR", crmzHorzSize},     {"MZ_MULTIDRAGCURSOR", crmzMultiDrag},
    {"MZ_NODROPCURSOR", crmzNoDrop},         {"MZ_DRAGCURSOR", crmzDrag},
};
}  // namespace

void RegisterControlCursors() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterCursor(crmzDragCopy, PointerWith([](TSketch& s) {
                   s.Box(12, 18, 11, 9);
                   s.Box(20, 22, 9, 9);
                   // The plus is centred on the small box at (24, 26) and must follow it, or the
                   // box's white fill would cover it.
                   for (int i = 0; i < 5; ++i) {
                     s.Set(22 + i, 26, '#');
                     s.Set(24, 24 + i, '#');
                   }
                 }));
  RegisterCursor(crmzFullScroll, ScrollCursor(true, true, true, true));
  RegisterCursor(crmzHorScroll, ScrollCursor(true, true, false, false));
  RegisterCursor(crmzVerScroll, ScrollCursor(false, false, true, true));
  RegisterCursor(crmzUpScroll, ScrollCursor(false, false, true, false));
  RegisterCursor(crmzRightScroll, ScrollCursor(false, true, false, false));
  RegisterCursor(crmzDownScroll, ScrollCursor(false, false, false, true));
  RegisterCursor(crmzLeftScroll, ScrollCursor(true, false, false, false));
  RegisterCursor(crmzRemove, PointerWith([](TSketch& s) {
                   for (int i = 0; i < 9; ++i) {
                     s.Set(16 + i, 18 + i, '#');
                     s.Set(24 - i, 18 + i, '#');
                     s.Set(17 + i, 18 + i, '#');
                     s.Set(25 - i, 18 + i, '#');
                   }
                 }));
  RegisterCursor(crmzVertSize, SizeCursor(true));
  RegisterCursor(crmzHorzSize, SizeCursor(false));
  RegisterCursor(crmzMultiDrag, PointerWith([](TSketch& s) {
                   s.Box(12, 16, 11, 9);
                   s.Box(15, 19, 11, 9);
                   s.Box(18, 22, 11, 9);
                 }));
  RegisterCursor(crmzNoDrop, NoDropCursor());
  RegisterCursor(crmzDrag, PointerWith([](TSketch& s) { s.Box(12, 18, 11, 9); }));
  RegisterCursorAlias(crmzHandPoint, crHandPoint);
}

TCursor CursorByResourceName(const std::string& AName) {
  // The comparison is exact and case-sensitive; crmzHandPoint has no entry, so no name leads to
  // it.
  for (const TCursorResource& r : Resources)
    if (AName == r.Name) return r.Id;
  return crDefault;
}

bool LoadPanningBitmap(const std::string& AName, TBitmap& ABitmap) {
  const bool full = AName == "MZ_FULLSCROLLBITMAP", hor = AName == "MZ_HORSCROLLBITMAP",
             ver = AName == "MZ_VERSCROLLBITMAP";
  if (!full && !hor && !ver) return false;
  TCursorImage image = ScrollCursor(full || hor, full || hor, full || ver, full || ver);
  // The cursor picture at 28 x 28 on button face: black stays, white and transparent become face.
  constexpr int size = 28, offset = 2;
  ABitmap.SetSize(size, size);
  // The picture loses two pixels at each edge: its centre (15, 15) lands at (13, 13), and the
  // arrows, whose tips lie at 4 and 26, still fit.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      ABitmap.SetPixel(x, y, image.Rows[size_t(y + offset)][size_t(x + offset)] == '#' ? clBlack : clBtnFace);
  return true;
}
