#pragma once
// The ZIP container of an analysis file, in memory on both ways (libzip over a buffer source):
// nothing touches the disk. Internal to the analysis module.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "translatable.h"

namespace morivane::analysis_detail {

struct ZipEntry {
  std::string name;   // the path inside the archive, '/'-separated
  std::string bytes;  // inflated
};

// Entries may inflate to at most kInflateRatio times the archive's size plus kInflateSlack, all
// together: far beyond text's own ratio (under 10), far below what a zip bomb asks for.
inline constexpr std::uint64_t kInflateRatio = 200;
inline constexpr std::uint64_t kInflateSlack = std::uint64_t{1} << 20;

// The context of the analysis file's texts in the translation files; problems are in the
// language of the caller's translate (i18n/translatable.h; null: the source texts, English).
inline constexpr char kAnalysisFileContext[] = "AnalysisFile";

// Deflates entries, in order, into archive. False with the problem in one line on failure.
bool WriteZip(const std::vector<ZipEntry>& entries, std::string& archive, std::string& problem,
              TranslateText translate = nullptr);

// Reads every file entry of archive (directory entries are skipped). Empty on success,
// otherwise the problem in one line; entries is then unspecified.
std::string ReadZip(std::string_view archive, std::vector<ZipEntry>& entries,
                    TranslateText translate = nullptr);

// Whether name stays inside the archive: relative, '/'-separated, no empty, "." or ".."
// segment, no backslash, no NUL.
bool IsSafeEntryName(std::string_view name);

}  // namespace morivane::analysis_detail
