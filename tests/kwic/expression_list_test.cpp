// The expression list and what the front ends do with it: checked against a plain count of the
// rows a run gives with duplicates kept, on seeded random texts, and on small fixtures for the
// filters, the column orders, the row matching and the export formats.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "expression_list.h"
#include "model/expression_export.h"
#include "model/expression_filter.h"
#include "model/expression_table.h"
#include "phrase_engine.h"

namespace morivane {
namespace {

struct Counted {
  std::u16string text;
  std::int32_t frequency;
  std::int32_t range;
  std::int32_t length;
  bool operator==(const Counted&) const = default;
};

std::string Show(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[12];
      std::snprintf(hex, sizeof hex, "<%04X>", static_cast<unsigned>(c));
      out += hex;
    }
  }
  return out;
}

std::vector<Counted> Listed(const ExpressionList& list) {
  std::vector<Counted> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Expression& e = list.expressions[i];
    out.push_back({std::u16string(list.Text(i)), e.frequency, e.range, e.length});
  }
  return out;
}

// The definition, literally: the rows with duplicates kept, counted by phrase, ordered by
// frequency descending, length descending, then code units ascending.
std::vector<Counted> CountKeptRows(std::u16string_view text, LanguageMode mode, bool removeIncluded) {
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  engine.Extract(text, mode, false, removeIncluded);
  std::map<std::u16string, std::int32_t> count;
  for (const KwicRow* row : engine.m_rows) ++count[std::u16string(row->phrase)];
  std::vector<Counted> out;
  for (const auto& [phrase, n] : count) {
    out.push_back({phrase, n, 1, static_cast<std::int32_t>(phrase.size())});
  }
  std::sort(out.begin(), out.end(), [](const Counted& a, const Counted& b) {
    return std::tuple(-a.frequency, -a.length, a.text) < std::tuple(-b.frequency, -b.length, b.text);
  });
  return out;
}

// Texts that repeat themselves: a few random words over a small alphabet that includes the
// characters the engine treats specially (clause marks, stops, spaces, a surrogate pair).
std::u16string RandomText(std::mt19937& rng) {
  static const std::vector<std::u16string> pieces = {
      u"a", u"b", u"c", u"\u65E5", u"\u672C", u"\U0001F600", u" ", u",", u".",
      u"\u3001", u"\u3002", u"!", u"\u300D", u"\uFFFF", u"z"};
  std::vector<std::u16string> words;
  const std::size_t wordCount = 1 + rng() % 6;
  for (std::size_t w = 0; w < wordCount; ++w) {
    std::u16string word;
    const std::size_t length = 1 + rng() % 5;
    for (std::size_t k = 0; k < length; ++k) word += pieces[rng() % pieces.size()];
    words.push_back(word);
  }
  std::u16string text;
  const std::size_t length = rng() % 300;
  while (text.size() < length) text += words[rng() % words.size()];
  return text;
}

TEST(ExpressionListTest, AgreesWithACountOfTheRowsWithDuplicatesKept) {
  std::mt19937 rng(20261215);
  int nonEmpty = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::u16string text = RandomText(rng);
    const LanguageMode mode = static_cast<LanguageMode>(rng() % 4);
    const bool removeDuplicates = rng() % 2 == 0, removeIncluded = rng() % 2 == 0;
    CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
    engine.Extract(text, mode, removeDuplicates, removeIncluded);
    // The list does not depend on the last BuildRows either.
    if (rng() % 3 == 0) engine.BuildRows(!removeDuplicates);
    const ExpressionList list = ListExpressions(engine);
    const std::vector<Counted> expected = CountKeptRows(text, mode, removeIncluded);
    ASSERT_EQ(Listed(list), expected) << "text " << Show(text) << " mode " << mode;
    if (!expected.empty()) ++nonEmpty;

    // Every occurrence is a row of the listing with duplicates kept, with that listing's id.
    CPhraseEngine kept(nullptr, EmptyAnalyserRegistry());
    kept.m_contextWidth = engine.m_contextWidth = 1 + static_cast<std::int32_t>(rng() % 20);
    kept.Extract(text, mode, false, removeIncluded);
    std::vector<std::int32_t> all(list.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::int32_t>(i);
    std::vector<KwicRow> rows = OccurrenceRows(engine, list, all);
    std::sort(rows.begin(), rows.end(), [](const KwicRow& a, const KwicRow& b) { return a.id < b.id; });
    ASSERT_EQ(rows.size(), kept.m_rows.size()) << Show(text);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const KwicRow& want = *kept.m_rows[r];
      ASSERT_EQ(std::tie(rows[r].id, rows[r].left, rows[r].phrase, rows[r].right),
                std::tie(want.id, want.left, want.phrase, want.right))
          << "row " << r << " of " << Show(text);
    }
  }
  EXPECT_GT(nonEmpty, 1000);  // the texts are not too poor to test anything
}

TEST(ExpressionListTest, EmptyBeforeAnyRunAndForARunWithoutRows) {
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  EXPECT_EQ(ListExpressions(engine).size(), 0u);
  engine.Extract(u"abcdefg", kModeOther, true, true);
  EXPECT_EQ(ListExpressions(engine).size(), 0u);
}

TEST(ExpressionListTest, RangeCountsDocumentsAndRowsStayInTheirDocument) {
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  const std::vector<std::u16string_view> documents = {u"ab x ab", u"q ab", u"zz"};
  engine.Extract(documents, kModeOther, true, true);
  const ExpressionList list = ListExpressions(engine);
  // «ab» twice in the first document and once in the second: three occurrences, two documents.
  ASSERT_EQ(Listed(list), (std::vector<Counted>{{u"ab", 3, 2, 2}}));
  EXPECT_EQ(DocumentCountOf(engine), 3);
  EXPECT_EQ(DocumentOfPosition(engine, 10), 1);
  EXPECT_EQ(DocumentSpanOf(engine, 1).begin, 8);
  EXPECT_EQ(DocumentSpanOf(engine, 1).end, 12);

  const std::vector<std::int32_t> first = {0};
  const std::vector<KwicRow> rows = OccurrenceRows(engine, list, first);
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<std::tuple<std::u16string, std::u16string, std::int32_t>> expected = {
      {u"", u" x ab", 0}, {u"ab x ", u"", 0}, {u"q ", u"", 1}};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(std::tie(rows[r].left, rows[r].right, rows[r].document),
              std::tie(std::get<0>(expected[r]), std::get<1>(expected[r]),
                       std::get<2>(expected[r])))
        << "row " << r;
  }
}

// --- Filters and the rows they let through ----------------------------------------------------

// Space-separated text, inclusion filter off: nested repeats of several lengths and frequencies.
constexpr char16_t kFixture[] =
    u"the cat sat on the mat and the cat ran to the dog and a dog sat on the mat and the cat ran "
    u"to the cat and a dog ran ";

class ExpressionFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_engine.Extract(kFixture, kModeSpaceSeparated, false, false);
    m_list = ListExpressions(m_engine);
  }
  std::vector<std::u16string> Passing(const ExpressionFilterSettings& settings) {
    std::string error;
    const auto filter = CExpressionFilter::Compile(settings, error);
    EXPECT_NE(filter, nullptr) << error;
    if (!filter) return {};
    std::vector<std::u16string> out;
    const std::vector<std::uint8_t> passing = filter->Passing(m_list);
    for (std::size_t i = 0; i < m_list.size(); ++i) {
      if (passing[i]) out.emplace_back(m_list.Text(i));
    }
    return out;
  }

  std::size_t IndexOf(std::u16string_view text) const {
    for (std::size_t i = 0; i < m_list.size(); ++i) {
      if (m_list.Text(i) == text) return i;
    }
    ADD_FAILURE() << "no expression " << Show(text);
    return 0;
  }

  CPhraseEngine m_engine{nullptr, EmptyAnalyserRegistry()};
  ExpressionList m_list;
};

TEST_F(ExpressionFilterTest, FixtureListInFrequencyLengthTextOrder) {
  const std::vector<Counted> expected = {
      {u"dog ", 3, 1, 4},
      {u"sat on the mat and the cat ran to the ", 2, 1, 38},
      {u"on the mat and the cat ran to the ", 2, 1, 34},
      {u"the mat and the cat ran to the ", 2, 1, 31},
      {u"mat and the cat ran to the ", 2, 1, 27},
      {u"and the cat ran to the ", 2, 1, 23},
      {u"the cat ran to the ", 2, 1, 19},
      {u"cat ran to the ", 2, 1, 15},
      {u"ran to the ", 2, 1, 11},
      {u"and a dog ", 2, 1, 10},
      {u"the cat ", 2, 1, 8},
      {u"to the ", 2, 1, 7},
      {u"a dog ", 2, 1, 6},
      {u"cat ", 2, 1, 4},
      {u"ran ", 1, 1, 4},
      {u"the ", 1, 1, 4},
  };
  EXPECT_EQ(Listed(m_list), expected);
  std::int32_t total = 0;
  for (const Counted& c : expected) total += c.frequency;
  EXPECT_EQ(static_cast<std::size_t>(total), m_engine.m_rows.size());
}

struct FilterCase {
  const char* name;
  ExpressionFilterSettings settings;
};

TEST_F(ExpressionFilterTest, EachFilterKeepsExactlyWhatItsDefinitionKeeps) {
  // Each case against a literal check of the definition over the fixture's list.
  const auto literal = [this](const ExpressionFilterSettings& s, std::size_t i,
                              bool (*matches)(std::u16string_view, const std::u16string&)) {
    const Expression& e = m_list.expressions[i];
    return e.frequency >= s.minFrequency && e.length >= s.minLength && e.length <= s.maxLength &&
           e.range >= s.minRange && (s.pattern.empty() || matches(m_list.Text(i), s.pattern));
  };
  const auto substring = [](std::u16string_view t, const std::u16string& p) {
    return t.find(p) != std::u16string_view::npos;
  };
  struct Case {
    const char* name;
    ExpressionFilterSettings settings;
    std::optional<std::vector<std::u16string>> exact;  // besides the literal rule
  };
  ExpressionFilterSettings s;
  std::vector<Case> cases;
  s = {}; cases.push_back({"nothing set keeps all", s, {}});
  s = {}; s.minFrequency = 2; cases.push_back({"min frequency 2", s, {}});
  s = {}; s.minFrequency = 3; cases.push_back({"min frequency 3", s, {{u"dog "}}});
  s = {}; s.minLength = 9; cases.push_back({"min length 9", s, {}});
  s = {}; s.maxLength = 5; cases.push_back({"max length 5", s, {{u"dog ", u"cat ", u"ran ", u"the "}}});
  s = {}; s.minLength = 6; s.maxLength = 6; cases.push_back({"length exactly 6", s, {{u"a dog "}}});
  s = {}; s.minLength = 7; s.maxLength = 6; cases.push_back({"empty length window", s, {{}}});
  s = {}; s.minRange = 2; cases.push_back({"min range 2 on one text", s, {{}}});
  s = {}; s.pattern = u"cat"; s.regex = false; cases.push_back({"substring cat", s, {}});
  s = {}; s.pattern = u"o t"; s.regex = false; cases.push_back({"substring across words", s, {}});
  s = {}; s.pattern = u".*"; s.regex = false; cases.push_back({"substring is not a regex", s, {{}}});
  s = {}; s.pattern = u"CAT"; s.regex = false; cases.push_back({"substring is case-sensitive", s, {{}}});
  s = {}; s.pattern = u"cat"; s.minFrequency = 2; s.maxLength = 20; s.regex = false;
  cases.push_back({"substring, frequency and length together", s,
                   {{u"the cat ran to the ", u"cat ran to the ", u"the cat ", u"cat "}}});
  for (const Case& c : cases) {
    std::vector<std::u16string> expected;
    for (std::size_t i = 0; i < m_list.size(); ++i) {
      if (literal(c.settings, i, substring)) expected.emplace_back(m_list.Text(i));
    }
    EXPECT_EQ(Passing(c.settings), expected) << c.name;
    if (c.exact) {
      EXPECT_EQ(expected, *c.exact) << c.name;
    }
  }
  // The fixture is rich enough for the cases to differ.
  s = {}; s.minFrequency = 2;
  EXPECT_LT(Passing(s).size(), m_list.size());
  EXPECT_GT(Passing(s).size(), 0u);
}

TEST_F(ExpressionFilterTest, RegexPatternsFindAnywhereInTheExpression) {
  struct Case {
    std::u16string pattern;
    std::vector<std::u16string> mustPass, mustFail;
  };
  const std::vector<Case> cases = {
      {u"^the", {u"the cat ", u"the "}, {u"cat ran to the "}},
      {u"the $", {u"to the ", u"the "}, {u"the cat "}},
      {u"d[aeiou]g", {u"a dog ", u"dog "}, {u"ran "}},
      {u"(?i)A DOG", {u"and a dog "}, {u"the cat "}},
      {u"\\bmat\\b", {u"the mat and the cat ran to the "}, {u"cat "}},
      {u"^\\p{L}{3} $", {u"dog ", u"cat ", u"ran ", u"the "}, {u"to the ", u"a dog "}},
  };
  for (const Case& c : cases) {
    ExpressionFilterSettings s;
    s.pattern = c.pattern;
    const std::vector<std::u16string> passing = Passing(s);
    for (const std::u16string& want : c.mustPass) {
      EXPECT_NE(std::find(passing.begin(), passing.end(), want), passing.end())
          << Show(c.pattern) << " should keep " << Show(want);
    }
    for (const std::u16string& unwanted : c.mustFail) {
      EXPECT_EQ(std::find(passing.begin(), passing.end(), unwanted), passing.end())
          << Show(c.pattern) << " should drop " << Show(unwanted);
    }
  }
}

TEST(ExpressionFilterCompileTest, InvalidPatternIsAnErrorNotAnException) {
  for (const std::u16string& pattern : {std::u16string(u"("), std::u16string(u"[a-"),
                                        std::u16string(u"*x"), std::u16string(u"a{2,1}")}) {
    ExpressionFilterSettings s;
    s.pattern = pattern;
    std::string error;
    EXPECT_EQ(CExpressionFilter::Compile(s, error), nullptr) << Show(pattern);
    EXPECT_NE(error.find("invalid pattern"), std::string::npos) << error;
    // The same text as a plain substring is fine.
    s.regex = false;
    error.clear();
    EXPECT_NE(CExpressionFilter::Compile(s, error), nullptr);
  }
}

TEST(ExpressionFilterCompileTest, ActiveOnlyWhenSomethingIsSet) {
  std::string error;
  ExpressionFilterSettings s;
  s.regex = false;
  EXPECT_FALSE(CExpressionFilter::Compile(s, error)->IsActive());
  s.minLength = 2;  // every expression has at least two units, but it was asked for
  EXPECT_TRUE(CExpressionFilter::Compile(s, error)->IsActive());
}

TEST_F(ExpressionFilterTest, RowsPassWhenTheirExpressionPassesWithIdsUnchanged) {
  for (const bool removeDuplicates : {false, true}) {
    m_engine.BuildRows(removeDuplicates);
    const std::vector<std::int32_t> ofRows = ExpressionsOfRows(m_list, m_engine.m_rows);
    for (std::size_t r = 0; r < ofRows.size(); ++r) {
      ASSERT_GE(ofRows[r], 0);
      EXPECT_EQ(m_list.Text(static_cast<std::size_t>(ofRows[r])), m_engine.m_rows[r]->phrase);
    }
    // A row that is not the engine's is matched by its phrase.
    KwicRow stranger;
    stranger.phrase = u"a dog ";
    KwicRow unknown;
    unknown.phrase = u"a cow ";
    const std::vector<const KwicRow*> others = {&stranger, &unknown};
    EXPECT_EQ(ExpressionsOfRows(m_list, others),
              (std::vector<std::int32_t>{static_cast<std::int32_t>(IndexOf(u"a dog ")), -1}));
    ExpressionFilterSettings s;
    s.pattern = u"dog";
    std::string error;
    const auto filter = CExpressionFilter::Compile(s, error);
    const std::vector<KwicRow*> shown = PassingRows(m_engine.m_rows, ofRows, filter->Passing(m_list));
    std::vector<KwicRow*> expected;
    for (KwicRow* row : m_engine.m_rows) {
      if (row->phrase.find(u"dog") != std::u16string::npos) expected.push_back(row);
    }
    EXPECT_EQ(shown, expected);  // the same row objects, so the same ids, in the same order
    EXPECT_FALSE(shown.empty());
  }
}

// --- Column orders ----------------------------------------------------------------------------

TEST(ExpressionOrderTest, EveryColumnBothWaysWithTiesInListOrder) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
    engine.Extract(RandomText(rng), static_cast<LanguageMode>(rng() % 4), true, rng() % 2 == 0);
    const ExpressionList list = ListExpressions(engine);
    for (const auto column : {ExpressionColumn::kExpression, ExpressionColumn::kFrequency,
                              ExpressionColumn::kRange, ExpressionColumn::kLength}) {
      for (const bool ascending : {true, false}) {
        std::vector<std::int32_t> expected(list.size());
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<std::int32_t>(i);
        // Expressions compare by code units here, not by group number.
        const auto value = [&](std::int32_t i) {
          const Expression& e = list.expressions[static_cast<std::size_t>(i)];
          return column == ExpressionColumn::kFrequency ? e.frequency
                 : column == ExpressionColumn::kRange   ? e.range
                                                        : e.length;
        };
        std::stable_sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) {
          if (column == ExpressionColumn::kExpression) {
            const auto ta = list.Text(static_cast<std::size_t>(a));
            const auto tb = list.Text(static_cast<std::size_t>(b));
            return ascending ? ta < tb : tb < ta;
          }
          return ascending ? value(a) < value(b) : value(b) < value(a);
        });
        ASSERT_EQ(SortedExpressions(list, column, ascending), expected)
            << "column " << static_cast<int>(column) << (ascending ? " up" : " down");
      }
    }
  }
}

TEST_F(ExpressionFilterTest, FindExpressionsGivesTheIndicesOfTheTextsThatAreListedInTheirOrder) {
  const std::u16string dog = u"dog ";
  const std::u16string longest = u"sat on the mat and the cat ran to the ";
  const std::vector<std::u16string> texts = {longest, u"not listed", dog, longest, u"dog"};
  const std::vector<std::int32_t> expected = {static_cast<std::int32_t>(IndexOf(longest)),
                                              static_cast<std::int32_t>(IndexOf(dog))};
  EXPECT_EQ(FindExpressions(m_list, texts), expected);
  EXPECT_TRUE(FindExpressions(m_list, std::vector<std::u16string>{}).empty());
  EXPECT_TRUE(FindExpressions(ExpressionList{}, texts).empty());
}

TEST(ExpressionOrderTest, PassingExpressionsKeepsTheGivenOrder) {
  const std::vector<std::int32_t> order = {3, 0, 2, 1};
  const std::vector<std::uint8_t> passing = {1, 0, 1, 1};
  EXPECT_EQ(PassingExpressions(order, passing), (std::vector<std::int32_t>{3, 0, 2}));
}

// --- Export formats ---------------------------------------------------------------------------

// The one writer of a measure's value, shared by the export and the table's tooltips: the
// shortest decimal that reads back exactly, with no sign on a zero.
TEST(ExpressionExportTest, ExactNumbersReadBackAndZeroHasNoSign) {
  const std::pair<double, const char*> cases[] = {
      {-0.0, "0"}, {0.0, "0"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {1e21, "1e+21"},
      {1.0 / 3.0, "0.3333333333333333"}, {3.169925001442312, "3.169925001442312"},
  };
  for (const auto& [value, text] : cases) {
    std::string out = "x";
    AppendExactNumber(out, value);
    EXPECT_EQ(out, std::string("x") + text) << value;
  }
}

TEST(ExpressionExportTest, EachFormatWithEscaping) {
  ExpressionList list;
  list.text = u"a\tb\"c,\nd\U0001F600";
  list.expressions = {{0, 3, 5, 2, 1, 1}, {3, 5, 2, 1, 2, 6}};
  list.occurrenceBegin = {0, 0, 0};
  const std::vector<std::int32_t> both = {0, 1};
  EXPECT_EQ(ExportExpressions(RowFormat::kTsv, list, both),
            "a\\tb\t5\t2\t3\n\"c,\\nd\t2\t1\t5\n");
  EXPECT_EQ(ExportExpressions(RowFormat::kCsv, list, both),
            "expression,frequency,range,length\r\n"
            "a\tb,5,2,3\r\n"
            "\"\"\"c,\nd\",2,1,5\r\n");
  EXPECT_EQ(ExportExpressions(RowFormat::kJson, list, both),
            "[\n{\"expression\":\"a\\tb\",\"frequency\":5,\"range\":2,\"length\":3},\n"
            "{\"expression\":\"\\\"c,\\nd\",\"frequency\":2,\"range\":1,\"length\":5}\n]\n");
  const std::vector<std::int32_t> none;
  EXPECT_EQ(ExportExpressions(RowFormat::kTsv, list, none), "");
  EXPECT_EQ(ExportExpressions(RowFormat::kCsv, list, none), "expression,frequency,range,length\r\n");
  EXPECT_EQ(ExportExpressions(RowFormat::kJson, list, none), "[]\n");
}

}  // namespace
}  // namespace morivane
