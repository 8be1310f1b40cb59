#include "demo/StyleSheetEditorLink.h"

// The style sheet editor is not part of the build yet: the button opens nothing and the sheet keeps
// its styles.
void EditUserDefinedStyleSheet(TmzCustomStyleSheet*) {}
