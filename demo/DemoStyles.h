#pragma once
// The data module's styles and its four card-view style sheets. The styles are created in a fixed
// order (the seven named colours first, then mzStyle1 to mzStyle47), each assigning exactly the
// values its table row lists; the sheets then take mzStyle15 to mzStyle47 into their slots, one
// style per slot, and leave the other slots empty so the view's defaults apply there. Everything is
// owned by AOwner and registered in the repository, which lists the styles and sheets in that order.
//
// Views use a sheet through their Styles: view->Styles().SetStyleSheet(sheets.cvssSlate). A sheet
// that the style sheet editor changes (cvssUserDefined) keeps its style objects and takes new values.
class TComponent;
class TmzGridCardViewStyleSheet;
class TmzStyleRepository;

struct TDemoStyleSheets {
  TmzStyleRepository* StyleRepository = nullptr;
  TmzGridCardViewStyleSheet* cvssMolvane = nullptr;
  TmzGridCardViewStyleSheet* cvssSlate = nullptr;
  TmzGridCardViewStyleSheet* cvssHighContrast = nullptr;
  TmzGridCardViewStyleSheet* cvssUserDefined = nullptr;
};

// Creates "StyleRepository", its 54 styles and the four sheets, all owned by AOwner.
TDemoStyleSheets CreateDemoStyles(TComponent* AOwner);
