#pragma once
// Horizontal alignment of a text within its box; shared by controls and dataset fields.

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
