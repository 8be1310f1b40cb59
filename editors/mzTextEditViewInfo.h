#pragma once
// How a text value is laid out and drawn: the text rectangle inside the client area, drawing flags
// from the alignment, word-wrapped whole rows when the host asks for automatic height, and a
// highlighted part (the grid's incremental-search match) in the selection colours.
//
// The view data lays out; the view info only draws what was laid out.
#include <memory>

#include "editors/mzEditViewData.h"
#include "editors/mzEditViewInfo.h"

class TmzCustomTextEditViewInfo : public TmzCustomEditViewInfo {
public:
  int EditingStyle = 0;
  bool ReadOnly = false;
  bool Password = false;
  // Rows the wrapped text takes (1 for a single line).
  int RowCount = 1;

  void Assign(const TmzContainerViewInfo& ASource) override;
};

class TmzCustomTextEditViewData : public TmzCustomEditViewData {
public:
  using TmzCustomEditViewData::TmzCustomEditViewData;

  // Host requests.
  bool AutoHeight = false;
  bool EndEllipsis = true;
  // The value is formatted by the data's display format.
  bool DataFormatted = false;
  // The highlighted part of the text (in UTF-8 bytes); SelLength 0: none. When unset, IncSearchLength
  // leading bytes are highlighted.
  int SelStart = 0;
  int SelLength = 0;
  // clDefault: not given (see SelectionColors).
  TColor SelBackgroundColor = clDefault;
  TColor SelTextColor = clDefault;

  void EditValueToDrawValue(TmzCanvas& ACanvas, const TVariant& AEditValue,
                            TmzCustomEditViewInfo& AViewInfo) override;
  // The colours of the highlighted part: both given as given; one given, the other its inverse;
  // none, the system selection colours (white on black over a highlight-coloured value).
  void SelectionColors(TColor& ABackground, TColor& AText) const;

protected:
  // Padding of the text inside the client area.
  virtual TmzClientExtent TextOffsets() const;
};
