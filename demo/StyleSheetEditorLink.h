#pragma once
// Where the main window's "Edit User Defined StyleSheet..." button goes: the modal style sheet
// editor on ASheet, without an apply callback. OK copies the edited styles into the sheet; Cancel
// changes nothing.
class TmzCustomStyleSheet;

void EditUserDefinedStyleSheet(TmzCustomStyleSheet* ASheet);
