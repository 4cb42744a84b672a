#pragma once
// The Chinese analyser: ICU's dictionary-based word break iterator. A word is one segment
// between two consecutive word boundaries, so spaces and punctuation are words of their own.

#include <memory>

#include "analyser_status.h"
#include "analyser_registry.h"

namespace morivane {

// Null when ICU cannot make a word iterator for the locale (for instance, missing data).
// The analyser works on the UTF-16 text directly; request and conversion-mode codes are ignored.
std::unique_ptr<IMorphAnalyser> CreateIcuWordAnalyser(const char* locale = "zh");

}  // namespace morivane
