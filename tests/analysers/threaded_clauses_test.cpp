// Modes 0 and 1 on several threads: the clauses are analysed in batches, each thread with an
// analyser of its own, and the token starts, the fallbacks and the message boxes come out exactly
// as on one thread. The analyser here is a pure function of the clause, so it may run anywhere;
// what it records shows who called it from where.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fake_analyser.h"
#include "phrase_engine.h"
#include "phrase_engine_internal.h"

namespace morivane {
namespace {

using testing::CRecordingHost;

constexpr std::int32_t kFailure = static_cast<std::int32_t>(0x80004005);

// Where each analyser was made and used, shared by every analyser of one registry.
struct Usage {
  std::mutex mutex;
  std::set<std::thread::id> madeOn;
  std::set<std::thread::id> usedOn;
  std::atomic<bool> instanceSharedByThreads = false;
  std::atomic<bool> overlappingCalls = false;
};

// A word ends wherever the character's class changes (kana, other, digits), and after every
// third unit of a run. A clause holding 'F' fails, one holding 'N' succeeds with no result, one
// holding 'S' leaves a result one unit short: the three ways a clause falls back or is reported.
class CPureAnalyser final : public IMorphAnalyser {
 public:
  explicit CPureAnalyser(Usage& usage) : m_usage(usage) {}
  std::int32_t Open() override { return 0; }
  void Close() override {}
  std::int32_t GetJMorphResult(std::uint32_t, std::uint32_t, std::u16string_view text,
                               std::unique_ptr<MorphResult>& result) override {
    if (m_busy.exchange(true)) m_usage.overlappingCalls = true;
    const std::thread::id self = std::this_thread::get_id();
    if (m_thread == std::thread::id()) m_thread = self;
    if (m_thread != self) m_usage.instanceSharedByThreads = true;
    {
      const std::lock_guard lock(m_usage.mutex);
      m_usage.usedOn.insert(self);
    }
    std::int32_t status = 0;
    if (text.find(u'F') != std::u16string_view::npos) {
      status = kFailure;
    } else if (text.find(u'N') == std::u16string_view::npos) {
      result = std::make_unique<MorphResult>();
      std::uint32_t word = 0;
      int run = 0;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && (Class(text[i]) != Class(text[i - 1]) || ++run == 3)) {
          ++word;
          run = 0;
        }
        result->wordIndexes.push_back(word);
      }
      if (text.find(u'S') != std::u16string_view::npos) result->wordIndexes.pop_back();
    }
    m_busy = false;
    return status;
  }

 private:
  static int Class(char16_t c) {
    if (c >= u'ぁ' && c <= u'ゟ') return 0;
    return c >= u'0' && c <= u'9' ? 1 : 2;
  }
  Usage& m_usage;
  std::thread::id m_thread;
  std::atomic<bool> m_busy = false;
};

CAnalyserRegistry PureRegistry(Usage& usage) {
  CAnalyserRegistry registry;
  const auto factory = [&usage] {
    {
      const std::lock_guard lock(usage.mutex);
      usage.madeOn.insert(std::this_thread::get_id());
    }
    return std::unique_ptr<IMorphAnalyser>(std::make_unique<CPureAnalyser>(usage));
  };
  registry.Register(std::u16string(kJapaneseProgId), factory);
  registry.Register(std::u16string(kChineseProgId), factory);
  return registry;
}

// One to three documents of clauses of every kind: clause marks alone and in runs, separators,
// a document that starts with marks or ends without one, and the letters that make the analyser
// fail.
std::vector<std::u16string> RandomDocuments(std::mt19937& rng) {
  static const std::vector<std::u16string> pieces = {
      u"あ", u"い", u"う", u"か", u"漢", u"字", u"1", u"2", u"、", u"。", u"，", u"」", u"「",
      u" ", u"。。", u"」、", u"F", u"N", u"S", u"\U0001F600"};
  std::vector<std::u16string> documents(1 + rng() % 3);
  for (std::u16string& d : documents) {
    const std::size_t length = rng() % 400;
    for (std::size_t k = 0; k < length; ++k) {
      // Failures are rarer than the rest, so that most clauses are analysed.
      std::size_t piece = rng() % pieces.size();
      if (pieces[piece] == u"F" || pieces[piece] == u"N" || pieces[piece] == u"S") {
        if (rng() % 8 != 0) piece = 0;
      }
      d += pieces[piece];
    }
  }
  return documents;
}

struct Tokenized {
  std::vector<std::size_t> starts;
  std::size_t messages = 0;
};

Tokenized TokenizeOn(const CAnalyserRegistry& registry, const std::vector<std::u16string>& documents,
                     LanguageMode mode, std::size_t threads) {
  CRecordingHost host;
  CPhraseEngine engine(&host, registry);
  const std::vector<std::u16string_view> views(documents.begin(), documents.end());
  CPhraseEngineInternal::NormalizeText(engine, views);
  Tokenized t;
  t.starts = CPhraseEngineInternal::Tokenize(engine, mode, threads);
  t.messages = host.messages.size();
  return t;
}

TEST(ThreadedClauses, SeveralThreadsFindTheOneThreadsTokenStartsAndMessages) {
  Usage usage;
  const CAnalyserRegistry registry = PureRegistry(usage);
  std::mt19937 rng(20240611);
  int withMessages = 0;
  int withFallbacks = 0;
  for (int n = 0; n < 300; ++n) {
    const std::vector<std::u16string> documents = RandomDocuments(rng);
    for (LanguageMode mode : {kModeJapanese, kModeChinese}) {
      const Tokenized one = TokenizeOn(registry, documents, mode, 1);
      withMessages += one.messages > 0;
      for (const std::u16string& d : documents) withFallbacks += d.find(u'F') != d.npos;
      for (std::size_t threads : {2, 3, 8}) {
        const Tokenized many = TokenizeOn(registry, documents, mode, threads);
        ASSERT_EQ(many.starts, one.starts) << "text " << n << ", mode " << mode << ", " << threads
                                           << " threads";
        ASSERT_EQ(many.messages, one.messages) << "text " << n << ", " << threads << " threads";
      }
    }
  }
  // The texts reach what is worth comparing.
  EXPECT_GT(withMessages, 50);
  EXPECT_GT(withFallbacks, 50);
  // Analysers are made on the calling thread only; they ran on several threads, each instance
  // on one and never twice at once.
  EXPECT_EQ(usage.madeOn, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_GT(usage.usedOn.size(), 1u);
  EXPECT_FALSE(usage.instanceSharedByThreads);
  EXPECT_FALSE(usage.overlappingCalls);
}

TEST(ThreadedClauses, ALongTextSplitsIntoBatchesThatEndWhereAClauseBegins) {
  // Clauses much longer than a batch would be, and long runs of marks: a batch may not end
  // inside either.
  Usage usage;
  const CAnalyserRegistry registry = PureRegistry(usage);
  std::u16string text;
  std::mt19937 rng(7);
  for (int k = 0; k < 200; ++k) {
    text += std::u16string(1 + rng() % 3000, u'あ') + u"か12" + std::u16string(1 + rng() % 40, u'。');
  }
  text += u"あいう";  // after the last mark: in no clause
  const std::vector<std::u16string> documents = {text};
  const Tokenized one = TokenizeOn(registry, documents, kModeJapanese, 1);
  EXPECT_EQ(TokenizeOn(registry, documents, kModeJapanese, 4).starts, one.starts);
}

}  // namespace
}  // namespace morivane
