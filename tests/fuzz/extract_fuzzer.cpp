// libFuzzer target over CPhraseEngine::Extract with no analyser, so modes 0 and 1 take the
// per-character fallback. The first byte picks the mode, the two options, whether the input is
// one text or a collection, and the boundaries (none below 48, as before there were any); the
// rest is little-endian UTF-16, any code unit allowed (NUL, lone surrogates). A collection's
// documents are the pieces between the units U+FDD0 (a noncharacter, so texts rarely hold one
// by chance). The input's length picks the threads, one to four, so that the clauses of modes 0
// and 1 are also analysed in batches on several threads. Every run checks the invariants a row list must keep whatever the text, then
// compares with the reference pipeline.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine_testing.h"
#include "phrase_engine.h"
#include "phrase_engine_internal.h"
#include "reference_pipeline.h"

namespace {

using morivane::Boundaries;
using morivane::CPhraseEngine;
using morivane::KwicRow;
using morivane::LanguageMode;
using morivane::testing::CodePoints;

constexpr LanguageMode kModes[] = {0, 1, 2, 3, 7, -1};
constexpr std::size_t kLeftWidth = 15;
constexpr std::size_t kRightWidth = 30;
constexpr char16_t kDocumentSplit = u'\uFDD0';

[[noreturn]] void Violation(const std::string& what, std::u16string_view text, LanguageMode mode,
                            bool removeDuplicates, bool removeIncluded, Boundaries boundaries) {
  // For a collection, text is the input with its splitting units.
  std::fprintf(stderr, "invariant broken: %s\n  text [%s]\n  mode %d, removeDuplicates %d, "
               "removeIncluded %d, boundaries %s\n", what.c_str(), CodePoints(text).c_str(), mode,
               removeDuplicates, removeIncluded,
               std::string(morivane::kBoundaryNames[static_cast<std::size_t>(boundaries)].first).c_str());
  std::abort();
}

// Length descending, then text descending, as the list shows rows first.
bool PhraseBefore(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return a.size() > b.size();
  return b < a;  // char16_t is unsigned: code unit order
}

using RowKey = std::tuple<std::u16string, std::u16string, std::u16string>;

std::multiset<RowKey> Keys(const std::vector<KwicRow*>& rows) {
  std::multiset<RowKey> keys;
  for (const KwicRow* r : rows) {
    keys.insert({std::u16string(r->left), std::u16string(r->phrase), std::u16string(r->right)});
  }
  return keys;
}

// The row's place in its document is an index i where left, phrase and right sit side by side,
// with the contexts as wide as the document allows.
bool RowFitsText(const KwicRow& row, const std::u16string& text) {
  const std::u16string whole =
      std::u16string(row.left) + std::u16string(row.phrase) + std::u16string(row.right);
  for (std::size_t at = text.find(whole); at != std::u16string::npos;
       at = text.find(whole, at + 1)) {
    const std::size_t i = at + row.left.size();
    const std::size_t end = i + row.phrase.size();
    const bool leftFull = row.left.size() == std::min(i, kLeftWidth);
    const bool rightFull = row.right.size() == std::min(text.size() - end, kRightWidth);
    if (leftFull && rightFull) return true;
  }
  return false;
}

void CheckRows(const CPhraseEngine& engine, bool removeDuplicates, std::u16string_view input,
               LanguageMode mode, bool removeIncluded, Boundaries boundaries) {
  const auto fail = [&](const std::string& what) {
    Violation(what, input, mode, removeDuplicates, removeIncluded, boundaries);
  };
  // m_text's documents, between its boundaries.
  std::vector<std::u16string> documents(1);
  for (char16_t c : engine.m_text) {
    if (c == morivane::reference::kBoundary) {
      documents.emplace_back();
    } else {
      documents.back().push_back(c);
    }
  }
  if (documents.size() != engine.DocumentCount()) fail("DocumentCount is not m_text's");
  std::vector<std::int32_t> ids;
  std::set<std::u16string> phrases;
  for (std::size_t k = 0; k < engine.m_rows.size(); ++k) {
    const KwicRow& row = *engine.m_rows[k];
    if (row.phrase.size() < 2) fail("phrase shorter than two units");
    if (row.left.size() > kLeftWidth) fail("left context wider than 15");
    if (row.right.size() > kRightWidth) fail("right context wider than 30");
    if (!row.phrase2.empty() || !row.right2.empty()) fail("phrase2 or right2 not empty");
    for (char16_t c : row.phrase) {
      if (morivane::reference::IsPrefixStop(c)) fail("phrase holds a prefix stop character");
      if (c == morivane::reference::kBoundary) fail("phrase crosses a document boundary");
    }
    // The line ends that normalisation leaves as they are may end a phrase, never sit inside.
    if (boundaries != Boundaries::kNone &&
        row.phrase.substr(0, row.phrase.size() - 1).find_first_of(u"\u0085\u2028\u2029") !=
            std::u16string_view::npos) {
      fail("phrase runs across a line end");
    }
    if (mode == morivane::kModeSpaceSeparated) {
      const char16_t last = row.phrase.back();
      if (last != u' ' && last != u'!' && last != u'?') fail("mode 2 phrase ends inside a word");
    }
    if (row.document < 0 || static_cast<std::size_t>(row.document) >= documents.size()) {
      fail("row's document out of range");
    }
    // Contexts stop at the document's edges: the row is a place of its own document.
    if (!RowFitsText(row, documents[static_cast<std::size_t>(row.document)])) {
      fail("row is not a place of its document in m_text");
    }
    if (k > 0 && PhraseBefore(row.phrase, engine.m_rows[k - 1]->phrase)) fail("rows out of order");
    if (removeDuplicates && !phrases.emplace(row.phrase).second) fail("duplicate phrase");
    ids.push_back(row.id);
  }
  if (!removeDuplicates) {
    for (std::size_t k = 0; k < ids.size(); ++k) {
      if (ids[k] != static_cast<std::int32_t>(k + 1)) fail("ids do not run 1, 2, 3 down the list");
    }
  } else {
    std::sort(ids.begin(), ids.end());
    for (std::size_t k = 0; k < ids.size(); ++k) {
      if (ids[k] != static_cast<std::int32_t>(k + 1)) fail("ids are not 1 to n");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const LanguageMode mode = kModes[data[0] % 6];
  const bool removeDuplicates = (data[0] / 6) % 2 != 0;
  const bool removeIncluded = (data[0] / 12) % 2 != 0;
  const bool collection = (data[0] / 24) % 2 != 0;
  const Boundaries boundaries =
      morivane::kBoundaryNames[(data[0] / 48) % morivane::kBoundaryNames.size()].second;
  std::u16string text;
  for (std::size_t k = 1; k + 1 < size; k += 2) {
    text.push_back(static_cast<char16_t>(data[k] | (data[k + 1] << 8)));
  }
  std::vector<std::u16string> documents(1);
  for (char16_t c : text) {
    if (collection && c == kDocumentSplit) {
      documents.emplace_back();
    } else {
      documents.back().push_back(c);
    }
  }
  const std::vector<std::u16string_view> views(documents.begin(), documents.end());
  const bool empty = std::all_of(documents.begin(), documents.end(),
                                 [](const std::u16string& d) { return d.empty(); });
  const auto fail = [&](const std::string& what) {
    Violation(what, text, mode, removeDuplicates, removeIncluded, boundaries);
  };

  morivane::testing::RecordingHost host;
  CPhraseEngine engine(&host, morivane::EmptyAnalyserRegistry());
  const std::int32_t threads = 1 + static_cast<std::int32_t>(size % 4);
  engine.Extract(views, {mode, removeDuplicates, removeIncluded, boundaries, threads});
  if (!empty && engine.m_text != morivane::reference::NormalizeDocuments(documents)) {
    fail("m_text is not the normalised input");
  }
  if (!host.messages.empty()) fail("a message box was shown");
  if (host.pumps != (empty ? 0 : morivane::CPhraseEngineInternal::Entries(engine).empty() ? 2 : 8)) {
    fail("pumped " + std::to_string(host.pumps) + " times");
  }
  CheckRows(engine, removeDuplicates, text, mode, removeIncluded, boundaries);

  // The check box toggle keeps the filters' decisions: one row per phrase of the full list, and
  // the same rows back when toggled again.
  const std::multiset<RowKey> before = Keys(engine.m_rows);
  const std::vector<KwicRow*> listed = engine.m_rows;
  engine.BuildRows(!removeDuplicates);
  CheckRows(engine, !removeDuplicates, text, mode, removeIncluded, boundaries);
  std::set<std::u16string> phrasesBefore;
  std::set<std::u16string> phrasesAfter;
  for (const RowKey& key : before) phrasesBefore.insert(std::get<1>(key));
  for (const KwicRow* r : engine.m_rows) phrasesAfter.emplace(r->phrase);
  if (phrasesBefore != phrasesAfter) fail("the toggle changed the set of phrases");
  engine.BuildRows(removeDuplicates);
  if (Keys(engine.m_rows) != before) fail("toggling twice changed the rows");
  if (Keys(listed) != before) fail("rows not yet handed over were changed or freed");
  host.Clear();

  // Same texts, ids and order as the literal pipeline.
  const morivane::reference::Result expected =
      morivane::reference::RunLiteral(documents, mode, removeDuplicates, removeIncluded,
                                      boundaries);
  const std::u16string expectedText = expected.textReplaced ? expected.text : std::u16string();
  const std::string diff = morivane::testing::FirstDifference(engine, expectedText,
                                                              expected.entries, expected.rows);
  if (!diff.empty()) fail("differs from the reference: " + diff);
  return 0;
}
