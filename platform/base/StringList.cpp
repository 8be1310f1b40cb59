/*
 * Keeps the lines of a text in one vector, which Text joins with line breaks and SetText rebuilds
 * by splitting; LoadFromFile reads a whole file and hands its text to SetText.
 */
#include "platform/base/StringList.h"

#include "platform/base/Exception.h"
#include "platform/base/Stream.h"

void TStringList::Assign(const TPersistent& ASource) {
  if (const auto* source = dynamic_cast<const TStringList*>(&ASource)) {
    FLines = source->FLines;
    return;
  }
  TPersistent::Assign(ASource);
}

const std::string& TStringList::Strings(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  return FLines[std::size_t(AIndex)];
}

std::string TStringList::Text() const {
  std::string result;
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    if (i) result += '\n';
    result += FLines[i];
  }
  return result;
}

void TStringList::SetText(const std::string& AValue) {
  FLines.clear();
  std::size_t start = 0;
  while (start < AValue.size()) {
    const std::size_t end = AValue.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      FLines.push_back(AValue.substr(start));
      break;
    }
    FLines.push_back(AValue.substr(start, end - start));
    start = end + 1;
    // Takes "\r\n" as one break: "a\r\nb" gives "a" and "b", while "a\n\nb" keeps the empty line
    // in between.
    if (AValue[end] == '\r' && start < AValue.size() && AValue[start] == '\n') ++start;
  }
}

void TStringList::LoadFromFile(const std::string& AFileName) {
  TFileStream stream(AFileName, TFileMode::fmOpenRead);
  std::string text(std::size_t(stream.Size()), '\0');
  // Cuts the text to the bytes really read, since Read may return fewer than asked.
  text.resize(stream.Read(text.data(), text.size()));
  SetText(text);
}
