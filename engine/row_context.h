#pragma once
// Internal to the engine: the one place that cuts a row's contexts out of the text, shared by
// BuildRows and the rows of single expressions, so both show an occurrence alike.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "phrase_engine.h"

namespace morivane::detail {

// Sets row.document, row.left, row.phrase and row.right for the occurrence [start, end) of the
// engine's m_text: width code units before it and twice that after it, cut at the edges of its
// document (the ends of the text for a single text).
inline void FillRowText(const CPhraseEngine& engine, KwicRow& row, std::size_t width,
                        std::size_t start, std::size_t end) {
  const std::u16string_view text = engine.m_text;
  const std::int32_t document = engine.DocumentOf(start);
  const std::size_t documentBegin = engine.DocumentBegin(static_cast<std::size_t>(document));
  const std::size_t documentEnd = engine.DocumentEnd(static_cast<std::size_t>(document));
  const std::size_t leftStart = start - std::min(width, start - documentBegin);
  row.document = document;
  row.left = text.substr(leftStart, start - leftStart);
  row.phrase = text.substr(start, end - start);
  row.right = text.substr(end, std::min(documentEnd, end + 2 * width) - end);
}

}  // namespace morivane::detail
