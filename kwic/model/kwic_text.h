#pragma once
// Texts the result list hands out: the ID column's cell text and the text a copy of the
// selection puts on the clipboard. Plain logic, shared by every front end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kwic_row.h"

namespace morivane {

// A row field as the list uses it: its code units up to the first U+0000, if any.
std::u16string_view UpToFirstNul(std::u16string_view text);

// The ID column's text: the id in decimal as "%d" writes it (a minus sign for negatives, no
// padding, no grouping); at most 11 code units.
std::u16string IdText(std::int32_t id);

// The phrases of the rows at the selected positions, in ascending position (top to bottom in
// the list's current order), joined by a single U+000A with none before the first or after the
// last. Only `phrase` is taken. positions may come in any order and repeat; each position
// counts once, and positions outside rows are ignored. Empty when nothing is selected.
std::u16string ClipboardText(const std::vector<KwicRow*>& rows, std::vector<int> positions);

}  // namespace morivane
