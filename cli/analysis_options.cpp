#include "analysis_options.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "analysis_file.h"
#include "output_file.h"
#include "boundaries_setting.h"
#include "file_bytes.h"
#include "filter_settings.h"
#include "system_error.h"
#include "translation.h"

namespace morivane::cli {
namespace {

// The problems of the shared modules, in the language of every other line.
constexpr TranslateText kTranslate = &i18n::TranslateMarked;

bool Given(const CliOptions& options, const char* name) {
  return std::find(options.givenOptions.begin(), options.givenOptions.end(), name) !=
         options.givenOptions.end();
}

}  // namespace

std::string OpenAnalysis(CliOptions& options, Analysis& analysis) {
  const std::string& path = options.analysisPath;
  const FileBytes file = ReadFileBytes(path, {.streams = true}, kTranslate);
  if (!file.ok()) return path + ": " + file.problem;
  if (std::string problem = ReadAnalysis(file.bytes, analysis, kTranslate);
      !problem.empty()) {
    return path + ": " + problem;
  }
  const AnalysisSettings& s = analysis.settings;
  if (!Given(options, "--mode")) options.mode = s.mode;
  if (!Given(options, "--segmenter")) options.useAnalysers = s.segmenter == SegmenterChoice::kAuto;
  if (!Given(options, "--boundaries")) {
    options.boundaries = ExtractBoundariesOf(s.boundaries);
  }
  if (!Given(options, "--keep-duplicates")) options.removeDuplicates = s.removeDuplicates;
  if (!Given(options, "--keep-included")) options.removeIncluded = s.removeIncluded;
  if (!Given(options, "--context")) options.contextWidth = s.contextWidth;
  ExpressionFilterSettings& filter = options.filter;
  if (!Given(options, "--min-count")) filter.minFrequency = s.filter.minFrequency;
  if (!Given(options, "--min-length")) filter.minLength = s.filter.minLength;
  if (!Given(options, "--max-length")) filter.maxLength = s.filter.maxLength;
  if (!Given(options, "--min-range")) filter.minRange = s.filter.minRange;
  if (!Given(options, "--match")) {
    filter.pattern = s.filter.pattern;
    filter.regex = s.filter.regex;
  }
  const ExpressionFilterSettings saved = FilterOf(s);
  if (!Given(options, "--need-letter")) filter.needLetter = saved.needLetter;
  if (!Given(options, "--stop-words")) filter.stopWords = saved.stopWords;
  // The table as it was saved: its order, and the reference corpus its keyness is measured
  // against (the documents stay in analysis.settings.reference for the run to take).
  if (!Given(options, "--sort") && s.tableSort.column) {
    options.savedTableOrder = {*s.tableSort.column, s.tableSort.ascending};
  }
  // As with FILEs on the command line: the file column comes by itself with several documents.
  if (!Given(options, "--with-filename") && !Given(options, "--no-filename")) {
    options.withFileName = analysis.sources.size() > 1;
  }
  return {};
}

AnalysisSettings SettingsOfRun(const CliOptions& options, const AnalysisSettings& base) {
  AnalysisSettings settings = base;
  settings.mode = options.mode;
  settings.segmenter = options.useAnalysers ? SegmenterChoice::kAuto : SegmenterChoice::kNone;
  settings.boundaries = SettingOfBoundaries(options.boundaries);
  settings.removeDuplicates = options.removeDuplicates;
  settings.removeIncluded = options.removeIncluded;
  settings.contextWidth = options.contextWidth;
  StoreFilter(options.filter, settings);
  // The list as the opened file holds it (its file's name and bytes) when the run used it.
  if (options.filter.stopWords == FilterOf(base).stopWords) settings.stopWords = base.stopWords;
  return settings;
}

std::string CheckSavePlace(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  if (::access(folder.c_str(), W_OK) != 0) {
    return path + ": " + SystemErrorText(errno, kTranslate);
  }
  return {};
}

std::string SaveAnalysis(const std::string& path, std::string_view bytes) {
  COutput output;
  if (std::string problem = output.Open(path); !problem.empty()) return path + ": " + problem;
  if (output.Write(bytes) != WriteResult::kOk) {
    return path + ": " + SystemErrorText(output.Error(), kTranslate);
  }
  if (std::string problem = output.Commit(); !problem.empty()) return path + ": " + problem;
  return {};
}

}  // namespace morivane::cli
