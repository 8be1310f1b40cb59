#pragma once
// The two 16 x 16 gender pictures of the data module's image list: image 0 the head and shoulders of
// a woman with blond hair, image 1 those of a man with dark hair. They are drawn here, pixel by
// pixel, from character maps; the pixels around the figures are transparent.
class TBitmap;
class TImageList;

// Both pictures side by side (32 x 16) with TransparentColor set to the colour of the pixels that
// are left out.
void DrawDemoPortraits(TBitmap& ABitmap);
// Adds the woman (at the returned index) and then the man to a 16 x 16 list.
int AddDemoPortraits(TImageList& AList);
