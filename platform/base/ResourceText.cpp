/*
 * Keeps a process-wide map from text identifiers to a default and an optional override, where
 * lookups prefer the override.
 */
#include "platform/base/ResourceText.h"

#include <map>
#include <optional>

namespace {
struct TEntry {
  std::optional<std::string> Default;
  std::optional<std::string> Override;
};

// Never freed, so texts stay readable while other statics are destroyed.
std::map<std::string, TEntry, std::less<>>& Table() {
  static auto* table = new std::map<std::string, TEntry, std::less<>>;
  return *table;
}
}  // namespace

void RegisterResourceTexts(std::initializer_list<TResourceString> ATexts) {
  for (const TResourceString& text : ATexts) Table()[text.Id].Default = text.Default;
}

std::string GetResourceText(const TResourceString& AText) {
  // The map's transparent comparison allows this lookup without building a std::string.
  auto it = Table().find(std::string_view(AText.Id));
  if (it != Table().end() && it->second.Override) return *it->second.Override;
  // The caller's own default is used, so a text works even when it was never registered.
  return AText.Default;
}

std::string GetResourceText(const std::string& AId) {
  auto it = Table().find(AId);
  if (it == Table().end()) return AId;
  if (it->second.Override) return *it->second.Override;
  return it->second.Default.value_or(AId);
}

void SetResourceText(const std::string& AId, const std::string& AText) { Table()[AId].Override = AText; }

void ResetResourceText(const std::string& AId) {
  auto it = Table().find(AId);
  if (it == Table().end()) return;
  it->second.Override.reset();
  // An entry without a default existed just for its override. Erasing it makes lookups by
  // identifier return the identifier again.
  if (!it->second.Default) Table().erase(it);
}
