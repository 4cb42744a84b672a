// Damaged and hostile analysis files: each is refused with one line that names what is wrong,
// and the analysis being read into is left as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis_file.h"
#include "analysis_testing.h"
#include "sha256.h"
#include "zip_archive.h"

namespace morivane {
namespace {

using analysis_detail::ZipEntry;
using nlohmann::json;
using ::testing::HasSubstr;

// A small analysis with a bit of everything: two sources, stop words, a reference document.
Analysis SmallAnalysis() {
  Analysis analysis;
  analysis.sources.push_back({"one.txt", "UTF-8", u"the cat sat. the cat ran.", OriginalOf("x")});
  analysis.sources.push_back({"two.txt", "Shift_JIS (CP932)", u"猫が座った。猫が走った。", {}});
  analysis.settings.stopWords = AnalysisText{"stop.txt", "UTF-8", u"the\n", {}};
  analysis.settings.reference.push_back({"ref.txt", "UTF-8", u"reference text", {}});
  analysis.settings.selectedExpressions = {u"the cat"};
  return analysis;
}

std::string Written(const Analysis& analysis) {
  std::string bytes, problem;
  if (!WriteAnalysis(analysis, bytes, problem)) ADD_FAILURE() << problem;
  return bytes;
}

std::vector<ZipEntry> EntriesOf(const std::string& archive) {
  std::vector<ZipEntry> entries;
  const std::string problem = analysis_detail::ReadZip(archive, entries);
  if (!problem.empty()) ADD_FAILURE() << problem;
  return entries;
}

std::string Zipped(const std::vector<ZipEntry>& entries) {
  std::string bytes, problem;
  if (!analysis_detail::WriteZip(entries, bytes, problem)) ADD_FAILURE() << problem;
  return bytes;
}

// The small analysis's entries changed by edit, zipped again.
std::string Edited(const std::function<void(std::vector<ZipEntry>&)>& edit) {
  std::vector<ZipEntry> entries = EntriesOf(Written(SmallAnalysis()));
  edit(entries);
  return Zipped(entries);
}

ZipEntry& Entry(std::vector<ZipEntry>& entries, const std::string& name) {
  for (ZipEntry& entry : entries) {
    if (entry.name == name) return entry;
  }
  throw std::runtime_error("no entry " + name);
}

// The entry's JSON with the value at pointer replaced (or removed, for a discarded value).
std::string WithJson(const std::string& entry, const std::string& pointer, const json& value) {
  return Edited([&](std::vector<ZipEntry>& entries) {
    ZipEntry& target = Entry(entries, entry);
    json document = json::parse(target.bytes);
    if (value.is_discarded()) {
      const json::json_pointer at(pointer);
      document.at(at.parent_pointer()).erase(at.back());
    } else {
      document[json::json_pointer(pointer)] = value;
    }
    target.bytes = document.dump();
  });
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
void PutLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}
std::uint16_t Le16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Where an entry's local header and its central directory record start.
struct EntryHeaders {
  std::size_t local = 0;
  std::size_t central = 0;
  std::size_t data = 0;  // its compressed data
};
EntryHeaders HeadersOf(const std::string& archive, const std::string& name) {
  EntryHeaders headers;
  const std::string local = std::string("PK\x03\x04", 4);
  const std::string central = std::string("PK\x01\x02", 4);
  for (std::size_t at = archive.find(local); at != std::string::npos; at = archive.find(local, at + 1)) {
    if (archive.compare(at + 30, name.size(), name) == 0 && Le16(archive, at + 26) == name.size()) {
      headers.local = at;
      headers.data = at + 30 + Le16(archive, at + 26) + Le16(archive, at + 28);
    }
  }
  for (std::size_t at = archive.find(central); at != std::string::npos;
       at = archive.find(central, at + 1)) {
    if (archive.compare(at + 46, name.size(), name) == 0 && Le16(archive, at + 28) == name.size()) {
      headers.central = at;
    }
  }
  if (headers.local == 0 && headers.central == 0) throw std::runtime_error("no headers");
  return headers;
}

std::string Flipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
  return bytes;
}

struct BadFile {
  const char* what;
  std::function<std::string()> bytes;
  const char* message;  // a part of the one-line problem
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.what; }

class DamagedFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(DamagedFile, IsRefusedWithOneLineNamingTheProblemAndChangesNothing) {
  const std::string bytes = GetParam().bytes();
  Analysis target = SmallAnalysis();
  target.programVersion = "kept";
  const Analysis before = target;
  const std::string problem = ReadAnalysis(bytes, target);
  EXPECT_THAT(problem, HasSubstr(GetParam().message));
  EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
  EXPECT_EQ(target, before);
}

const std::string& Good() {
  static const std::string bytes = Written(SmallAnalysis());
  return bytes;
}

std::string Cut(std::size_t keep) { return Good().substr(0, keep); }

const BadFile kBadFiles[] = {
    // Cuts anywhere: the end record alone (22 bytes without a comment), into the directory,
    // into the entries, down to nothing.
    {"empty", [] { return std::string(); }, "the file is empty"},
    {"cut: only the end record lost", [] { return Cut(Good().size() - 22); }, "cut short"},
    {"cut: one byte lost", [] { return Cut(Good().size() - 1); }, "cut short"},
    {"cut: into the directory", [] { return Cut(Good().size() - 60); }, "cut short"},
    {"cut: half", [] { return Cut(Good().size() / 2); }, "cut short"},
    {"cut: inside the first header", [] { return Cut(10); }, "cut short"},
    {"not a ZIP at all", [] { return std::string("just some text, not an archive"); }, "not a ZIP"},
    // Flipped bytes: an entry's compressed data, the directory's checksum and size of an
    // entry, the directory's place in the end record.
    {"flipped: inside a source's data",
     [] { return Flipped(Good(), HeadersOf(Good(), "sources/2.txt").data + 3); },
     "entry \"sources/2.txt\" is damaged"},
    {"flipped: inside the manifest's data",
     [] { return Flipped(Good(), HeadersOf(Good(), "manifest.json").data + 5); },
     "entry \"manifest.json\" is damaged"},
    {"flipped: the directory's CRC of a source",
     [] { return Flipped(Good(), HeadersOf(Good(), "sources/1.txt").central + 16); }, "damaged"},
    {"flipped: the directory's size of a source",
     [] { return Flipped(Good(), HeadersOf(Good(), "sources/1.txt").central + 24); }, "damaged"},
    {"flipped: the directory's offset in the end record",
     [] { return Flipped(Good(), Good().size() - 22 + 16); }, "cut short"},
    // Not an analysis, or one from a newer program.
    {"no manifest",
     [] {
       return Edited([](auto& entries) { entries.erase(entries.begin()); });
     },
     "manifest.json is missing"},
    {"no settings",
     [] {
       return Edited([](auto& entries) { entries.erase(entries.begin() + 1); });
     },
     "settings.json is missing"},
    {"manifest not JSON",
     [] { return Edited([](auto& entries) { Entry(entries, "manifest.json").bytes = "{\"format\""; }); },
     "manifest.json: not valid JSON"},
    {"manifest an array", [] { return Edited([](auto& e) { Entry(e, "manifest.json").bytes = "[1]"; }); },
     "manifest.json: not a JSON object"},
    {"settings a string", [] { return Edited([](auto& e) { Entry(e, "settings.json").bytes = "\"x\""; }); },
     "settings.json: not a JSON object"},
    {"another format", [] { return WithJson("manifest.json", "/format", "odt"); },
     "not a Morivane analysis"},
    {"newer version", [] { return WithJson("manifest.json", "/version", kAnalysisFormatVersion + 1); },
     "saved by a newer Morivane"},
    {"far newer version", [] { return WithJson("manifest.json", "/version", 1u << 31); },
     "saved by a newer Morivane"},
    {"version zero", [] { return WithJson("manifest.json", "/version", 0); },
     "manifest.json: version must be a whole number from 1 to 2"},
    // Each field of the wrong type, or out of range, or missing.
    {"version a string", [] { return WithJson("manifest.json", "/version", "1"); },
     "manifest.json: version must be a whole number"},
    {"program a number", [] { return WithJson("manifest.json", "/program", 1); },
     "manifest.json: program must be a string"},
    {"saved missing", [] { return WithJson("manifest.json", "/saved", json(json::value_t::discarded)); },
     "manifest.json: saved is missing"},
    {"sources an object", [] { return WithJson("manifest.json", "/sources", json::object()); },
     "manifest.json: sources must be an array"},
    {"source a string", [] { return WithJson("manifest.json", "/sources/0", "one.txt"); },
     "manifest.json: sources[0] must be an object"},
    {"source name null", [] { return WithJson("manifest.json", "/sources/1/name", nullptr); },
     "manifest.json: sources[1].name must be a string"},
    {"source encoding a number", [] { return WithJson("manifest.json", "/sources/0/encoding", 8); },
     "manifest.json: sources[0].encoding must be a string"},
    {"source sha not hex", [] { return WithJson("manifest.json", "/sources/0/sha256", "xyz"); },
     "manifest.json: sources[0].sha256 must be 64 lowercase hexadecimal digits"},
    {"original a number", [] { return WithJson("manifest.json", "/sources/0/original", 5); },
     "manifest.json: sources[0].original must be an object or null"},
    {"original size negative", [] { return WithJson("manifest.json", "/sources/0/original/size", -1); },
     "manifest.json: sources[0].original.size must be a whole number from 0"},
    {"mode a number", [] { return WithJson("settings.json", "/mode", 3); },
     "settings.json: mode must be a string"},
    {"mode unknown", [] { return WithJson("settings.json", "/mode", "klingon"); },
     "settings.json: mode must be one of ja, zh, space, other"},
    {"segmenter a bool", [] { return WithJson("settings.json", "/segmenter", true); },
     "settings.json: segmenter must be a string"},
    {"boundaries unknown", [] { return WithJson("settings.json", "/boundaries", "words"); },
     "settings.json: boundaries must be one of none, lines, sentences"},
    {"check box a number", [] { return WithJson("settings.json", "/removeDuplicates", 1); },
     "settings.json: removeDuplicates must be true or false"},
    {"check box missing", [] { return WithJson("settings.json", "/removeIncluded", json(json::value_t::discarded)); },
     "settings.json: removeIncluded is missing"},
    {"context width a string", [] { return WithJson("settings.json", "/contextWidth", "15"); },
     "settings.json: contextWidth must be a whole number from 1 to 1000"},
    {"context width too wide", [] { return WithJson("settings.json", "/contextWidth", 1001); },
     "settings.json: contextWidth must be a whole number from 1 to 1000"},
    {"filter an array", [] { return WithJson("settings.json", "/filter", json::array()); },
     "settings.json: filter must be an object"},
    {"min frequency a fraction", [] { return WithJson("settings.json", "/filter/minFrequency", 1.5); },
     "settings.json: filter.minFrequency must be a whole number from 1"},
    {"max length beyond 32 bits", [] { return WithJson("settings.json", "/filter/maxLength", 1ull << 40); },
     "settings.json: filter.maxLength must be a whole number from 0 to 2147483647"},
    {"pattern a number", [] { return WithJson("settings.json", "/filter/pattern", 7); },
     "settings.json: filter.pattern must be a string"},
    {"pattern that does not compile", [] { return WithJson("settings.json", "/filter/pattern", "(a"); },
     "settings.json: filter.pattern does not compile"},
    {"regex a string", [] { return WithJson("settings.json", "/filter/regex", "yes"); },
     "settings.json: filter.regex must be true or false"},
    {"needs a letter null", [] { return WithJson("settings.json", "/filter/needsLetter", nullptr); },
     "settings.json: filter.needsLetter must be true or false"},
    {"stop words an array", [] { return WithJson("settings.json", "/stopWords", json::array()); },
     "settings.json: stopWords must be an object"},
    {"reference an object", [] { return WithJson("settings.json", "/reference", json::object()); },
     "settings.json: reference must be an array"},
    {"reference name a number", [] { return WithJson("settings.json", "/reference/0/name", 3); },
     "settings.json: reference[0].name must be a string"},
    {"list order unknown", [] { return WithJson("settings.json", "/listSort/order", "random"); },
     "settings.json: listSort.order must be one of id-ascending"},
    {"list states too few", [] { return WithJson("settings.json", "/listSort/states", json::array({1})); },
     "settings.json: listSort.states must hold 3 numbers"},
    {"list state out of range", [] { return WithJson("settings.json", "/listSort/states/2", 2); },
     "settings.json: listSort.states[2] must be a whole number from -1 to 1"},
    {"table column unknown", [] { return WithJson("settings.json", "/tableSort/column", "size"); },
     "settings.json: tableSort.column must be one of expression, frequency, range, length, c-value, "
     "arf, dp, reference-count, log-likelihood, log-ratio"},
    {"table column the first version's score", [] { return WithJson("settings.json", "/tableSort/column", "score"); },
     "settings.json: tableSort.column must be one of expression"},
    {"table shown a number", [] { return WithJson("settings.json", "/tableShown", 1); },
     "settings.json: tableShown must be true or false"},
    {"table shown missing", [] { return WithJson("settings.json", "/tableShown", json(json::value_t::discarded)); },
     "settings.json: tableShown is missing"},
    {"table ascending a string", [] { return WithJson("settings.json", "/tableSort/ascending", "no"); },
     "settings.json: tableSort.ascending must be true or false"},
    {"selection a string", [] { return WithJson("settings.json", "/selectedExpressions", "the cat"); },
     "settings.json: selectedExpressions must be an array"},
    {"selected expression a number", [] { return WithJson("settings.json", "/selectedExpressions/0", 5); },
     "settings.json: selectedExpressions[0] must be a string"},
    {"hidden column unknown", [] { return WithJson("settings.json", "/hiddenColumns", json::array({"colour"})); },
     "settings.json: hiddenColumns[0] must be one of expression"},
    // Sources missing, extra, or changed.
    {"missing source",
     [] {
       return Edited([](auto& e) { std::erase_if(e, [](const ZipEntry& x) { return x.name == "sources/2.txt"; }); });
     },
     "source \"two.txt\" (sources/2.txt) is missing"},
    {"missing reference document",
     [] {
       return Edited([](auto& e) { std::erase_if(e, [](const ZipEntry& x) { return x.name == "reference/1.txt"; }); });
     },
     "reference document \"ref.txt\" (reference/1.txt) is missing"},
    {"extra source",
     [] { return Edited([](auto& e) { e.push_back({"sources/3.txt", "more"}); }); },
     "sources/3.txt is a source the manifest does not list"},
    {"extra entry", [] { return Edited([](auto& e) { e.push_back({"notes.txt", "hi"}); }); },
     "entry \"notes.txt\" is not part of an analysis file"},
    {"source changed",
     [] { return Edited([](auto& e) { Entry(e, "sources/1.txt").bytes = "the dog sat."; }); },
     "source \"one.txt\" (sources/1.txt) does not match its SHA-256"},
    {"stop words changed",
     [] { return Edited([](auto& e) { Entry(e, "stop-words/1.txt").bytes = "a\n"; }); },
     "stop-word list \"stop.txt\" (stop-words/1.txt) does not match its SHA-256"},
    {"source not UTF-8",
     [] {
       return Edited([](auto& e) {
         // A consistent record of bytes that are not UTF-8: only the decoding can find them.
         std::string bad = "\xFF\xFE";
         Entry(e, "sources/1.txt").bytes = bad;
         json manifest = json::parse(Entry(e, "manifest.json").bytes);
         manifest["sources"][0]["sha256"] = Sha256Hex(bad);
         Entry(e, "manifest.json").bytes = manifest.dump();
       });
     },
     "source \"one.txt\" (sources/1.txt) is not valid UTF-8"},
    // Hostile archives.
    {"path climbing out",
     [] { return Edited([](auto& e) { e.push_back({"../../evil.txt", "x"}); }); },
     "entry \"../../evil.txt\" has a path that leaves the archive"},
    {"path climbing out from a folder",
     [] { return Edited([](auto& e) { e.push_back({"sources/../../evil.txt", "x"}); }); },
     "has a path that leaves the archive"},
    {"absolute path", [] { return Edited([](auto& e) { e.push_back({"/etc/evil", "x"}); }); },
     "entry \"/etc/evil\" has a path that leaves the archive"},
    {"same entry twice",
     [] {
       // libzip writes no such archive, so the second source's name is changed in place.
       std::string bytes = Good();
       const EntryHeaders headers = HeadersOf(bytes, "sources/2.txt");
       bytes[headers.local + 30 + 8] = '1';
       bytes[headers.central + 46 + 8] = '1';
       return bytes;
     },
     "damaged"},
    {"zip bomb",
     [] { return Edited([](auto& e) { e.push_back({"sources/9.txt", std::string(64u << 20, 'a')}); }); },
     "far more than an archive of"},
    {"entry larger than declared",
     [] {
       // The directory and the local header both say 4 bytes fewer than the data inflates to.
       std::string bytes = Good();
       const EntryHeaders headers = HeadersOf(bytes, "sources/1.txt");
       PutLe32(bytes, headers.local + 22, Le32(bytes, headers.local + 22) - 4);
       PutLe32(bytes, headers.central + 24, Le32(bytes, headers.central + 24) - 4);
       return bytes;
     },
     "entry \"sources/1.txt\" inflates to more than the"},
};

INSTANTIATE_TEST_SUITE_P(Table, DamagedFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

// The small analysis as the first version of the format wrote it: the same but for the version,
// no "tableShown", and "score" (the log-likelihood) among the table's columns; edit changes the
// settings further.
std::string VersionOne(const std::function<void(json&)>& edit = {}) {
  return Edited([&](std::vector<ZipEntry>& entries) {
    json manifest = json::parse(Entry(entries, "manifest.json").bytes);
    manifest["version"] = 1;
    Entry(entries, "manifest.json").bytes = manifest.dump();
    json settings = json::parse(Entry(entries, "settings.json").bytes);
    settings.erase("tableShown");
    settings["tableSort"] = {{"column", "score"}, {"ascending", true}};
    settings["hiddenColumns"] = json::array({"range", "score"});
    if (edit) edit(settings);
    Entry(entries, "settings.json").bytes = settings.dump();
  });
}

TEST(FormatVersionOne, AFileOfTheFirstVersionStillOpensWithScoreAsTheLogLikelihood) {
  Analysis opened;
  ASSERT_EQ(ReadAnalysis(VersionOne(), opened), "");
  Analysis expected = SmallAnalysis();
  expected.settings.tableSort = {ExpressionColumn::kLogLikelihood, true};
  expected.settings.hiddenColumns = {ExpressionColumn::kRange, ExpressionColumn::kLogLikelihood};
  EXPECT_EQ(opened.sources, expected.sources);
  EXPECT_EQ(opened.settings, expected.settings);
  EXPECT_FALSE(opened.settings.tableShown);
  // Saved again it is a file of the current version that reads back the same.
  Analysis again;
  ASSERT_EQ(ReadAnalysis(Written(opened), again), "");
  EXPECT_EQ(again.settings, expected.settings);
}

TEST(FormatVersionOne, TheFirstVersionKnowsOnlyItsOwnColumnsAndAlwaysNamesOne) {
  const struct {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;
  } cases[] = {
      {"a later column", [](json& s) { s["tableSort"]["column"] = "c-value"; },
       "settings.json: tableSort.column must be one of expression, frequency, range, length, score"},
      {"no column", [](json& s) { s["tableSort"]["column"] = nullptr; },
       "settings.json: tableSort.column must be a string"},
      {"a later hidden column", [](json& s) { s["hiddenColumns"] = json::array({"dp"}); },
       "settings.json: hiddenColumns[0] must be one of expression"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Analysis target = SmallAnalysis();
    const Analysis before = target;
    EXPECT_THAT(ReadAnalysis(VersionOne(c.edit), target), HasSubstr(c.message));
    EXPECT_EQ(target, before);
  }
}

TEST(DamagedFiles, EveryCutOfAGoodFileIsRefused) {
  // Not only the chosen places: a cut at any length of a small file.
  const std::string& good = Good();
  for (std::size_t keep = 0; keep < good.size(); ++keep) {
    Analysis target;
    EXPECT_NE(ReadAnalysis(good.substr(0, keep), target), "") << "kept " << keep << " bytes";
  }
}

}  // namespace
}  // namespace morivane
