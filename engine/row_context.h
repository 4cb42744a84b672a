#pragma once
// Internal to the engine: the one place that cuts a row's contexts out of the text, shared by
// BuildRows and the rows of single expressions, so both show an occurrence alike.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "phrase_engine.h"

namespace morivane::detail {

// Sets row.left, row.phrase and row.right for the occurrence [start, end) of text: width code
// units before it and twice that after it, cut at the ends of its document
// [documentBegin, documentEnd), which holds the occurrence.
inline void FillRowText(KwicRow& row, std::u16string_view text, std::size_t width,
                        std::size_t start, std::size_t end, std::size_t documentBegin,
                        std::size_t documentEnd) {
  const std::size_t leftStart = start - std::min(width, start - documentBegin);
  row.left = text.substr(leftStart, start - leftStart);
  row.phrase = text.substr(start, end - start);
  row.right = text.substr(end, std::min(documentEnd, end + 2 * width) - end);
}

}  // namespace morivane::detail
