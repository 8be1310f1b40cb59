// Paints a table of values (string, integer, float, date, memo, Boolean, Null) as cells in each
// look-and-feel kind, normal / selected / inactive / incremental-search highlighted, plus stand-alone
// editors with buttons, into one PNG per kind: value_<kind>.png in the given folder.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/mzCanvas.h"
#include "editors/mzEditProperties.h"
#include "editors/mzEditRegisteredItems.h"
#include "editors/mzEditViewData.h"
#include "platform/base/FormatSettings.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Platform.h"

namespace {

// Sizes in pixels. Column s starts at 70 + s * 154, so the four columns begin at 70, 224, 378 and
// 532.
constexpr int LabelWidth = 70;
constexpr int CellWidth = 150;
constexpr int CellHeight = 18;
constexpr int Gap = 4;

// The default editor of a dataset field of AFieldType (the editor a card row gets when it names
// none), as a copy whose alignment the gallery may set.
std::unique_ptr<TmzCustomEditProperties> PropertiesFor(TFieldType AFieldType) {
  // The defaults are shared by whoever asks for this field type, so they are only read here;
  // changing the alignment on them would affect later callers.
  const TmzCustomEditProperties& defaults = *DefaultEditDBRepositoryItems().ItemFor(AFieldType)->Properties();
  std::unique_ptr<TmzCustomEditProperties> properties = defaults.CreateBlankCopy();
  properties->Assign(defaults);
  // A numeric field's provider would right-align it; the gallery has no field.
  if (AFieldType == ftInteger || AFieldType == ftFloat) properties->Alignment().SetHorz(taRightJustify);
  properties->Alignment().SetVert(taVCenter);
  return properties;
}

// One value row of the table. FieldType selects the editor, so the Null row is painted by the
// string editor. Height applies to all four cells of the row; the memo uses 2 * 18 - 4 = 32 to
// make room for its two lines.
struct TRow {
  const char* Label;
  TVariant Value;
  TFieldType FieldType;
  int Height = CellHeight;
};

// One column of the value table. Selected and Focused are separate because a selection without
// focus is the inactive look. IncSearch is the number of characters highlighted, with 0 for no
// search.
struct TState {
  const char* Label;
  bool Selected;
  bool Focused;
  int IncSearch;
};

// Sets the colour and background mode each time because the cells are painted on the same canvas
// and may leave other settings behind. The typeface is left to the caller.
void Label(TmzCanvas& ACanvas, const std::string& AText, const TRect& R) {
  ACanvas.Font().SetColor(clBlack);
  ACanvas.Canvas().SetBackgroundMode(bkTransparent);
  ACanvas.DrawText(AText, R, tfAlignLeft | tfAlignVCenter | tfSingleLine);
}

// Paints from top to bottom with y as the running position: a heading and the value rows, then a
// second heading and the border rows. Returns whether the file could be written.
bool PaintGallery(const std::string& AFile, TmzLookAndFeelKind AKind, bool ANative) {
  const std::vector<TRow> rows = {
      {"String", TVariant("Margaret Whitfield-Oakenshott"), ftString},
      {"Integer", TVariant(4711), ftInteger},
      {"Float", TVariant(1234.5678), ftFloat},
      {"Date", TVariant::FromDate(45123.0), ftDate},
      {"Memo", TVariant("First line\nSecond line"), ftMemo, 2 * CellHeight - 4},
      {"Boolean", TVariant(true), ftBoolean},
      {"Null", TVariant::Null(), ftString},
  };
  const TState states[] = {{"normal", false, true, 0},
                           {"selected", true, true, 0},
                           {"inactive", true, false, 0},
                           {"inc search", false, true, 3}};
  const int width = LabelWidth + 4 * (CellWidth + Gap);
  // With 7 rows this gives 13 * 26 + 40 = 378, while painting ends at 374. A further value row of
  // normal height brings its own 26 pixels, but a taller one or another border style needs a
  // larger constant.
  const int height = (int(rows.size()) + 6) * (CellHeight + 2 * Gap) + 40;
  TBitmap bitmap(width, height);
  TmzCanvas canvas(&bitmap.Canvas());
  canvas.SetBrushColor(clBtnFace);
  canvas.FillRect({0, 0, width, height});
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetHeight(-11);
  canvas.Font().Assign(font);

  int y = Gap;
  for (int s = 0; s < 4; ++s)
    Label(canvas, states[s].Label,
          {LabelWidth + s * (CellWidth + Gap), y, LabelWidth + (s + 1) * CellWidth, y + CellHeight});
  y += CellHeight + Gap;
  for (const TRow& row : rows) {
    // Painting cells can change the canvas font, so it is restored before every label.
    canvas.Font().Assign(font);
    Label(canvas, row.Label, {Gap, y, LabelWidth, y + row.Height});
    const auto properties = PropertiesFor(row.FieldType);
    for (int s = 0; s < 4; ++s) {
      // Style, view data and view info are made anew for each cell, so no state leaks into the
      // next column. The view data gets a bare pointer to the style, which is why the style is
      // declared first and destroyed last.
      auto style = MakeObject<TmzEditStyle>(nullptr, true, nullptr, StateNormal);
      style->SetFont(font);
      style->SetColor(clWindow);
      style->SetTextColor(clWindowText);
      style->LookAndFeel().SetKind(AKind);
      style->LookAndFeel().SetNativeStyle(ANative);
      const std::unique_ptr<TmzCustomEditViewData> data = properties->CreateViewData(style.get(), true);
      data->InplaceContentOffsets = {2, 1, 2, 1};
      // These have to be set before CalculateViewInfo, which works out the cell's appearance from
      // them.
      data->Selected = states[s].Selected;
      data->Focused = states[s].Focused;
      data->IncSearchLength = states[s].IncSearch;
      const std::unique_ptr<TmzCustomEditViewInfo> info = properties->CreateViewInfo();
      const int left = LabelWidth + s * (CellWidth + Gap);
      const TRect cell{left, y, left + CellWidth, y + row.Height};
      // A grid line around the cell, so an inactive selection (in the face colour) shows its extent.
      TRect line = cell;
      // The frame lies one pixel outside the cell. Columns are 4 pixels apart, so neighbouring
      // frames stay separate: the third cell ends at 528 and its frame at 529, while the next
      // frame starts at 531.
      InflateRect(line, 1, 1);
      canvas.FrameRect(line, clBtnShadow);
      // The mouse position lies outside every cell, so none is painted hot. The order matters: the
      // layout is calculated first, then the value is turned into what is drawn, then the result
      // is painted.
      data->CalculateViewInfo(canvas, cell, {-1, -1}, mbLeft, {}, *info, false);
      data->EditValueToDrawValue(canvas, row.Value, *info);
      info->Paint(canvas);
    }
    y += row.Height + 2 * Gap;
  }

  // Stand-alone editors: border styles with an ellipsis and a down button, each column drawn in the
  // state style a container would pick (normal, focused, hot with the mouse over the ellipsis,
  // disabled).
  const TmzContainerStateItem editorStates[] = {StateNormal, StateFocused, StateHot, StateDisabled};
  // Parallel to editorStates; the names serve both as headings and as the text shown in the
  // editors. The border arrays below are paired by index in the same way, so each pair must be
  // changed together.
  const char* const editorStateNames[] = {"normal", "focused", "hot", "disabled"};
  canvas.Font().Assign(font);
  for (int s = 0; s < 4; ++s)
    Label(canvas, editorStateNames[s],
          {LabelWidth + s * (CellWidth + Gap), y, LabelWidth + (s + 1) * CellWidth, y + CellHeight});
  y += CellHeight + Gap;
  const TmzEditBorderStyle borders[] = {ebsSingle, ebs3D, ebsFlat, ebsUltraFlat, ebsOffice11};
  const char* const borderNames[] = {"single", "3D", "flat", "ultra flat", "office11"};
  for (int b = 0; b < 5; ++b) {
    canvas.Font().Assign(font);
    Label(canvas, borderNames[b], {Gap, y, LabelWidth, y + CellHeight + 4});
    auto properties = PropertiesFor(ftString);
    properties->Buttons().Add().SetKind(bkEllipsis);
    properties->Buttons().Add().SetKind(bkDown);
    // Holds one style per state and has to outlive the view data created in the loop. Look and
    // border are set on the normal style only; the other states' styles are used as the container
    // supplies them.
    TmzContainerStyles styles(nullptr, ContainerStyleClassOf<TmzEditStyle>());
    auto& normal = static_cast<TmzEditStyle&>(styles.Style());
    normal.LookAndFeel().SetKind(AKind);
    normal.LookAndFeel().SetNativeStyle(ANative);
    normal.SetTransparentBorder(false);
    normal.SetBorderStyle(borders[b]);
    for (int s = 0; s < 4; ++s) {
      const TmzContainerStateItem state = editorStates[s];
      auto* style = static_cast<TmzEditStyle*>(&styles.Styles(state));
      const std::unique_ptr<TmzCustomEditViewData> data = properties->CreateViewData(style, false);
      // Focus and enabling are given to the view data besides the state's style. The hot state has
      // no flag here and comes from the mouse position instead, for example x = 523 in the third
      // column, whose right edge is 528.
      data->Focused = state == StateFocused;
      data->Enabled = state != StateDisabled;
      const int left = LabelWidth + s * (CellWidth + Gap);
      const TRect bounds{left, y, left + CellWidth, y + CellHeight + 4};
      const TPoint mouse = state == StateHot ? TPoint{bounds.Right - 5, bounds.Top + 5} : TPoint{-1, -1};
      const std::unique_ptr<TmzCustomEditViewInfo> info = properties->CreateViewInfo();
      data->CalculateViewInfo(canvas, bounds, mouse, mbLeft, {}, *info, false);
      data->EditValueToDrawValue(canvas, TVariant(editorStateNames[s]), *info);
      info->Paint(canvas);
    }
    y += CellHeight + 4 + Gap;
  }
  return bitmap.SaveToFile(AFile);
}

}  // namespace

// Tries every kind even if one cannot be written, then returns 1 if there was a failure. The
// output folder is not created here and has to exist.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  // The last argument 0 keeps a platform already chosen in the environment. Qt reads the variable
  // at startup, so this precedes StartPlatform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string folder = argv[1];
  StartPlatform(argc, argv);
  // Name becomes part of the file name and must be unique. The native entry repeats the standard
  // kind and differs only in its flag.
  const struct {
    const char* Name;
    TmzLookAndFeelKind Kind;
    bool Native;
  } kinds[] = {{"flat", lfFlat, false},
               {"standard", lfStandard, false},
               {"ultraflat", lfUltraFlat, false},
               {"office11", lfOffice11, false},
               {"native", lfStandard, true}};
  int failures = 0;
  for (const auto& kind : kinds) {
    const std::string file = folder + "/value_" + kind.Name + ".png";
    if (PaintGallery(file, kind.Kind, kind.Native)) {
      std::printf("%s\n", file.c_str());
    } else {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      ++failures;
    }
  }
  StopPlatform();
  return failures == 0 ? 0 : 1;
}
