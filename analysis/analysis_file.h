#pragma once
// The NAME.morivane file: a ZIP archive (libzip), written and read whole in memory, never
// extracted to disk. The one reader and the one writer behind morivane-cli's --analysis and
// --save-analysis and the window's Open Analysis… and Save Analysis.
//
//   manifest.json       {"format": "morivane-analysis", "version": 2, "program": "1.3.0",
//                        "saved": "2026-12-15T16:20:00Z", "sources": [TEXT, ...]}
//   settings.json       every setting of AnalysisSettings; "stopWords": TEXT or null,
//                       "reference": [TEXT, ...], "tableSort": {"column": COLUMN or null,
//                       "ascending": ...}, "tableShown", "hiddenColumns": [COLUMN, ...]
//   sources/N.txt       the Nth document of the collection (from 1), UTF-8
//   stop-words/1.txt    the stop-word list, UTF-8, when there is one
//   reference/N.txt     the Nth document of the reference corpus, UTF-8
//
// where TEXT is {"name": ..., "encoding": ..., "sha256": SHA-256 of the stored UTF-8,
// "original": {"size": N, "sha256": ...} or null}. A TEXT's place in its list names its entry.
// COLUMN names one of the table's ten columns ("frequency", "c-value", "log-ratio", ...).
//
// Version 1 files still read: their table columns were the list's four and "score" (read as
// the log-likelihood), their tableSort always named a column, and they had no "tableShown"
// (read as false). Version 2 is written because a version 1 reader would refuse the new
// columns' names field by field, where it now says the file is newer than it.
//
// Reading checks everything before it hands anything back: the archive whole and consistent
// (a cut anywhere, even of the end record alone, is found), every entry's CRC, no entry name
// that climbs out ("../", an absolute path), no entry inflating past a budget tied to the
// archive's size (declared and actual sizes both), the manifest's format and version (a newer
// one is refused, never guessed), every field's type and range, each text's SHA-256, and
// exactly the entries the JSON names. Nothing here throws on bad input (std::bad_alloc apart).

#include <string>
#include <string_view>

#include "analysis.h"
#include "translatable.h"

namespace morivane {

inline constexpr char kAnalysisFormatName[] = "morivane-analysis";
inline constexpr int kAnalysisFormatVersion = 2;
inline constexpr char kAnalysisFileSuffix[] = ".morivane";

// The archive's bytes for analysis. Fails only on a text too large for a ZIP entry or an
// internal libzip failure: then returns false with the problem in one line.
//
// Problems are in the language of translate (i18n/translatable.h; null: the source texts,
// English), under the context "AnalysisFile".
bool WriteAnalysis(const Analysis& analysis, std::string& bytes, std::string& problem,
                   TranslateText translate = nullptr);

// Reads the bytes of an analysis file into analysis. On success returns an empty string;
// otherwise one line naming what is wrong, without the file's own name (the caller prefixes
// it), and analysis is left as it was.
std::string ReadAnalysis(std::string_view bytes, Analysis& analysis,
                         TranslateText translate = nullptr);

}  // namespace morivane
