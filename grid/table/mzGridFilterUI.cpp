/*
 * Keeps the registered filter interface in one global; registering again replaces it.
 */
#include "grid/table/mzGridFilterUI.h"

namespace {
ImzGridFilterUI* GFilterUI = nullptr;
}

ImzGridFilterUI* mzGridFilterUI() { return GFilterUI; }
void mzSetGridFilterUI(ImzGridFilterUI* AValue) { GFilterUI = AValue; }
