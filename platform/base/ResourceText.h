#pragma once
// The table of the pack's user-visible texts. A unit that owns texts declares each as a
// TResourceString (identifier and default text) and reads it through GetResourceText; a localisation
// replaces texts by identifier with SetResourceText, without touching the units.
#include <initializer_list>
#include <string>

struct TResourceString {
  const char* Id;
  const char* Default;
};

// Makes the texts known to the table (so a localisation can list and replace them). Registering an
// identifier again keeps any override and updates the default.
void RegisterResourceTexts(std::initializer_list<TResourceString> ATexts);

// The current text: the override when one is set, otherwise the default.
std::string GetResourceText(const TResourceString& AText);
// The current text by identifier; the identifier itself when nothing is registered under it.
std::string GetResourceText(const std::string& AId);

// Overrides the text of AId (registered or not); ResetResourceText returns it to its default.
void SetResourceText(const std::string& AId, const std::string& AText);
void ResetResourceText(const std::string& AId);
