#pragma once
// A list of text lines, as text files and multi-line properties are handled: Text joins the lines with
// line breaks, SetText and LoadFromFile split at "\r\n", "\n" or "\r".
#include <string>
#include <vector>

#include "platform/base/Object.h"

class TStringList : public TPersistent {
public:
  void Assign(const TPersistent& ASource) override;

  int Count() const { return int(FLines.size()); }
  // Raises EListError for an index outside 0..Count-1.
  const std::string& Strings(int AIndex) const;
  void Add(const std::string& ALine) { FLines.push_back(ALine); }
  void Clear() { FLines.clear(); }

  // The lines joined by "\n" (no break after the last one).
  std::string Text() const;
  void SetText(const std::string& AValue);

  // Replaces the lines with the file's text. Raises EFOpenError (naming the file) when it cannot be
  // opened; the list is then unchanged.
  void LoadFromFile(const std::string& AFileName);

private:
  std::vector<std::string> FLines;
};
