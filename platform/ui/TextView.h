#pragma once
// A read-only view of plain text: lines wrap at the width, and a vertical scroll bar scrolls through
// what does not fit. The user can select and copy the text but not change it (no caret).
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ScrollStyle.h"

class TTextView : public TWinControl {
public:
  // clWindow background, a single border, vertical scroll bar, read-only, word wrap.
  explicit TTextView(TComponent* AOwner);

  std::string Text() const;
  void SetText(const std::string& AValue);
  // Number of lines of the text (not of wrapped rows).
  int LineCount() const;

  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle AValue);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValue);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValue);
  // Index of the first line in view (0 at the top).
  int TopLine() const;

protected:
  void ColorChanged() override;
  void FontChanged() override;

private:
  TScrollStyle FScrollBars = ssVertical;
  TBorderStyle FBorderStyle = bsSingle;
  bool FWordWrap = true;
};
