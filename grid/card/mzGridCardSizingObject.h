#pragma once
// Card sizing: a drag of a separator previews the card width it would give and sets CardWidth when
// it ends accepted.
#include <vector>

#include "core/mzDragAndDrop.h"
#include "grid/card/mzGridCardView.h"

class TmzGridCardSizingObject : public TmzDragAndDropObject {
public:
  static constexpr int MinCardWidth = 40;

  TmzGridCardSizingObject(TmzControl* AControl, TmzGridCardView* AView, int ASeparatorIndex);

  TmzGridCardView* CardView() const { return FView; }
  int SeparatorIndex() const { return FSeparatorIndex; }
  int DestX() const { return FDestX; }
  // Where the separators (horizontal layout) or the gaps (vertical layout) would lie at the width
  // NewCardWidth; computed when the preview is redrawn.
  const std::vector<TRect>& PreviewLines() const { return FLines; }
  bool ImmediateStart() override { return true; }
  // Draws the preview lines over the site's painted content by inverting; the site is invalidated
  // where they change, so they appear and go with its next paint.
  void PaintOverlay(TmzCanvas& ACanvas);

  // CurrentCardWidth + WidthDelta, at least MinCardWidth.
  virtual int NewCardWidth() const;
  // The pixels dragged spread over the SeparatorIndex + 1 columns left of the separator
  // (truncated toward zero).
  virtual int WidthDelta() const;
  virtual int CurrentCardWidth() const;

  void BeginDragAndDropObject() override;
  void EndDragAndDropObject(bool AAccepted) override;

protected:
  void DirtyChanged() override;
  TCursor GetDragAndDropCursor(bool AAccepted) override;
  void DoDragAndDrop(TPoint AMousePos, bool& AAccepted) override;

private:
  void CalculateLines();
  // Drops the lines shown, invalidating where they stood.
  void HideLines();

  TmzGridCardView* FView;
  int FSeparatorIndex;
  int FStartX = 0;
  int FDestX = 0;
  std::vector<TRect> FLines;  // shown while not empty
};
