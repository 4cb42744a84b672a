#include "analysis_file.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <utility>

#include "sha256.h"
#include "translatable.h"
#include "utf_codec.h"
#include "zip_archive.h"

#ifndef MORIVANE_VERSION
#define MORIVANE_VERSION "unknown"
#endif

namespace morivane {

using nlohmann::json;
using analysis_detail::ZipEntry;

namespace {

constexpr char kManifestEntry[] = "manifest.json";
constexpr char kSettingsEntry[] = "settings.json";

// A problem's words through translate, under the analysis file's context.
std::string Say(TranslateText translate, std::u16string_view text,
                std::initializer_list<std::string_view> args = {}) {
  return TranslatedUtf8(translate, analysis_detail::kAnalysisFileContext, text, args);
}

template <typename T>
using NameTable = std::vector<std::pair<const char*, T>>;

const NameTable<LanguageMode>& ModeNames() {
  static const NameTable<LanguageMode> names = {{"ja", kModeJapanese},
                                                {"zh", kModeChinese},
                                                {"space", kModeSpaceSeparated},
                                                {"other", kModeOther}};
  return names;
}
const NameTable<SegmenterChoice>& SegmenterNames() {
  static const NameTable<SegmenterChoice> names = {{"auto", SegmenterChoice::kAuto},
                                                   {"none", SegmenterChoice::kNone}};
  return names;
}
const NameTable<TextBoundaries>& BoundaryNames() {
  static const NameTable<TextBoundaries> names = {{"none", TextBoundaries::kNone},
                                                  {"lines", TextBoundaries::kLines},
                                                  {"sentences", TextBoundaries::kSentences}};
  return names;
}
const NameTable<KwicOrder>& OrderNames() {
  static const NameTable<KwicOrder> names = {
      {"id-ascending", KwicOrder::kIdAscending},
      {"id-descending", KwicOrder::kIdDescending},
      {"left-reversed-ascending", KwicOrder::kLeftReversedAscending},
      {"left-reversed-descending", KwicOrder::kLeftReversedDescending},
      {"phrase-ascending", KwicOrder::kPhraseAscending},
      {"longest-phrase-first", KwicOrder::kLongestPhraseFirst}};
  return names;
}
// The table's columns by name. Version 1 knew the list's four and "score", the keyness
// measure, which is the log-likelihood (as the command line's --sort keyness).
const NameTable<ExpressionColumn>& ColumnNames(int version) {
  static const NameTable<ExpressionColumn> current = {
      {"expression", ExpressionColumn::kExpression},
      {"frequency", ExpressionColumn::kFrequency},
      {"range", ExpressionColumn::kRange},
      {"length", ExpressionColumn::kLength},
      {"c-value", ExpressionColumn::kCValue},
      {"arf", ExpressionColumn::kArf},
      {"dp", ExpressionColumn::kDpNorm},
      {"reference-count", ExpressionColumn::kReferenceCount},
      {"log-likelihood", ExpressionColumn::kLogLikelihood},
      {"log-ratio", ExpressionColumn::kLogRatio}};
  static const NameTable<ExpressionColumn> first = {
      {"expression", ExpressionColumn::kExpression},
      {"frequency", ExpressionColumn::kFrequency},
      {"range", ExpressionColumn::kRange},
      {"length", ExpressionColumn::kLength},
      {"score", ExpressionColumn::kLogLikelihood}};
  return version == 1 ? first : current;
}

template <typename T>
const char* NameOf(const NameTable<T>& names, T value) {
  for (const auto& [name, meaning] : names) {
    if (meaning == value) return name;
  }
  return names.back().first;  // only modes get here: every other value acts as the last
}

std::string TextEntry(const char* folder, std::size_t index) {
  return std::string(folder) + "/" + std::to_string(index + 1) + ".txt";
}

std::string Utf8Of(std::u16string_view text) { return ToUtf8(text); }

// ---------------------------------------------------------------------------------------------
// Writing

json TextRecord(const AnalysisText& text, const std::string& stored) {
  json record = json::object();
  record["name"] = text.name;
  record["encoding"] = text.encoding;
  record["sha256"] = Sha256Hex(stored);
  if (text.original) {
    record["original"] = {{"size", text.original->size}, {"sha256", text.original->sha256}};
  } else {
    record["original"] = nullptr;
  }
  return record;
}

// Adds the text's entry and returns its record.
json AddText(const AnalysisText& text, const char* folder, std::size_t index,
             std::vector<ZipEntry>& entries) {
  ZipEntry& entry = entries.emplace_back();
  entry.name = TextEntry(folder, index);
  entry.bytes = Utf8Of(text.text);
  return TextRecord(text, entry.bytes);
}

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

json SettingsJson(const AnalysisSettings& s, std::vector<ZipEntry>& entries) {
  json j = json::object();
  j["mode"] = NameOf(ModeNames(), s.mode);
  j["segmenter"] = NameOf(SegmenterNames(), s.segmenter);
  j["boundaries"] = NameOf(BoundaryNames(), s.boundaries);
  j["removeDuplicates"] = s.removeDuplicates;
  j["removeIncluded"] = s.removeIncluded;
  j["contextWidth"] = s.contextWidth;
  j["filter"] = {{"minFrequency", s.filter.minFrequency}, {"minLength", s.filter.minLength},
                 {"maxLength", s.filter.maxLength},       {"minRange", s.filter.minRange},
                 {"pattern", Utf8Of(s.filter.pattern)},   {"regex", s.filter.regex},
                 {"needsLetter", s.needsLetter}};
  j["stopWords"] = s.stopWords ? AddText(*s.stopWords, "stop-words", 0, entries) : json(nullptr);
  j["reference"] = json::array();
  for (std::size_t i = 0; i < s.reference.size(); ++i) {
    j["reference"].push_back(AddText(s.reference[i], "reference", i, entries));
  }
  j["listSort"] = {
      {"order", s.listSort.order ? json(NameOf(OrderNames(), *s.listSort.order)) : json(nullptr)},
      {"states", s.listSort.states}};
  j["tableSort"] = {
      {"column", s.tableSort.column
                     ? json(NameOf(ColumnNames(kAnalysisFormatVersion), *s.tableSort.column))
                     : json(nullptr)},
      {"ascending", s.tableSort.ascending}};
  j["tableShown"] = s.tableShown;
  j["selectedExpressions"] = json::array();
  for (const std::u16string& expression : s.selectedExpressions) {
    j["selectedExpressions"].push_back(Utf8Of(expression));
  }
  j["hiddenColumns"] = json::array();
  for (ExpressionColumn column : s.hiddenColumns) {
    j["hiddenColumns"].push_back(NameOf(ColumnNames(kAnalysisFormatVersion), column));
  }
  return j;
}

// Names the user gave may hold bytes that are not UTF-8 (a file name on Linux); they are kept
// with U+FFFD in their place rather than refusing to save.
std::string Dump(const json& j) { return j.dump(1, ' ', false, json::error_handler_t::replace) + "\n"; }

// ---------------------------------------------------------------------------------------------
// Reading: every field is checked for presence, type and range, and the first problem names
// the entry and the field ("settings.json: filter.minLength must be ...").

class CFieldReader {
 public:
  CFieldReader(std::string entry, TranslateText translate)
      : m_entry(std::move(entry)), m_translate(translate) {}

  const std::string& Problem() const { return m_problem; }

  // what names the field %1, then more (a range, the choices) %2 on.
  bool Fail(const std::string& field, std::u16string_view what,
            std::initializer_list<std::string_view> more = {}) {
    if (!m_problem.empty()) return false;
    std::vector<std::string_view> args{field};
    args.insert(args.end(), more.begin(), more.end());
    m_problem = m_entry + ": " +
                TranslatedUtf8(m_translate, analysis_detail::kAnalysisFileContext, what, args);
    return false;
  }

  // The member key of object, or nullptr after failing when it is missing.
  const json* Member(const json& object, const std::string& path, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
      Fail(Join(path, key), MORIVANE_TR_NOOP("AnalysisFile", "%1 is missing"));
      return nullptr;
    }
    return &*found;
  }

  bool Object(const json* value, const std::string& field) {
    return value && (value->is_object() ||
                     Fail(field, MORIVANE_TR_NOOP("AnalysisFile", "%1 must be an object")));
  }
  bool Array(const json* value, const std::string& field) {
    return value && (value->is_array() ||
                     Fail(field, MORIVANE_TR_NOOP("AnalysisFile", "%1 must be an array")));
  }

  bool Bool(const json& object, const std::string& path, const char* key, bool& out) {
    const json* value = Member(object, path, key);
    if (!value) return false;
    if (!value->is_boolean()) {
      return Fail(Join(path, key), MORIVANE_TR_NOOP("AnalysisFile", "%1 must be true or false"));
    }
    out = value->get<bool>();
    return true;
  }

  bool String(const json* value, const std::string& field, std::string& out) {
    if (!value) return false;
    if (!value->is_string()) {
      return Fail(field, MORIVANE_TR_NOOP("AnalysisFile", "%1 must be a string"));
    }
    out = value->get<std::string>();
    return true;
  }
  bool String(const json& object, const std::string& path, const char* key, std::string& out) {
    return String(Member(object, path, key), Join(path, key), out);
  }
  bool Text(const json* value, const std::string& field, std::u16string& out) {
    std::string utf8;
    if (!String(value, field, utf8)) return false;
    // The parser has checked the UTF-8 already.
    DecodeUtf8(utf8, Utf8Errors::kReplaceEachByte, NulRule::kIsText, kNoUnitLimit, out);
    return true;
  }

  template <typename T>
  bool Whole(const json* value, const std::string& field, std::int64_t low, std::int64_t high,
             T& out) {
    if (!value) return false;
    const std::string lowText = std::to_string(low), highText = std::to_string(high);
    const auto outOfRange = [&] {
      return Fail(field,
                  MORIVANE_TR_NOOP("AnalysisFile", "%1 must be a whole number from %2 to %3"),
                  {lowText, highText});
    };
    if (!value->is_number_integer()) return outOfRange();
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
      return outOfRange();
    }
    const std::int64_t number = value->get<std::int64_t>();
    if (number < low || number > high) return outOfRange();
    out = static_cast<T>(number);
    return true;
  }
  template <typename T>
  bool Whole(const json& object, const std::string& path, const char* key, std::int64_t low,
             std::int64_t high, T& out) {
    return Whole(Member(object, path, key), Join(path, key), low, high, out);
  }

  template <typename T>
  bool Choice(const json* value, const std::string& field, const NameTable<T>& names, T& out) {
    std::string name;
    if (!String(value, field, name)) return false;
    std::string choices;
    for (const auto& [known, meaning] : names) {
      if (name == known) {
        out = meaning;
        return true;
      }
      choices += (choices.empty() ? "" : ", ") + std::string(known);
    }
    return Fail(field, MORIVANE_TR_NOOP("AnalysisFile", "%1 must be one of %2"), {choices});
  }
  template <typename T>
  bool Choice(const json& object, const std::string& path, const char* key,
              const NameTable<T>& names, T& out) {
    return Choice(Member(object, path, key), Join(path, key), names, out);
  }

  bool Sha(const json& object, const std::string& path, const char* key, std::string& out) {
    if (!String(object, path, key, out)) return false;
    const bool hex = out.size() == 64 &&
                     out.find_first_not_of("0123456789abcdef") == std::string::npos;
    return hex ||
           Fail(Join(path, key),
                MORIVANE_TR_NOOP("AnalysisFile", "%1 must be 64 lowercase hexadecimal digits"));
  }

  // A TEXT record without its text, which comes from its entry.
  bool TextRecord(const json* value, const std::string& field, AnalysisText& text,
                  std::string& sha256) {
    if (!Object(value, field)) return false;
    if (!String(*value, field, "name", text.name) ||
        !String(*value, field, "encoding", text.encoding) || !Sha(*value, field, "sha256", sha256)) {
      return false;
    }
    const json* original = Member(*value, field, "original");
    if (!original) return false;
    if (original->is_null()) {
      text.original.reset();
      return true;
    }
    const std::string originalField = Join(field, "original");
    if (!original->is_object()) {
      return Fail(originalField, MORIVANE_TR_NOOP("AnalysisFile", "%1 must be an object or null"));
    }
    OriginalBytes bytes;
    if (!Whole(*original, originalField, "size", 0, std::numeric_limits<std::int64_t>::max(),
               bytes.size) ||
        !Sha(*original, originalField, "sha256", bytes.sha256)) {
      return false;
    }
    text.original = std::move(bytes);
    return true;
  }

  static std::string Join(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
  }
  static std::string Item(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
  }

 private:
  std::string m_entry;
  TranslateText m_translate;
  std::string m_problem;
};

// A text whose record has been read, waiting for its entry.
struct PendingText {
  AnalysisText* text;
  std::string entry;
  std::string sha256;
  std::u16string_view what;  // marked: "source", "stop-word list", "reference document"
};

std::string ParseObject(const std::string& entry, const std::string& bytes, json& out,
                        TranslateText translate) {
  out = json::parse(bytes, nullptr, false);
  if (out.is_discarded()) {
    return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "%1: not valid JSON"), {entry});
  }
  if (!out.is_object()) {
    return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "%1: not a JSON object"), {entry});
  }
  return {};
}

std::string ReadManifest(const std::string& bytes, Analysis& analysis, int& version,
                         std::vector<PendingText>& pending, TranslateText translate) {
  json manifest;
  if (std::string problem = ParseObject(kManifestEntry, bytes, manifest, translate);
      !problem.empty()) {
    return problem;
  }
  CFieldReader reader(kManifestEntry, translate);
  std::string format;
  if (!reader.String(manifest, "", "format", format)) return reader.Problem();
  if (format != kAnalysisFormatName) {
    return Say(translate,
               MORIVANE_TR_NOOP("AnalysisFile", "%1: not a Morivane analysis (format \"%2\")"),
               {kManifestEntry, format});
  }
  // The version decides how everything else is read, so nothing else is looked at before it.
  const json* versionField = reader.Member(manifest, "", "version");
  if (!versionField) return reader.Problem();
  if (versionField->is_number_unsigned() &&
      versionField->get<std::uint64_t>() > kAnalysisFormatVersion) {
    return Say(translate,
               MORIVANE_TR_NOOP("AnalysisFile",
                                "saved by a newer Morivane (format version %1; this one reads "
                                "version %2)"),
               {versionField->dump(), std::to_string(kAnalysisFormatVersion)});
  }
  if (!reader.Whole(versionField, "version", 1, kAnalysisFormatVersion, version)) {
    return reader.Problem();
  }

  const json* sources = reader.Member(manifest, "", "sources");
  if (!reader.String(manifest, "", "program", analysis.programVersion) ||
      !reader.String(manifest, "", "saved", analysis.savedAt) || !reader.Array(sources, "sources")) {
    return reader.Problem();
  }
  analysis.sources.resize(sources->size());
  for (std::size_t i = 0; i < sources->size(); ++i) {
    PendingText& text = pending.emplace_back();
    text.text = &analysis.sources[i];
    text.entry = TextEntry("sources", i);
    text.what = MORIVANE_TR_NOOP("AnalysisFile", "source");
    if (!reader.TextRecord(&(*sources)[i], CFieldReader::Item("sources", i), *text.text,
                           text.sha256)) {
      return reader.Problem();
    }
  }
  return {};
}

std::string ReadSettings(const std::string& bytes, int version, AnalysisSettings& s,
                         std::vector<PendingText>& pending, TranslateText translate) {
  json j;
  if (std::string problem = ParseObject(kSettingsEntry, bytes, j, translate); !problem.empty()) {
    return problem;
  }
  CFieldReader r(kSettingsEntry, translate);
  constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
  if (!r.Choice(j, "", "mode", ModeNames(), s.mode) ||
      !r.Choice(j, "", "segmenter", SegmenterNames(), s.segmenter) ||
      !r.Choice(j, "", "boundaries", BoundaryNames(), s.boundaries) ||
      !r.Bool(j, "", "removeDuplicates", s.removeDuplicates) ||
      !r.Bool(j, "", "removeIncluded", s.removeIncluded) ||
      !r.Whole(j, "", "contextWidth", kMinContextWidth, kMaxContextWidth, s.contextWidth)) {
    return r.Problem();
  }

  const json* filter = r.Member(j, "", "filter");
  if (!r.Object(filter, "filter") ||
      !r.Whole(*filter, "filter", "minFrequency", 1, kMax32, s.filter.minFrequency) ||
      !r.Whole(*filter, "filter", "minLength", 0, kMax32, s.filter.minLength) ||
      !r.Whole(*filter, "filter", "maxLength", 0, kMax32, s.filter.maxLength) ||
      !r.Whole(*filter, "filter", "minRange", 1, kMax32, s.filter.minRange) ||
      !r.Text(r.Member(*filter, "filter", "pattern"), "filter.pattern", s.filter.pattern) ||
      !r.Bool(*filter, "filter", "regex", s.filter.regex) ||
      !r.Bool(*filter, "filter", "needsLetter", s.needsLetter)) {
    return r.Problem();
  }
  std::string patternProblem;
  if (!CExpressionFilter::Compile(s.filter, patternProblem)) {
    r.Fail("filter.pattern", MORIVANE_TR_NOOP("AnalysisFile", "%1 does not compile: %2"),
           {patternProblem});
    return r.Problem();
  }

  const json* stopWords = r.Member(j, "", "stopWords");
  if (!stopWords) return r.Problem();
  s.stopWords.reset();
  if (!stopWords->is_null()) {
    s.stopWords.emplace();
    PendingText& text = pending.emplace_back();
    text.text = &*s.stopWords;
    text.entry = TextEntry("stop-words", 0);
    text.what = MORIVANE_TR_NOOP("AnalysisFile", "stop-word list");
    if (!r.TextRecord(stopWords, "stopWords", *text.text, text.sha256)) return r.Problem();
  }

  const json* reference = r.Member(j, "", "reference");
  if (!r.Array(reference, "reference")) return r.Problem();
  s.reference.resize(reference->size());
  for (std::size_t i = 0; i < reference->size(); ++i) {
    PendingText& text = pending.emplace_back();
    text.text = &s.reference[i];
    text.entry = TextEntry("reference", i);
    text.what = MORIVANE_TR_NOOP("AnalysisFile", "reference document");
    if (!r.TextRecord(&(*reference)[i], CFieldReader::Item("reference", i), *text.text,
                      text.sha256)) {
      return r.Problem();
    }
  }

  const json* listSort = r.Member(j, "", "listSort");
  if (!r.Object(listSort, "listSort")) return r.Problem();
  const json* order = r.Member(*listSort, "listSort", "order");
  if (!order) return r.Problem();
  s.listSort.order.reset();
  if (!order->is_null()) {
    KwicOrder known{};
    if (!r.Choice(order, "listSort.order", OrderNames(), known)) return r.Problem();
    s.listSort.order = known;
  }
  const json* states = r.Member(*listSort, "listSort", "states");
  if (!r.Array(states, "listSort.states")) return r.Problem();
  if (states->size() != s.listSort.states.size()) {
    r.Fail("listSort.states", MORIVANE_TR_NOOP("AnalysisFile", "%1 must hold %2 numbers"),
           {std::to_string(s.listSort.states.size())});
    return r.Problem();
  }
  for (std::size_t i = 0; i < states->size(); ++i) {
    if (!r.Whole(&(*states)[i], CFieldReader::Item("listSort.states", i), -1, 1,
                 s.listSort.states[i])) {
      return r.Problem();
    }
  }

  // Version 1 always named a column; version 2 writes null for the list's own order, and
  // whether the table shows.
  const json* tableSort = r.Member(j, "", "tableSort");
  if (!r.Object(tableSort, "tableSort")) return r.Problem();
  const json* column = r.Member(*tableSort, "tableSort", "column");
  if (!column) return r.Problem();
  s.tableSort.column.reset();
  if (version == 1 || !column->is_null()) {
    ExpressionColumn known{};
    if (!r.Choice(column, "tableSort.column", ColumnNames(version), known)) return r.Problem();
    s.tableSort.column = known;
  }
  if (!r.Bool(*tableSort, "tableSort", "ascending", s.tableSort.ascending)) return r.Problem();
  s.tableShown = false;
  if (version >= 2 && !r.Bool(j, "", "tableShown", s.tableShown)) return r.Problem();

  const json* selected = r.Member(j, "", "selectedExpressions");
  if (!r.Array(selected, "selectedExpressions")) return r.Problem();
  s.selectedExpressions.resize(selected->size());
  for (std::size_t i = 0; i < selected->size(); ++i) {
    if (!r.Text(&(*selected)[i], CFieldReader::Item("selectedExpressions", i),
                s.selectedExpressions[i])) {
      return r.Problem();
    }
  }

  const json* hidden = r.Member(j, "", "hiddenColumns");
  if (!r.Array(hidden, "hiddenColumns")) return r.Problem();
  s.hiddenColumns.resize(hidden->size());
  for (std::size_t i = 0; i < hidden->size(); ++i) {
    if (!r.Choice(&(*hidden)[i], CFieldReader::Item("hiddenColumns", i), ColumnNames(version),
                  s.hiddenColumns[i])) {
      return r.Problem();
    }
  }
  return {};
}


}  // namespace

OriginalBytes OriginalOf(std::string_view bytes) { return {bytes.size(), Sha256Hex(bytes)}; }

bool WriteAnalysis(const Analysis& analysis, std::string& bytes, std::string& problem,
                   TranslateText translate) {
  std::vector<ZipEntry> entries(2);
  entries[0].name = kManifestEntry;
  entries[1].name = kSettingsEntry;
  json manifest = json::object();
  manifest["format"] = kAnalysisFormatName;
  manifest["version"] = kAnalysisFormatVersion;
  manifest["program"] = MORIVANE_VERSION;
  manifest["saved"] = UtcNow();
  manifest["sources"] = json::array();
  for (std::size_t i = 0; i < analysis.sources.size(); ++i) {
    manifest["sources"].push_back(AddText(analysis.sources[i], "sources", i, entries));
  }
  entries[0].bytes = Dump(manifest);
  entries[1].bytes = Dump(SettingsJson(analysis.settings, entries));
  return analysis_detail::WriteZip(entries, bytes, problem, translate);
}

std::string ReadAnalysis(std::string_view bytes, Analysis& analysis, TranslateText translate) {
  // libzip takes no bytes at all for an archive without entries.
  if (bytes.empty()) return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "the file is empty"));
  std::vector<ZipEntry> entries;
  if (std::string problem = analysis_detail::ReadZip(bytes, entries, translate); !problem.empty()) {
    return problem;
  }
  std::map<std::string, std::string*, std::less<>> byName;
  for (ZipEntry& entry : entries) byName[entry.name] = &entry.bytes;
  const auto manifest = byName.find(kManifestEntry);
  if (manifest == byName.end()) {
    return Say(translate,
               MORIVANE_TR_NOOP("AnalysisFile", "%1 is missing: not a Morivane analysis file"),
               {kManifestEntry});
  }

  Analysis read;
  std::vector<PendingText> pending;
  int version = 0;
  if (std::string problem = ReadManifest(*manifest->second, read, version, pending, translate);
      !problem.empty()) {
    return problem;
  }
  const auto settings = byName.find(kSettingsEntry);
  if (settings == byName.end()) {
    return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "%1 is missing"), {kSettingsEntry});
  }
  if (std::string problem = ReadSettings(*settings->second, version, read.settings, pending, translate);
      !problem.empty()) {
    return problem;
  }

  byName.erase(manifest);
  byName.erase(kSettingsEntry);
  for (PendingText& text : pending) {
    const auto found = byName.find(text.entry);
    const std::string what = Say(translate, text.what);
    const std::initializer_list<std::string_view> label = {what, text.text->name, text.entry};
    if (found == byName.end()) {
      return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "%1 \"%2\" (%3) is missing"), label);
    }
    const std::string& stored = *found->second;
    if (Sha256Hex(stored) != text.sha256) {
      return Say(translate,
                 MORIVANE_TR_NOOP("AnalysisFile",
                                  "%1 \"%2\" (%3) does not match its SHA-256: the text was "
                                  "changed or damaged"),
                 label);
    }
    if (!DecodeUtf8(stored, Utf8Errors::kStrict, NulRule::kIsText, kNoUnitLimit, text.text->text)
             .ok()) {
      return Say(translate, MORIVANE_TR_NOOP("AnalysisFile", "%1 \"%2\" (%3) is not valid UTF-8"),
                 label);
    }
    byName.erase(found);
  }
  if (!byName.empty()) {
    const std::string& name = byName.begin()->first;
    if (name.starts_with("sources/")) {
      return Say(translate,
                 MORIVANE_TR_NOOP("AnalysisFile", "%1 is a source the manifest does not list"),
                 {name});
    }
    return Say(translate,
               MORIVANE_TR_NOOP("AnalysisFile", "entry \"%1\" is not part of an analysis file"),
               {name});
  }
  analysis = std::move(read);
  return {};
}

}  // namespace morivane
