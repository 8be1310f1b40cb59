#pragma once
// The system clipboard as plain text (UTF-8).
#include <string>

// The clipboard's text; empty when it holds none.
std::string ClipboardText();
void SetClipboardText(const std::string& AText);
