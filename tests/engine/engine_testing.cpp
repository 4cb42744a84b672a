#include "engine_testing.h"

#include <cstdio>
#include <sstream>

#include "phrase_engine_internal.h"

namespace morivane::testing {

std::string CodePoints(std::u16string_view text) {
  std::string out;
  char buf[16];
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%sU+%04X", i == 0 ? "" : " ", static_cast<unsigned>(text[i]));
    out += buf;
  }
  return out.empty() ? "(empty)" : out;
}

std::string Describe(const reference::Entry& e) {
  std::ostringstream s;
  s << "{index " << e.index << ", lcp " << e.lcp << ", repeatLen " << e.repeatLen << ", count "
    << e.count << ", groupId " << e.groupId << ", isMaximal " << e.isMaximal << ", phrase ["
    << CodePoints(e.phrase) << "]}";
  return s.str();
}

std::string Describe(const reference::Row& r) {
  std::ostringstream s;
  s << "{id " << r.id << ", left [" << CodePoints(r.left) << "], phrase [" << CodePoints(r.phrase)
    << "], right [" << CodePoints(r.right) << "], phrase2 [" << CodePoints(r.phrase2)
    << "], right2 [" << CodePoints(r.right2) << "], document " << r.document << "}";
  return s.str();
}

reference::Result Snapshot(const CPhraseEngine& engine) {
  reference::Result r;
  r.textReplaced = true;
  r.text = engine.m_text;
  for (const CPhraseEngineInternal::Entry* e : CPhraseEngineInternal::Entries(engine)) {
    reference::Entry copy;
    copy.lcp = e->lcp;
    copy.repeatLen = e->repeatLen;
    copy.count = e->count;
    copy.groupId = e->groupId;
    copy.isMaximal = e->isMaximal;
    const bool inside = e->position < engine.m_text.size();
    copy.index = inside ? std::size_t{e->position} : engine.m_text.size() + 1;
    if (inside) copy.phrase = e->Phrase(engine.m_text);
    r.entries.push_back(std::move(copy));
  }
  for (const KwicRow* row : engine.m_rows) {
    // Owned copies: the reference's rows own their texts, the engine's view its run's text.
    r.rows.push_back({row->id, std::u16string(row->left), std::u16string(row->phrase),
                      std::u16string(row->right), std::u16string(row->phrase2),
                      std::u16string(row->right2), row->document});
  }
  return r;
}

std::string FirstDifference(const CPhraseEngine& engine, std::u16string_view expectedText,
                            const std::vector<reference::Entry>& expectedEntries,
                            const std::vector<reference::Row>& expectedRows) {
  const reference::Result actual = Snapshot(engine);
  std::ostringstream s;
  if (actual.text != expectedText) {
    s << "m_text is [" << CodePoints(actual.text) << "], expected [" << CodePoints(expectedText)
      << "]";
    return s.str();
  }
  for (std::size_t k = 0; k < actual.entries.size() || k < expectedEntries.size(); ++k) {
    if (k >= actual.entries.size()) {
      s << "m_entries has " << actual.entries.size() << " entries, expected "
        << expectedEntries.size() << "; missing " << Describe(expectedEntries[k]);
      return s.str();
    }
    if (k >= expectedEntries.size()) {
      s << "m_entries has " << actual.entries.size() << " entries, expected "
        << expectedEntries.size() << "; extra " << Describe(actual.entries[k]);
      return s.str();
    }
    if (!(actual.entries[k] == expectedEntries[k])) {
      s << "m_entries[" << k << "] is " << Describe(actual.entries[k]) << ", expected "
        << Describe(expectedEntries[k]);
      return s.str();
    }
  }
  for (std::size_t k = 0; k < actual.rows.size() || k < expectedRows.size(); ++k) {
    if (k >= actual.rows.size()) {
      s << "m_rows has " << actual.rows.size() << " rows, expected " << expectedRows.size()
        << "; missing " << Describe(expectedRows[k]);
      return s.str();
    }
    if (k >= expectedRows.size()) {
      s << "m_rows has " << actual.rows.size() << " rows, expected " << expectedRows.size()
        << "; extra " << Describe(actual.rows[k]);
      return s.str();
    }
    if (!(actual.rows[k] == expectedRows[k])) {
      s << "m_rows[" << k << "] is " << Describe(actual.rows[k]) << ", expected "
        << Describe(expectedRows[k]);
      return s.str();
    }
  }
  return {};
}

}  // namespace morivane::testing
