#pragma once
// A scripted analyser and a recording host for driving the clause loop and the segmenter
// without a real analyser. Everything an analyser is asked and every lifecycle step lands in
// one shared log, so tests can check both what was analysed and in which order things happened.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine_host.h"
#include "analyser_registry.h"

namespace morivane::testing {

struct AnalyserCall {
  std::u16string text;
  std::uint32_t request;
  std::uint32_t conversionMode;
  // Whether the segmenter handed over an empty result slot (it frees the old result first).
  bool resultSlotWasEmpty;
};

struct AnalyserLog {
  std::vector<std::string> events;  // "create Japan", "open Japan", "close Japan", "destroy Japan"
  std::vector<AnalyserCall> calls;
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
};

// What the analyser does with one text: its status and the result it leaves (may be null).
using AnalyserScript =
    std::function<std::pair<std::int32_t, std::unique_ptr<MorphResult>>(std::u16string_view)>;

inline std::unique_ptr<MorphResult> Words(std::vector<std::uint32_t> indexes) {
  auto result = std::make_unique<MorphResult>();
  result->wordIndexes = std::move(indexes);
  return result;
}

// Every code unit its own word.
inline std::pair<std::int32_t, std::unique_ptr<MorphResult>> OneWordPerUnit(std::u16string_view text) {
  std::vector<std::uint32_t> indexes(text.size());
  for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<std::uint32_t>(i);
  return {0, Words(std::move(indexes))};
}

class CScriptedAnalyser final : public IMorphAnalyser {
 public:
  CScriptedAnalyser(std::string name, AnalyserLog& log, AnalyserScript script,
                    std::int32_t openStatus)
      : m_name(std::move(name)), m_log(log), m_script(std::move(script)), m_openStatus(openStatus) {
    m_log.events.push_back("create " + m_name);
  }
  ~CScriptedAnalyser() override { m_log.events.push_back("destroy " + m_name); }

  std::int32_t Open() override {
    m_log.events.push_back("open " + m_name);
    return m_openStatus;
  }
  void Close() override { m_log.events.push_back("close " + m_name); }
  std::int32_t GetJMorphResult(std::uint32_t request, std::uint32_t conversionMode,
                               std::u16string_view text,
                               std::unique_ptr<MorphResult>& result) override {
    m_log.calls.push_back({std::u16string(text), request, conversionMode, result == nullptr});
    auto [status, morph] = m_script(text);
    result = std::move(morph);
    return status;
  }

 private:
  std::string m_name;
  AnalyserLog& m_log;
  AnalyserScript m_script;
  std::int32_t m_openStatus;
};

// A factory for CAnalyserRegistry making scripted analysers that share one log.
inline CAnalyserRegistry::Factory ScriptedFactory(std::string name, AnalyserLog& log,
                                                  AnalyserScript script = OneWordPerUnit,
                                                  std::int32_t openStatus = 0) {
  return [name = std::move(name), &log, script = std::move(script), openStatus] {
    return std::unique_ptr<IMorphAnalyser>(
        std::make_unique<CScriptedAnalyser>(name, log, script, openStatus));
  };
}

struct MessageBoxCall {
  std::u16string caption;
  std::u16string text;
};

class CRecordingHost final : public CEngineHost {
 public:
  void PumpOneMessage() override {}
  void ShowMessageBox(std::u16string_view caption, std::u16string_view text) override {
    messages.push_back({std::u16string(caption), std::u16string(text)});
  }
  std::vector<MessageBoxCall> messages;
};

}  // namespace morivane::testing
