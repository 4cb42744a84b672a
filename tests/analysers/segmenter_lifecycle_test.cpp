// CImeSegmenter's hold on its analyser and its result: what is opened, closed and released,
// in which order, and which result a caller sees after each call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_analyser.h"
#include "ime_segmenter.h"

namespace morivane {
namespace {

using testing::AnalyserLog;
using testing::ScriptedFactory;
using testing::Words;

constexpr std::int32_t kFailure = static_cast<std::int32_t>(0x80004005);
using Events = std::vector<std::string>;

TEST(ImeSegmenter, WithoutAJapaneseAnalyserEveryAnalysisReportsNoneOpen) {
  CImeSegmenter segmenter(EmptyAnalyserRegistry());
  EXPECT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PHRASEPREDICT, u"あい。"), 1);
  EXPECT_EQ(segmenter.Result(), nullptr);
  EXPECT_EQ(segmenter.OpenLanguage(kChineseProgId), 1);
  EXPECT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PINYIN, u"我们。"), 1);
}

TEST(ImeSegmenter, OpensJapaneseOnConstructionAndReleasesItExactlyOnce) {
  AnalyserLog log;
  CAnalyserRegistry registry;
  registry.Register(std::u16string(kJapaneseProgId), ScriptedFactory("Japan", log));
  {
    CImeSegmenter segmenter(registry);
    EXPECT_EQ(log.events, (Events{"create Japan", "open Japan"}));
    EXPECT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PHRASEPREDICT, u"あい。"), 0);
    ASSERT_NE(segmenter.Result(), nullptr);
    EXPECT_EQ(segmenter.Result()->wordIndexes, (std::vector<std::uint32_t>{0, 1, 2}));
    segmenter.CloseLanguage();
    segmenter.CloseLanguage();  // nothing left to give up the second time
    EXPECT_EQ(segmenter.Result(), nullptr);
    EXPECT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PHRASEPREDICT, u"あい。"), 1);
  }
  EXPECT_EQ(log.events, (Events{"create Japan", "open Japan", "close Japan", "destroy Japan"}));
  EXPECT_EQ(log.calls.size(), 1u);
}

TEST(ImeSegmenter, AnAnalyserThatFailsToOpenIsReleasedWithoutClose) {
  AnalyserLog log;
  CAnalyserRegistry registry;
  registry.Register(std::u16string(kJapaneseProgId),
                    ScriptedFactory("Japan", log, testing::OneWordPerUnit, kFailure));
  {
    CImeSegmenter segmenter(registry);
    EXPECT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PHRASEPREDICT, u"あい。"), 1);
    EXPECT_EQ(segmenter.Result(), nullptr);
    // Created counts as opened for OpenLanguage's answer, even though Open failed.
    EXPECT_EQ(segmenter.OpenLanguage(kJapaneseProgId), 0);
    EXPECT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PHRASEPREDICT, u"あい。"), 1);
  }
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(log.events, (Events{"create Japan", "open Japan", "destroy Japan", "create Japan",
                                "open Japan", "destroy Japan"}));
}

TEST(ImeSegmenter, EachAnalysisStartsFromAFreedResultAndReplacesIt) {
  AnalyserLog log;
  std::vector<const MorphResult*> handedOut;
  CAnalyserRegistry registry;
  registry.Register(std::u16string(kJapaneseProgId),
                    ScriptedFactory("Japan", log, [&handedOut](std::u16string_view text) {
                      auto result = testing::OneWordPerUnit(text);
                      handedOut.push_back(result.second.get());
                      return result;
                    }));
  CImeSegmenter segmenter(registry);
  ASSERT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PHRASEPREDICT, u"あい。"), 0);
  EXPECT_EQ(segmenter.Result(), handedOut.at(0));
  ASSERT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PHRASEPREDICT, u"うえお。"), 0);
  EXPECT_EQ(segmenter.Result(), handedOut.at(1));
  EXPECT_EQ(segmenter.Result()->wordIndexes.size(), 4u);
  // The segmenter owns its result alone (a unique_ptr), so an empty slot at the second call
  // means the first result was deleted before the analysis began.
  ASSERT_EQ(log.calls.size(), 2u);
  EXPECT_TRUE(log.calls[0].resultSlotWasEmpty);
  EXPECT_TRUE(log.calls[1].resultSlotWasEmpty);
}

TEST(ImeSegmenter, AFailedAnalysisReturnsItsCodeAndKeepsWhatTheAnalyserLeft) {
  for (const std::int32_t code : {kFailure, std::int32_t{7}, std::int32_t{-1}}) {
    SCOPED_TRACE(code);
    AnalyserLog log;
    const MorphResult* left = nullptr;
    CAnalyserRegistry registry;
    registry.Register(std::u16string(kJapaneseProgId),
                      ScriptedFactory("Japan", log, [code, &left](std::u16string_view) {
                        auto result = Words({0});
                        left = result.get();
                        return std::pair<std::int32_t, std::unique_ptr<MorphResult>>{
                            code, std::move(result)};
                      }));
    CImeSegmenter segmenter(registry);
    EXPECT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PHRASEPREDICT, u"あ。"), code);
    EXPECT_EQ(segmenter.Result(), left);
  }
}

TEST(ImeSegmenter, ReopeningReleasesTheCurrentAnalyserAndResultFirst) {
  struct ReopenCase {
    const char* name;
    bool chineseRegistered;
    int openStatus;
    std::int32_t analyzeStatus;
    Events events;
  };
  const std::vector<ReopenCase> cases = {
      {"Chinese registered", true, 0, 0,
       {"create Japan", "open Japan", "close Japan", "destroy Japan", "create China",
        "open China"}},
      {"Chinese missing", false, 1, 1,
       {"create Japan", "open Japan", "close Japan", "destroy Japan"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AnalyserLog log;
    CAnalyserRegistry registry;
    registry.Register(std::u16string(kJapaneseProgId), ScriptedFactory("Japan", log));
    if (c.chineseRegistered) {
      registry.Register(std::u16string(kChineseProgId), ScriptedFactory("China", log));
    }
    CImeSegmenter segmenter(registry);
    ASSERT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PHRASEPREDICT, u"あい。"), 0);
    ASSERT_NE(segmenter.Result(), nullptr);
    EXPECT_EQ(segmenter.OpenLanguage(kChineseProgId), c.openStatus);
    EXPECT_EQ(segmenter.Result(), nullptr);
    EXPECT_EQ(log.events, c.events);
    EXPECT_EQ(segmenter.Analyze(FELANG_REQ_REV, FELANG_CMODE_PINYIN, u"我们。"), c.analyzeStatus);
  }
}

}  // namespace
}  // namespace morivane
