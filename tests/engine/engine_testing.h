#pragma once
// What the engine tests and the fuzzer share: reading an engine's state in the reference's terms,
// the field-by-field comparison with a reference result, and a host that records what it is asked.

#include <string>
#include <string_view>
#include <vector>

#include "engine_host.h"
#include "phrase_engine.h"
#include "reference_pipeline.h"

namespace morivane::testing {

// "U+0061 U+0062 ...": texts full of control characters and surrogates stay readable in a
// failure message.
std::string CodePoints(std::u16string_view text);

// A copy of the engine's m_text, m_entries (index = pos - m_text.data()) and m_rows. An entry
// whose pos lies outside m_text gets an index past the end, which no reference entry has.
reference::Result Snapshot(const CPhraseEngine& engine);

// Empty when the engine holds exactly the expected text, entries (in order) and rows (in
// order); otherwise a description of the first difference.
std::string FirstDifference(const CPhraseEngine& engine, std::u16string_view expectedText,
                            const std::vector<reference::Entry>& expectedEntries,
                            const std::vector<reference::Row>& expectedRows);

std::string Describe(const reference::Entry& e);
std::string Describe(const reference::Row& r);

class RecordingHost final : public CEngineHost {
 public:
  void PumpOneMessage() override { ++pumps; }
  void ShowMessageBox(std::u16string_view caption, std::u16string_view text) override {
    messages.push_back({std::u16string(caption), std::u16string(text)});
  }
  void Clear() {
    pumps = 0;
    messages.clear();
  }

  int pumps = 0;
  std::vector<reference::Message> messages;
};

}  // namespace morivane::testing
