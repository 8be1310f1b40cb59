#pragma once
// Which scroll bars a scrollable control may show; shared by the platform's controls and the
// component pack's own.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
