/*
 * Builds a style repository, its styles and four card-view style sheets from two constant tables.
 * CreateDemoStyles first turns every row of StyleRows into a style, then turns each row of
 * SheetRows into a sheet whose slots point at those styles. The tables are tied together by
 * position: a sheet row names a style by its mzStyle number, which is converted to an index into
 * the array of created styles. Adding, removing or moving a style row therefore shifts what the
 * sheets refer to.
 */
#include "demo/DemoStyles.h"

#include "grid/card/mzGridCardView.h"
#include "styles/mzStyle.h"
#include "styles/mzStyleRepository.h"

namespace {

enum TFontKind { fkNone, fkClassic, fkClassicBold, fkModern, fkModernBold };

// One style: its name, the values it assigns, and those values. The font, when assigned, is one of
// two families at their classic heights, plain or bold, in FontColor.
struct TStyleRow {
  const char* Name;
  // The two flags decide whether Color and TextColor are used at all; CreateStyle ignores the
  // value of a colour whose flag is false.
  bool HasColor;
  bool HasTextColor;
  TFontKind Font;
  // TColor keeps blue in the high byte and red in the low one: 0x47D5FE is red 0xFE, green 0xD5,
  // blue 0x47.
  TColor Color;
  // Used only when Font is not fkNone. It is independent of TextColor: mzStyle4 has a green font
  // and a black text colour.
  TColor FontColor;
  TColor TextColor;
};

// Fills the cells that a row does not use; no style receives it, because the matching flag is
// false or the font is fkNone.
constexpr TColor NoColor = clDefault;

// In creation order.
constexpr TStyleRow StyleRows[] = {
    {"stBlueDark", true, true, fkClassicBold, 0xC56A31, clWindowText, clWhite},
    {"stGold", true, true, fkNone, 0x47D5FE, NoColor, clBlack},
    {"stBlueLight", true, false, fkNone, 0xF7EAD9, NoColor, NoColor},
    {"stBlueBright", true, true, fkNone, 0xFF953D, NoColor, clWhite},
    {"stYellowLight", true, true, fkNone, 0xE1FFFF, NoColor, clBlack},
    {"stGreyLight", true, false, fkNone, 0xE2EFF1, NoColor, NoColor},
    {"stBlueSky", true, false, fkNone, 0xEBC4A4, NoColor, NoColor},
    {"mzStyle1", true, false, fkNone, 0xEBC4A4, NoColor, NoColor},
    {"mzStyle2", true, true, fkClassic, 0xF7EAD9, clBlack, clBlack},
    {"mzStyle3", true, true, fkClassic, 0xF7EAD9, clBlack, clBlack},
    {"mzStyle4", true, true, fkClassic, 0xF7EAD9, clGreen, clBlack},
    {"mzStyle5", true, true, fkNone, 0xE1FFFF, NoColor, clBlack},
    {"mzStyle6", true, true, fkClassicBold, 0xE1FFFF, clWindowText, clNavy},
    {"mzStyle7", true, false, fkNone, 0xE2EFF1, NoColor, NoColor},
    {"mzStyle8", true, true, fkNone, 0x47D5FE, NoColor, clBlack},
    {"mzStyle9", true, true, fkClassicBold, 0xC56A31, clWindowText, clWhite},
    {"mzStyle10", true, false, fkNone, 0xEBC4A4, NoColor, NoColor},
    {"mzStyle11", true, false, fkNone, 0x80FF00, NoColor, NoColor},
    {"mzStyle12", true, false, fkNone, 0xEBC4A4, NoColor, NoColor},
    {"mzStyle13", true, true, fkClassic, 0xFFFF80, clBlue, clBlue},
    {"mzStyle14", true, true, fkNone, 0xC56A31, NoColor, clWhite},
    {"mzStyle15", true, false, fkNone, 0xEBC4A4, NoColor, NoColor},
    {"mzStyle16", true, true, fkClassicBold, 0xC56A31, clWindowText, clWhite},
    {"mzStyle17", true, false, fkNone, 0xEBC4A4, NoColor, NoColor},
    {"mzStyle18", true, true, fkClassic, 0xF7EAD9, clBlack, clBlack},
    {"mzStyle19", true, true, fkClassic, 0xF7EAD9, clGreen, clBlack},
    {"mzStyle20", true, true, fkClassic, 0xF7EAD9, clBlack, clBlack},
    {"mzStyle21", true, false, fkNone, 0xEBC4A4, NoColor, NoColor},
    {"mzStyle22", true, false, fkNone, 0x80FF00, NoColor, NoColor},
    {"mzStyle23", true, true, fkNone, 0xFF953D, NoColor, clWhite},
    {"mzStyle24", true, true, fkNone, 0xC56A31, NoColor, clWhite},
    {"mzStyle25", true, true, fkModernBold, 0xC8B99D, clWindowText, clBlack},
    {"mzStyle26", true, true, fkModern, clWhite, clWindowText, clBlack},
    {"mzStyle27", true, true, fkModern, 0xC8B99D, clWindowText, clBlack},
    {"mzStyle28", true, true, fkModern, 0xE3DCCE, clWindowText, clBlack},
    {"mzStyle29", true, true, fkModern, 0x978055, clWindowText, clWhite},
    {"mzStyle30", true, true, fkModernBold, 0xC8B99D, clWindowText, clBlack},
    {"mzStyle31", true, true, fkModern, 0x978055, clWindowText, clWhite},
    {"mzStyle32", true, true, fkModernBold, clBlack, clWindowText, clWhite},
    {"mzStyle33", true, true, fkModern, clBlack, clWindowText, clYellow},
    {"mzStyle34", true, true, fkModern, clWhite, clWindowText, clBlack},
    {"mzStyle35", true, true, fkModern, clSilver, clWindowText, clWhite},
    {"mzStyle36", true, true, fkModern, clGreen, clWindowText, clWhite},
    {"mzStyle37", true, true, fkModernBold, clBlack, clWindowText, clWhite},
    {"mzStyle38", true, true, fkModern, clGreen, clWindowText, clWhite},
    {"mzStyle39", true, false, fkNone, clSilver, NoColor, NoColor},
    {"mzStyle40", true, false, fkNone, clWhite, NoColor, NoColor},
    {"mzStyle41", true, true, fkClassicBold, clGray, clWhite, clWhite},
    {"mzStyle42", true, true, fkClassic, 0x808040, clWhite, clWhite},
    {"mzStyle43", true, false, fkNone, clWhite, NoColor, NoColor},
    {"mzStyle44", true, true, fkClassic, clSilver, clWhite, clWhite},
    {"mzStyle45", true, true, fkClassic, 0x0080FF, clWhite, clWhite},
    {"mzStyle46", true, true, fkClassicBold, clBlack, clWhite, clWhite},
    {"mzStyle47", true, false, fkNone, clWhite, NoColor, NoColor},
};

// Makes one style through the repository and collects in a set which values the row gives, so that
// a value left out stays unassigned and is not merely set to a default colour.
TmzStyle* CreateStyle(TmzStyleRepository* ARepository, TComponent* AOwner, const TStyleRow& ARow) {
  auto* style = ARepository->CreateStyleOwnedBy<TmzStyle>(AOwner);
  style->SetName(ARow.Name);
  TmzStyleValues assigned;
  if (ARow.HasColor) {
    style->SetColor(ARow.Color);
    assigned.Include(svColor);
  }
  if (ARow.Font != fkNone) {
    const bool classic = ARow.Font == fkClassic || ARow.Font == fkClassicBold;
    TFont& font = style->Font();
    font.SetCharset(DEFAULT_CHARSET);
    font.SetName(classic ? "MS Sans Serif" : "Microsoft Sans Serif");
    // A negative height measures the characters in pixels, without the internal leading. At 96
    // dpi, 11 pixels are about 8 points (11 * 72 / 96 = 8.25) and 13 pixels about 10.
    font.SetHeight(classic ? -11 : -13);
    font.SetStyle(ARow.Font == fkClassicBold || ARow.Font == fkModernBold ? TFontStyles{fsBold} : TFontStyles{});
    font.SetColor(ARow.FontColor);
    assigned.Include(svFont);
  }
  if (ARow.HasTextColor) {
    style->SetTextColor(ARow.TextColor);
    assigned.Include(svTextColor);
  }
  // Replaces the whole set after the values are in place, so the style assigns exactly what the
  // row lists, whether or not the setters above mark anything themselves.
  style->SetAssignedValues(assigned);
  return style;
}

// The slots of a card-view sheet, each named by the number of its mzStyle (0: left empty).
struct TSheetRow {
  const char* Name;
  const char* Caption;
  // The order of these members is the order of the numbers in SheetRows. For cvssSlate, Content is
  // mzStyle26, CaptionRow is mzStyle25 and RowCaption is mzStyle30, while Background, IncSearch
  // and CardBorder stay empty.
  int Background, Content, ContentEven, ContentOdd, Inactive, IncSearch, Selection, CaptionRow, CardBorder,
      RowCaption;
};

// Numbers run from 1 to 47 and are not checked: 48 would read past the created styles. No number
// occurs twice, so changing a style through one slot leaves the other slots and sheets as they
// were.
constexpr TSheetRow SheetRows[] = {
    {"cvssMolvane", "Molvane", 15, 18, 19, 20, 21, 22, 24, 16, 17, 23},
    {"cvssSlate", "Slate", 0, 26, 27, 28, 29, 0, 31, 25, 0, 30},
    {"cvssHighContrast", "High Contrast", 0, 33, 34, 35, 36, 0, 38, 32, 0, 37},
    {"cvssUserDefined", "User Defined", 39, 40, 42, 43, 44, 0, 46, 41, 47, 45},
};

// AStyles must be shifted so that AStyles[1] is mzStyle1. The sheet only points at the styles, so
// they have to exist before it is made.
TmzGridCardViewStyleSheet* CreateSheet(TmzStyleRepository* ARepository, TComponent* AOwner, const TSheetRow& ARow,
                                       TmzStyle* const* AStyles) {
  auto* sheet = ARepository->CreateStyleSheetOwnedBy<TmzGridCardViewStyleSheet>(AOwner);
  sheet->SetName(ARow.Name);
  sheet->SetCaption(ARow.Caption);
  // mzStyleN is AStyles[N]; 0 is no style.
  auto style = [AStyles](int ANumber) -> TmzCustomStyle* { return ANumber ? AStyles[ANumber] : nullptr; };
  TmzGridCardViewStyles& styles = sheet->Styles();
  styles.SetBackground(style(ARow.Background));
  styles.SetContent(style(ARow.Content));
  styles.SetContentEven(style(ARow.ContentEven));
  styles.SetContentOdd(style(ARow.ContentOdd));
  styles.SetInactive(style(ARow.Inactive));
  styles.SetIncSearch(style(ARow.IncSearch));
  styles.SetSelection(style(ARow.Selection));
  styles.SetCaptionRow(style(ARow.CaptionRow));
  styles.SetCardBorder(style(ARow.CardBorder));
  styles.SetRowCaption(style(ARow.RowCaption));
  return sheet;
}

}  // namespace

// The repository comes first because styles and sheets are made through it. The result holds plain
// pointers, which stay valid only as long as AOwner keeps the components.
TDemoStyleSheets CreateDemoStyles(TComponent* AOwner) {
  TDemoStyleSheets result;
  result.StyleRepository = TComponent::Create<TmzStyleRepository>(AOwner);
  result.StyleRepository->SetName("StyleRepository");
  // The seven named styles come before mzStyle1, so mzStyleN is row N + 6.
  constexpr int NamedStyles = 7;
  TmzStyle* styles[std::size(StyleRows)] = {};
  for (size_t i = 0; i < std::size(StyleRows); ++i)
    styles[i] = CreateStyle(result.StyleRepository, AOwner, StyleRows[i]);
  // Points at row 6, so numbered[1] is row 7 (mzStyle1) and numbered[47] is row 53, the last one.
  // Entry 0 is stBlueSky, not an empty slot, which is why CreateSheet tests for 0 before it
  // indexes.
  TmzStyle* const* numbered = styles + NamedStyles - 1;
  // Same order as SheetRows, since the loop below pairs them by index. A new sheet row needs its
  // pointer here as well, or the loop runs past this array.
  TmzGridCardViewStyleSheet** sheets[] = {&result.cvssMolvane, &result.cvssSlate, &result.cvssHighContrast,
                                          &result.cvssUserDefined};
  for (size_t i = 0; i < std::size(SheetRows); ++i)
    *sheets[i] = CreateSheet(result.StyleRepository, AOwner, SheetRows[i], numbered);
  return result;
}
