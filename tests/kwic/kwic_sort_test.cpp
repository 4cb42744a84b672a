/*
 * Tests the sorting of concordance rows at three levels: the comparison functions, SortRows for a
 * given order, and SortRowsByColumn, which turns a header click plus the stored column states into
 * an order. RowSet builds rows from literal specs and hands out the pointer vector that the sort
 * permutes, and Read projects that vector onto one field so a whole list can be compared with an
 * expected one. Click sequences and state transitions are tables fed to parameterized tests, while
 * larger generated lists are checked pair by pair through RowBefore. The global operator new is
 * replaced for the whole test binary, so allocation counts only mean something as a difference
 * taken around one call.
 */
#include "model/kwic_sort.h"

#include "model/kwic_sort_internal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <vector>

// Counts heap allocations so a test can prove that sorting allocates nothing per comparison.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Replacement has to sit at global scope to take effect for the containers and strings used below.
// malloc(0) may return null, which would be mistaken for exhaustion here, so a zero-size request
// asks for one byte.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that the replaced operator new hands out malloc'ed memory.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The sized form must be replaced as well, since a compiler may call it instead of the plain one,
// and memory from malloc has to end in free either way.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace morivane {
namespace {

// Forwards to the internal predicate. The large-list tests trust it to judge sorted output, so
// RowBeforeMatchesTheOrderTable checks its direction separately against hand-written answers.
bool RowBefore(const KwicRow& a, const KwicRow& b, KwicOrder order) {
  return KwicSortInternal::RowBefore(a, b, order);
}

struct RowSpec {
  std::int32_t id;
  std::u16string left;
  std::u16string phrase;
};

// Owns the rows and the texts they view; rows() is the pointer vector a list would hold.
class RowSet {
 public:
  // Rows refer to the strings inside m_specs, not to the caller's, so the specs are moved in first
  // and must not change afterwards.
  explicit RowSet(std::vector<RowSpec> specs) : m_specs(std::move(specs)) {
    m_storage.reserve(m_specs.size());
    for (const RowSpec& s : m_specs) {
      KwicRow row;
      row.id = s.id;
      row.left = s.left;
      row.phrase = s.phrase;
      row.right = u"right context";
      m_storage.push_back(row);
    }
    // Addresses are taken only once m_storage is complete; a later push_back could reallocate and
    // leave these pointers dangling.
    for (KwicRow& row : m_storage) m_pointers.push_back(&row);
  }
  std::vector<KwicRow*>& rows() { return m_pointers; }
  // A copy would carry pointers into the source object's m_storage. Declaring these deleted also
  // suppresses the implicit moves.
  RowSet(const RowSet&) = delete;
  RowSet& operator=(const RowSet&) = delete;

 private:
  std::vector<RowSpec> m_specs;
  std::vector<KwicRow> m_storage;
  std::vector<KwicRow*> m_pointers;
};

enum class Field { kId, kLeft, kPhrase };

// Returns the chosen field in list order, always as strings, so one expected type serves each
// field.
std::vector<std::u16string> Read(const std::vector<KwicRow*>& rows, Field field) {
  std::vector<std::u16string> out;
  for (const KwicRow* row : rows) {
    switch (field) {
      // The id becomes a single character, '0' + id, so it reads as a digit only for 0 to 9; the
      // tests that read ids stay within 1 to 3.
      case Field::kId: out.push_back(std::u16string(1, static_cast<char16_t>(u'0' + row->id))); break;
      case Field::kLeft: out.emplace_back(row->left); break;
      case Field::kPhrase: out.emplace_back(row->phrase); break;
    }
  }
  return out;
}

// A sequence of header clicks starting from the initial states, and what the list shows after
// each click, read through one field.
struct ClickCase {
  const char* name;
  std::vector<RowSpec> rows;
  Field field;
  std::vector<int> clicks;
  std::vector<std::vector<std::u16string>> shownAfterClick;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class HeaderClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(HeaderClicks, ShowTheOrderOfEachClick) {
  const ClickCase& c = GetParam();
  RowSet set(c.rows);
  // One state is carried through all clicks of a case, so each expected list depends on the clicks
  // before it.
  KwicSortState state = kKwicSortStateInitial;
  // Guards the indexing below: a case with fewer expected lists than clicks would otherwise read
  // past the end.
  ASSERT_EQ(c.clicks.size(), c.shownAfterClick.size());
  for (std::size_t i = 0; i < c.clicks.size(); ++i) {
    SortRowsByColumn(set.rows(), state, c.clicks[i]);
    EXPECT_EQ(Read(set.rows(), c.field), c.shownAfterClick[i]) << "after click " << i + 1;
  }
}

// Reversed, the texts are "bb", "ac" and "ca", so ascending order is ca, bb, ac. Comparing
// forwards would give ac, bb, ca instead, and id order is bb, ca, ac, so the three orders cannot
// be confused.
const std::vector<RowSpec> kLeftsAcBbCa = {{1, u"bb", u"x"}, {2, u"ca", u"x"}, {3, u"ac", u"x"}};

// In the phrase cases the second click sorts by length, longest first, and breaks ties downwards:
// abc (3), ab (2), then c before b. The out-of-range case shows 7, -1 and 3 advancing the same
// state as column 2, with the click on column 0 in between leaving that state alone.
INSTANTIATE_TEST_SUITE_P(
    KwicSort, HeaderClicks,
    ::testing::Values(
        ClickCase{"IdAlreadyAscendingStillSortsThenToggles",
                  {{1, u"", u"a"}, {2, u"", u"b"}, {3, u"", u"c"}},
                  Field::kId,
                  {0, 0, 0},
                  {{u"1", u"2", u"3"}, {u"3", u"2", u"1"}, {u"1", u"2", u"3"}}},
        ClickCase{"IdShuffledFirstClickAscending",
                  {{2, u"", u"a"}, {3, u"", u"b"}, {1, u"", u"c"}},
                  Field::kId,
                  {0, 0},
                  {{u"1", u"2", u"3"}, {u"3", u"2", u"1"}}},
        ClickCase{"LeftComparesReversedContexts",
                  kLeftsAcBbCa,
                  Field::kLeft,
                  {1, 1, 1},
                  {{u"ca", u"bb", u"ac"}, {u"ac", u"bb", u"ca"}, {u"ca", u"bb", u"ac"}}},
        ClickCase{"EmptyLeftFirstAscendingLastDescending",
                  {{1, u"b", u"x"}, {2, u"ab", u"x"}, {3, u"", u"x"}, {4, u"a", u"x"}},
                  Field::kLeft,
                  {1, 1},
                  {{u"", u"a", u"b", u"ab"}, {u"ab", u"b", u"a", u""}}},
        ClickCase{"LeftStateSurvivesClickOnId",
                  kLeftsAcBbCa,
                  Field::kLeft,
                  {1, 0, 1},
                  {{u"ca", u"bb", u"ac"}, {u"bb", u"ca", u"ac"}, {u"ac", u"bb", u"ca"}}},
        ClickCase{"PhraseAscendingThenLongestFirst",
                  {{1, u"", u"b"}, {2, u"", u"abc"}, {3, u"", u"c"}, {4, u"", u"ab"}},
                  Field::kPhrase,
                  {2, 2, 2},
                  {{u"ab", u"abc", u"b", u"c"},
                   {u"abc", u"ab", u"c", u"b"},
                   {u"ab", u"abc", u"b", u"c"}}},
        ClickCase{"OutOfRangeColumnsShareColumnTwo",
                  {{1, u"", u"b"}, {2, u"", u"abc"}, {3, u"", u"c"}, {4, u"", u"ab"}},
                  Field::kPhrase,
                  {7, -1, 2, 0, 3},
                  {{u"ab", u"abc", u"b", u"c"},
                   {u"abc", u"ab", u"c", u"b"},
                   {u"ab", u"abc", u"b", u"c"},
                   {u"b", u"abc", u"c", u"ab"},
                   {u"abc", u"ab", u"c", u"b"}}},
        // U+FF21 is above the surrogates in code-unit order though below U+10000 in code
        // points; a signed comparison would put the surrogates first, too, but also below 'z'.
        ClickCase{"PhrasesCompareByUnsignedCodeUnits",
                  {{1, u"", u"\uFF21"}, {2, u"", u"\U00010000"}, {3, u"", u"z"}},
                  Field::kPhrase,
                  {2},
                  {{u"z", u"\U00010000", u"\uFF21"}}},
        ClickCase{"ReversedLeftComparesUnsignedLastUnits",
                  {{1, u"a\uFF21", u"x"}, {2, u"b\U00010000", u"x"}, {3, u"cz", u"x"}},
                  Field::kLeft,
                  {1},
                  {{u"cz", u"b\U00010000", u"a\uFF21"}}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// What one click does to one column's state, whatever the state holds.
struct StateCase {
  int before;
  bool sortsAscending;
  bool sortsDescending;
  int after;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << "state " << c.before; }

class SortState : public ::testing::TestWithParam<StateCase> {};

TEST_P(SortState, AdvancesAndSortsOnlyInStatesZeroAndOne) {
  const StateCase& c = GetParam();
  // Ids start as 2, 3, 1, which is neither ascending nor descending, so an untouched list can be
  // told from a sorted one.
  RowSet set({{2, u"", u"b"}, {3, u"", u"c"}, {1, u"", u"a"}});
  // The neighbours hold 5 and -7, values no single step from c.before would be expected to leave
  // there, so a write to the wrong column shows up.
  KwicSortState state = {c.before, 5, -7};
  SortRowsByColumn(set.rows(), state, 0);
  EXPECT_EQ(state, (KwicSortState{c.after, 5, -7})) << "only the clicked column's state moves";
  const auto ids = Read(set.rows(), Field::kId);
  if (c.sortsAscending) {
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"1", u"2", u"3"}));
  } else if (c.sortsDescending) {
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"3", u"2", u"1"}));
  } else {
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"2", u"3", u"1"})) << "must not sort";
  }
}

// States -1 and 1 lead to 0 with an ascending sort, and 0 leads to 1 with a descending one. Others
// do not sort: above 1 they return to 0, below -1 they move up by one. INT_MAX is listed because
// adding one to it before the range check would overflow.
INSTANTIATE_TEST_SUITE_P(KwicSort, SortState,
                         ::testing::Values(StateCase{-1, true, false, 0},
                                           StateCase{1, true, false, 0},
                                           StateCase{0, false, true, 1},
                                           StateCase{2, false, false, 0},
                                           StateCase{7, false, false, 0},
                                           StateCase{-3, false, false, -2},
                                           StateCase{INT_MAX, false, false, 0},
                                           StateCase{INT_MIN, false, false, INT_MIN + 1}));

TEST(KwicSort, EmptyListAdvancesStateOnly) {
  RowSet none({});
  KwicSortState state = kKwicSortStateInitial;
  SortRowsByColumn(none.rows(), state, 0);
  EXPECT_TRUE(none.rows().empty());
  EXPECT_EQ(state, (KwicSortState{0, -1, -1}));

  RowSet later({{1, u"", u"a"}, {3, u"", u"c"}, {2, u"", u"b"}});
  // Column 0 already moved from -1 to 0 on the empty list, so this first click on real rows sorts
  // descending.
  SortRowsByColumn(later.rows(), state, 0);
  EXPECT_EQ(Read(later.rows(), Field::kId), (std::vector<std::u16string>{u"3", u"2", u"1"}));
}

TEST(KwicSort, ResetToLongestFirstThenAscending) {
  RowSet set({{1, u"", u"b"}, {2, u"", u"abc"}, {3, u"", u"c"}, {4, u"", u"ab"}});
  KwicSortState state = {-1, -1, 0};  // the window's reset after the duplicates box changes
  SortRowsByColumn(set.rows(), state, 2);
  EXPECT_EQ(Read(set.rows(), Field::kPhrase),
            (std::vector<std::u16string>{u"abc", u"ab", u"c", u"b"}));
  EXPECT_EQ(state, (KwicSortState{-1, -1, 1}));
  SortRowsByColumn(set.rows(), state, 2);
  EXPECT_EQ(Read(set.rows(), Field::kPhrase),
            (std::vector<std::u16string>{u"ab", u"abc", u"b", u"c"}));
}

TEST(KwicSort, SortingReordersPointersAndLeavesRowsAlone) {
  RowSet set({{1, u"zz", u"b"}, {2, u"yy", u"a"}});
  KwicRow* first = set.rows()[0];
  KwicRow* second = set.rows()[1];
  KwicSortState state = kKwicSortStateInitial;
  SortRowsByColumn(set.rows(), state, 1);
  // Last letters decide: "yy" comes before "zz", so the two pointers swap while the row objects
  // keep their contents.
  EXPECT_EQ(set.rows(), (std::vector<KwicRow*>{second, first}));
  EXPECT_EQ(first->left, u"zz");
  EXPECT_EQ(second->left, u"yy");
}

TEST(KwicSort, CompareReversedTable) {
  struct Case {
    std::u16string a, b;
    int sign;
  };
  // When one text is a suffix of the other, the shorter comes first: "ab" reversed is "ba", which
  // follows "b". In the last case 0xFFFF against 0x0001 decides at the final unit; signed units or
  // a forward comparison would flip the sign.
  const Case cases[] = {
      {u"", u"", 0},       {u"", u"a", -1},       {u"a", u"", 1},     {u"ab", u"b", 1},
      {u"b", u"ab", -1},   {u"ac", u"ca", 1},     {u"ca", u"ac", -1}, {u"abc", u"abc", 0},
      {u"x\uFFFF", u"y\u0001", 1},
  };
  for (const Case& c : cases) {
    const int got = CompareReversed(c.a, c.b);
    // Only the sign is compared, so any positive or negative magnitude is accepted.
    EXPECT_EQ((got > 0) - (got < 0), c.sign)
        << std::string(c.a.begin(), c.a.end()) << " vs " << std::string(c.b.begin(), c.b.end());
  }
}

// Left contexts and phrases longer than the small-string buffer: a comparison that built
// reversed copies would allocate on every call. A sort may allocate once for itself.
TEST(KwicSort, EveryOrderSortsWithoutAllocatingPerComparison) {
  std::vector<RowSpec> specs;
  unsigned seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    std::u16string left(40, u'a');
    std::u16string phrase(30, u'p');
    seed = seed * 1103515245u + 12345u;
    // The varied letter falls in the last five positions (35 to 39), so reversed comparisons of
    // these otherwise identical texts are settled there or run the full length.
    left[left.size() - 1 - (seed >> 16) % 5] = static_cast<char16_t>(u'a' + (seed >> 8) % 26);
    phrase[(seed >> 20) % 30] = static_cast<char16_t>(u'a' + (seed >> 4) % 26);
    phrase.resize(20 + (seed >> 12) % 10);
    specs.push_back({static_cast<std::int32_t>((seed >> 3) % 100000), left, phrase});
  }
  RowSet set(specs);
  for (KwicOrder order :
       {KwicOrder::kIdAscending, KwicOrder::kIdDescending, KwicOrder::kLeftReversedAscending,
        KwicOrder::kLeftReversedDescending, KwicOrder::kPhraseAscending,
        KwicOrder::kLongestPhraseFirst}) {
    const long before = g_allocations.load();
    SortRows(set.rows(), order);
    // The difference is evaluated before GoogleTest builds any message, so only allocations made
    // during SortRows count.
    EXPECT_LE(g_allocations.load() - before, 1) << "order " << static_cast<int>(order);
    for (std::size_t i = 1; i < set.rows().size(); ++i) {
      // Asking whether the later row belongs before the earlier one lets equal neighbours pass in
      // either order.
      ASSERT_FALSE(RowBefore(*set.rows()[i], *set.rows()[i - 1], order))
          << "order " << static_cast<int>(order) << " at " << i;
    }
  }
}

// Short strings over units at the edges of the range, and ids over the whole int32 range: every
// order must leave a permutation of the rows with no neighbouring pair out of order.
TEST(KwicSort, EveryOrderSortsEdgeUnitsAndIds) {
  // The last three units turn negative if read as signed 16-bit values, and the extreme ids below
  // would overflow a comparison done by subtraction.
  const char16_t units[] = {u'\u0001', u'a', u'b', char16_t{0xD800}, char16_t{0xDC00}, u'\uFFFF'};
  const std::int32_t ids[] = {INT_MIN, -1, 0, 1, 7, INT_MAX};
  std::vector<RowSpec> specs;
  unsigned seed = 99;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (int i = 0; i < 3000; ++i) {
    std::u16string left, phrase;
    for (unsigned n = next() % 11; n > 0; --n) left.push_back(units[next() % 6]);
    for (unsigned n = next() % 11; n > 0; --n) phrase.push_back(units[next() % 6]);
    specs.push_back({ids[next() % 6], left, phrase});
  }
  RowSet set(specs);
  std::vector<KwicRow*> original = set.rows();
  // Neighbour checks alone would miss a pointer that was lost while another was duplicated.
  // Sorting both vectors by address and comparing them proves the same rows are still present.
  std::sort(original.begin(), original.end());
  for (KwicOrder order :
       {KwicOrder::kIdAscending, KwicOrder::kIdDescending, KwicOrder::kLeftReversedAscending,
        KwicOrder::kLeftReversedDescending, KwicOrder::kPhraseAscending,
        KwicOrder::kLongestPhraseFirst}) {
    SortRows(set.rows(), order);
    for (std::size_t i = 1; i < set.rows().size(); ++i) {
      ASSERT_FALSE(RowBefore(*set.rows()[i], *set.rows()[i - 1], order))
          << "order " << static_cast<int>(order) << " at " << i;
    }
    std::vector<KwicRow*> after = set.rows();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, original) << "order " << static_cast<int>(order);
  }
}

TEST(KwicSort, RowBeforeMatchesTheOrderTable) {
  KwicRow a, b;
  a.id = -2;
  b.id = 5;
  a.left = u"xa";  // reversed: "ax"
  b.left = u"b";   // reversed: "b"
  a.phrase = u"zz";
  b.phrase = u"abc";
  EXPECT_TRUE(RowBefore(a, b, KwicOrder::kIdAscending));
  EXPECT_TRUE(RowBefore(b, a, KwicOrder::kIdDescending));
  EXPECT_TRUE(RowBefore(a, b, KwicOrder::kLeftReversedAscending));
  EXPECT_TRUE(RowBefore(b, a, KwicOrder::kLeftReversedDescending));
  EXPECT_TRUE(RowBefore(b, a, KwicOrder::kPhraseAscending));
  // Length outranks text here: "abc" has three units against two in "zz".
  EXPECT_TRUE(RowBefore(b, a, KwicOrder::kLongestPhraseFirst));
  for (KwicOrder order :
       {KwicOrder::kIdAscending, KwicOrder::kLeftReversedAscending, KwicOrder::kPhraseAscending,
        KwicOrder::kLongestPhraseFirst}) {
    // std::sort and similar algorithms require an irreflexive predicate; one that returned true
    // for equal rows would make their behaviour undefined.
    EXPECT_FALSE(RowBefore(a, a, order)) << "strict: a row never comes before itself";
  }
}

}  // namespace
}  // namespace morivane
