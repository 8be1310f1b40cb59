#pragma once
// Users that keep a pointer to an image list (editor properties, painters) hear when it is destroyed.
// AKey identifies the user: one notification per list and key, a second one replaces the first.
#include <functional>

class TImageList;

void WatchImageList(const TImageList* AList, const void* AKey, std::function<void()> AOnDestroyed);
void UnwatchImageList(const TImageList* AList, const void* AKey);
