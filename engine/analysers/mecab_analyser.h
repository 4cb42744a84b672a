#pragma once
// The Japanese analyser: MeCab with the IPA dictionary. libmecab is opened at run time, so
// the programs start and work on a machine without it; "MSIME.Japan" then has no analyser
// and every clause takes the per-character fallback.

#include <cstdint>
#include <memory>
#include <string>

#include "analyser_status.h"
#include "analyser_registry.h"

namespace morivane {

inline constexpr const char* kMecabLibrary = "libmecab.so.2";
// The UTF-8 build of the IPA dictionary as Debian installs it. It is always named explicitly:
// a system or user mecabrc must not swap in another dictionary (or another encoding).
inline constexpr const char* kIpadicUtf8Dir = "/var/lib/mecab/dic/ipadic-utf8";

struct MecabOptions {
  std::string library = kMecabLibrary;
  std::string dictionaryDir = kIpadicUtf8Dir;
};

// Loads the library (once per process for the default name) and the dictionary (once per
// analyser). Null when either is missing or the dictionary is not UTF-8.
//
// The analyser gives each morpheme one word number. A character no morpheme covers (the
// white space MeCab skips) gets a number of its own, and the two units of a surrogate pair
// always share one. Numbers increase along the text, so consecutive words always differ.
// Request and conversion-mode codes are ignored.
std::unique_ptr<IMorphAnalyser> CreateMecabAnalyser(const MecabOptions& options = {});

}  // namespace morivane
