// The Qt result list on a real display: the model's contract, pixels of drawn rows, the width
// cache, header clicks and the clipboard.
#include "view/kwic_list_ctrl.h"
#include "phrase_engine.h"
#include "qt_warnings_as_failures.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace morivane {
namespace {

// A row views its texts: these live as long as the test program, so no row outlives them.
std::u16string_view Keep(std::u16string text) {
  static std::deque<std::u16string> texts;
  return texts.emplace_back(std::move(text));
}

KwicRow Row(std::int32_t id, std::u16string left, std::u16string phrase, std::u16string right,
            std::u16string phrase2 = {}, std::u16string right2 = {}) {
  KwicRow row;
  row.id = id;
  row.left = Keep(std::move(left));
  row.phrase = Keep(std::move(phrase));
  row.right = Keep(std::move(right));
  row.phrase2 = Keep(std::move(phrase2));
  row.right2 = Keep(std::move(right2));
  return row;
}

QFont ListFont(int pixelSize) {
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(pixelSize);
  return font;
}

using PixelTest = std::function<bool(QRgb)>;

class KwicListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_list.setFont(ListFont(18));
    m_list.SetupColumns();
    m_list.resize(1200, 360);
  }

  // Hands rows to the list as the window does, and shows it.
  void Show(std::vector<KwicRow> rows) {
    m_storage = std::move(rows);
    m_pointers.clear();
    for (KwicRow& row : m_storage) m_pointers.push_back(&row);
    m_list.SetRows(m_pointers);
    m_list.SetItemCount(static_cast<int>(m_pointers.size()));
    m_list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
  }

  QImage Render() {
    return m_list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  int Left(int column) const { return m_list.columnViewportPosition(column); }
  int Right(int column) const { return Left(column) + m_list.columnWidth(column) - 1; }
  int Top(int item) const { return m_list.rowViewportPosition(item); }
  int Bottom(int item) const { return Top(item) + m_list.rowHeight(item) - 1; }

  // Text pixels: close to the window text colour (antialiased edges are left out).
  bool IsText(QRgb p) const {
    const QColor text = m_list.palette().color(QPalette::WindowText);
    return std::abs(qRed(p) - text.red()) < 100 && std::abs(qGreen(p) - text.green()) < 100 &&
           std::abs(qBlue(p) - text.blue()) < 100;
  }
  static bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 110 && qBlue(p) < 110; }

  // x positions in [x0, x1] with a matching pixel somewhere in rows y0..y1.
  static std::vector<int> Columns(const QImage& image, int x0, int x1, int y0, int y1,
                                  const PixelTest& test) {
    std::vector<int> xs;
    for (int x = std::max(0, x0); x <= std::min(x1, image.width() - 1); ++x) {
      for (int y = std::max(0, y0); y <= std::min(y1, image.height() - 1); ++y) {
        if (test(image.pixel(x, y))) {
          xs.push_back(x);
          break;
        }
      }
    }
    return xs;
  }
  std::vector<int> ColumnsInRow(const QImage& image, int item, int x0, int x1,
                                const PixelTest& test) const {
    return Columns(image, x0, x1, Top(item), Bottom(item), test);
  }
  // The longest vertical run of matching pixels in column x of the item's band.
  int LongestRun(const QImage& image, int item, int x, const PixelTest& test) const {
    int best = 0, run = 0;
    for (int y = Top(item); y <= Bottom(item); ++y) {
      run = test(image.pixel(x, y)) ? run + 1 : 0;
      best = std::max(best, run);
    }
    return best;
  }

  int Cached(std::u16string_view text) const {
    int width = 0;
    for (char16_t unit : text) width += m_list.CachedCharExtent(unit).cx;
    return width;
  }

  PixelTest Text() const {
    return [this](QRgb p) { return IsText(p); };
  }
  static PixelTest Red() { return &IsRed; }

  CKWICListCtrl m_list;
  std::vector<KwicRow> m_storage;
  std::vector<KwicRow*> m_pointers;
};

// ---------------------------------------------------------------------------------------------
// Model

TEST_F(KwicListTest, ModelKeepsItsContractThroughRowsSortsAndCounts) {
  const testing::CQtWarningsAsFailures warningsFail;
  QAbstractItemModelTester tester(m_list.model(),
                                  QAbstractItemModelTester::FailureReportingMode::Warning);
  Show({Row(3, u"c", u"xy", u"r"), Row(1, u"a", u"x", u"r"), Row(2, u"b", u"xyz", u"r")});
  emit m_list.horizontalHeader()->sectionClicked(0);
  emit m_list.horizontalHeader()->sectionClicked(2);
  m_list.selectAll();
  m_list.ResetSortToLongestFirst();
  m_list.SetRows({});
  m_list.SetItemCount(0);
  Show({Row(9, u"", u"ab", u"")});
  m_list.SetupColumns();
}

TEST_F(KwicListTest, ColumnsAndCellTexts) {
  Show({Row(12, u"left", u"ph", u"right"), Row(-3, u"l", u"p", u"r")});
  const QAbstractItemModel& model = *m_list.model();
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.rowCount(), 2);
  const struct {
    QString header;
    Qt::Alignment alignment;
    int width;
  } expected[] = {{"ID", Qt::AlignLeft, 35},
                  {"共起表現前の文字列", Qt::AlignRight, 200},
                  {"共起表現後の文字列", Qt::AlignLeft, 900}};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), expected[c].header);
    const auto alignment = model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)
                               .value<Qt::Alignment>();
    EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, expected[c].alignment) << c;
    EXPECT_EQ(m_list.columnWidth(c), expected[c].width) << c;
  }
  EXPECT_EQ(model.index(0, 0).data().toString(), "12");
  EXPECT_EQ(model.index(1, 0).data().toString(), "-3");
  EXPECT_EQ(model.index(0, 1).data().toString(), "left");
  EXPECT_EQ(model.index(0, 2).data().toString(), "phright");
  EXPECT_EQ(m_list.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(m_list.selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_TRUE(m_list.horizontalHeader()->sectionsClickable());
}

// Every cell and role of a row whose fields hold a lone surrogate (kept: a context window may
// cut a pair apart) and a U+0000 (the field ends there, as the list draws it).
TEST_F(KwicListTest, EveryColumnAnswersItsTextAndTheRowsFields) {
  const std::u16string left(u"a\xD800" u"b", 3);
  const std::u16string phrase(u"p\0hidden", 8);
  const std::u16string right(u"\xDC00r", 2);
  Show({Row(-7, left, phrase, right), Row(8, u"", u"x", u"y", std::u16string(u"\0z", 2), u"w")});
  const QAbstractItemModel& model = *m_list.model();
  const QString lone = QString::fromStdU16String(left);
  const QString p = QStringLiteral("p");
  const QString r = QString::fromStdU16String(right);
  const QVariant none;
  const struct {
    int row;
    int column;
    int role;
    QVariant value;
  } cases[] = {
      {0, 0, Qt::DisplayRole, QStringLiteral("-7")},
      {0, 1, Qt::DisplayRole, lone},
      {0, 2, Qt::DisplayRole, p + r},
      {0, 0, Qt::TextAlignmentRole, QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop)},
      {0, 1, Qt::TextAlignmentRole, QVariant::fromValue(Qt::AlignRight | Qt::AlignTop)},
      {0, 2, Qt::TextAlignmentRole, QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop)},
      {0, 0, kKwicIdRole, -7},
      {0, 2, kKwicIdRole, -7},
      {0, 0, kKwicLeftRole, lone},
      {0, 1, kKwicLeftRole, lone},
      {0, 2, kKwicLeftRole, lone},
      {0, 0, kKwicPhraseRole, p},
      {0, 2, kKwicPhraseRole, p},
      {0, 1, kKwicRightRole, r},
      {0, 2, kKwicRightRole, r},
      {0, 2, kKwicPhrase2Role, none},  // no second phrase
      {0, 2, kKwicRight2Role, QString()},
      {0, 2, Qt::DecorationRole, none},
      {0, 2, Qt::ToolTipRole, none},
      {0, 2, Qt::EditRole, none},
      // A second phrase that starts with U+0000 is there but shows empty.
      {1, 2, Qt::DisplayRole, QStringLiteral("xyw")},
      {1, 2, kKwicPhrase2Role, QString()},
      {1, 2, kKwicRight2Role, QStringLiteral("w")},
  };
  for (const auto& c : cases) {
    const QVariant value = model.index(c.row, c.column).data(c.role);
    EXPECT_EQ(value, c.value) << "row " << c.row << " column " << c.column << " role " << c.role
                              << ": " << value.toString().toStdString();
  }
  EXPECT_FALSE(model.index(2, 0).data().isValid()) << "past the rows";
  EXPECT_FALSE(model.index(0, 3).data().isValid()) << "past the columns";
}

TEST_F(KwicListTest, RowsOfSeveralDocumentsNameTheirFileInTheirTooltip) {
  std::vector<KwicRow> rows = {Row(1, u"", u"a", u""), Row(2, u"", u"b", u""),
                               Row(3, u"", u"c", u"")};
  rows[1].document = 1;
  rows[2].document = 7;  // a document without a name
  Show(std::move(rows));
  const QAbstractItemModel& model = *m_list.model();
  EXPECT_FALSE(model.index(0, 0).data(Qt::ToolTipRole).isValid()) << "one text: no tooltip";
  m_list.Model().SetDocumentNames({QStringLiteral("/t/a.txt"), QStringLiteral("/t/b.txt")});
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(model.index(0, column).data(Qt::ToolTipRole).toString(), "/t/a.txt") << column;
    EXPECT_EQ(model.index(1, column).data(Qt::ToolTipRole).toString(), "/t/b.txt") << column;
    EXPECT_FALSE(model.index(2, column).data(Qt::ToolTipRole).isValid()) << column;
  }
  EXPECT_EQ(model.index(1, 2).data(kKwicDocumentRole).toInt(), 1);
}

TEST_F(KwicListTest, SetRowsShowsTheNewRowsAtOnce) {
  Show({Row(1, u"", u"a", u"")});
  std::vector<KwicRow> more = {Row(5, u"", u"b", u""), Row(6, u"", u"c", u"")};
  std::vector<KwicRow*> morePointers = {&more[0], &more[1]};
  m_list.selectAll();
  m_list.SetRows(morePointers);
  EXPECT_EQ(m_list.model()->rowCount(), 2) << "the count is the rows' own";
  EXPECT_EQ(m_list.model()->index(1, 0).data().toString(), "6");
  EXPECT_FALSE(m_list.selectionModel()->hasSelection());
  m_list.SetRows(m_pointers);  // back to rows that outlive the local ones
  EXPECT_EQ(m_list.ItemCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// Header clicks

void ClickHeader(CKWICListCtrl& list, int column) {
  QHeaderView* header = list.horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
}

TEST_F(KwicListTest, HeaderClicksSortAndIdColumnFollows) {
  Show({Row(2, u"bb", u"ab", u""), Row(3, u"ca", u"b", u""), Row(1, u"ac", u"abc", u"")});
  auto ids = [this] {
    QStringList out;
    for (int i = 0; i < m_list.model()->rowCount(); ++i)
      out << m_list.model()->index(i, 0).data().toString();
    return out.join(',');
  };
  ClickHeader(m_list, 0);
  EXPECT_EQ(ids(), "1,2,3");
  ClickHeader(m_list, 0);
  EXPECT_EQ(ids(), "3,2,1");
  ClickHeader(m_list, 1);  // reversed left: ca, bb, ac
  EXPECT_EQ(ids(), "3,2,1");
  ClickHeader(m_list, 1);
  EXPECT_EQ(ids(), "1,2,3");
  ClickHeader(m_list, 2);  // ab, abc, b
  EXPECT_EQ(ids(), "2,1,3");
  ClickHeader(m_list, 2);  // abc, ab, b
  EXPECT_EQ(ids(), "1,2,3");
  EXPECT_EQ(m_list.SortState(), (KwicSortState{1, 1, 1}));  // two sorts each: back to state 1
}

TEST_F(KwicListTest, TheAppliedOrderIsTheLastSortOfTheRowsHeldAndComesBackWithItsStates) {
  Show({Row(2, u"bb", u"ab", u""), Row(3, u"ca", u"b", u""), Row(1, u"ac", u"abc", u"")});
  CKWICListModel& model = m_list.Model();
  EXPECT_EQ(model.AppliedOrder(), std::nullopt);  // as handed over
  ClickHeader(m_list, 2);
  ClickHeader(m_list, 0);
  ClickHeader(m_list, 0);
  EXPECT_EQ(model.AppliedOrder(), KwicOrder::kIdDescending);
  const KwicSortState states = m_list.SortState();
  EXPECT_EQ(states, (KwicSortState{1, -1, 0}));
  // A column state the next click would not sort by leaves the order as it was.
  KwicSortState unsorting = states;
  unsorting[1] = 7;
  model.RestoreSort(std::nullopt, unsorting);
  model.SortByColumn(1);
  EXPECT_EQ(model.AppliedOrder(), KwicOrder::kIdDescending);

  // New rows are in the order they came in, whatever the states say.
  m_list.SetRows(m_pointers);
  EXPECT_EQ(model.AppliedOrder(), std::nullopt);
  model.RestoreSort(KwicOrder::kIdDescending, states);
  EXPECT_EQ(model.AppliedOrder(), KwicOrder::kIdDescending);
  EXPECT_EQ(m_list.SortState(), states);
  std::vector<int> ids;
  for (const KwicRow* row : m_list.DisplayRows()) ids.push_back(row->id);
  EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
  // The next click goes on from the restored states as it would have from the saved ones.
  ClickHeader(m_list, 0);
  EXPECT_EQ(model.AppliedOrder(), KwicOrder::kIdAscending);
}

TEST_F(KwicListTest, SortingKeepsTheSelectedPositions) {
  Show({Row(1, u"", u"c", u""), Row(2, u"", u"a", u""), Row(3, u"", u"b", u"")});
  QItemSelectionModel* selection = m_list.selectionModel();
  selection->select(m_list.model()->index(1, 0),
                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  const KwicRow* before = m_list.DisplayRows()[1];
  ClickHeader(m_list, 2);  // a, b, c
  EXPECT_NE(m_list.DisplayRows()[1], before);
  EXPECT_EQ(m_list.DisplayRows()[1]->phrase, u"b");
  EXPECT_TRUE(selection->isRowSelected(1));
  EXPECT_FALSE(selection->isRowSelected(0));
  EXPECT_FALSE(selection->isRowSelected(2));
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(KwicListTest, RowBackgroundsAlternateAndShowTheSelection) {
  Show({Row(1, u"l", u"p", u"r"), Row(2, u"l", u"p", u"r"), Row(3, u"l", u"p", u"r"),
        Row(4, u"l", u"p", u"r")});
  const QRgb white = qRgb(255, 255, 255), odd = qRgb(246, 248, 255), selected = qRgb(195, 220, 252);
  // Blank spots of every column: after the short id, the left part of the right-aligned left
  // context, the right end of column 2.
  const int xs[] = {Right(0) - 2, Left(1) + 5, Right(2) - 20};
  auto expectRow = [&](const QImage& image, int item, QRgb colour) {
    for (int x : xs) {
      for (int y : {Top(item), Bottom(item)}) {
        EXPECT_EQ(image.pixel(x, y), colour) << "item " << item << " x " << x << " y " << y;
      }
    }
  };
  QImage image = Render();
  expectRow(image, 0, white);
  expectRow(image, 1, odd);
  expectRow(image, 2, white);
  expectRow(image, 3, odd);

  m_list.selectionModel()->select(m_list.model()->index(1, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  image = Render();
  expectRow(image, 0, white);
  expectRow(image, 1, selected);
  expectRow(image, 2, white);
  // Selection shows only in the background: the phrase stays red, the contexts text-coloured.
  EXPECT_FALSE(ColumnsInRow(image, 1, Left(2), Right(2), Red()).empty());
  EXPECT_FALSE(ColumnsInRow(image, 1, Left(2), Right(2), Text()).empty());
  EXPECT_FALSE(ColumnsInRow(image, 1, Left(1), Right(1), Text()).empty());

  // The current row of a focused list gets no focus rectangle: its edges stay background.
  m_list.setFocus();
  m_list.selectionModel()->setCurrentIndex(m_list.model()->index(2, 0),
                                           QItemSelectionModel::NoUpdate);
  image = Render();
  for (int x = 0; x <= Right(2) && x < image.width(); ++x) {
    ASSERT_EQ(image.pixel(x, Top(2)), white) << x;
    ASSERT_EQ(image.pixel(x, Bottom(2)), white) << x;
  }
}

TEST_F(KwicListTest, PhraseAtColumnTwoThenRightContextAtItsCachedWidth) {
  Show({Row(1, u"abcH", u"HHH", u"HxyH")});
  const QImage image = Render();
  const int c2 = Left(2);
  const int advance = Cached(u"HHH");
  ASSERT_GT(advance, 0);
  EXPECT_EQ(advance, 3 * QFontMetrics(m_list.font()).horizontalAdvance(QChar(u'H')));

  // Where ink of an H begins and ends relative to its pen position; one pixel more for the
  // antialiased edge that the colour tests leave out.
  const QFontMetrics metrics(m_list.font());
  const int inkStart = metrics.leftBearing(QChar(u'H')) + 1;
  const int inkEndGap = metrics.rightBearing(QChar(u'H')) + 1;

  const std::vector<int> red = ColumnsInRow(image, 0, 0, image.width() - 1, Red());
  ASSERT_FALSE(red.empty());
  EXPECT_GE(red.front(), c2);
  EXPECT_LE(red.front(), c2 + inkStart) << "the phrase starts at column 2's left edge, no margin";
  EXPECT_LT(red.back(), c2 + advance);

  const std::vector<int> text = ColumnsInRow(image, 0, c2, Right(2), Text());
  ASSERT_FALSE(text.empty());
  EXPECT_GE(text.front(), c2 + advance);
  EXPECT_LE(text.front(), c2 + advance + inkStart)
      << "the right context starts where the phrase's cached width ends";

  // The left context ends at column 1's right edge.
  const std::vector<int> left = ColumnsInRow(image, 0, Left(1), Right(1), Text());
  ASSERT_FALSE(left.empty());
  EXPECT_LE(left.back(), Right(1));
  EXPECT_GE(left.back(), Right(1) - inkEndGap);
}

TEST_F(KwicListTest, SecondPhraseDrawsFourSegments) {
  Show({Row(1, u"", u"HH", u"nn", u"HH", u"nn")});
  const QImage image = Render();
  const int c2 = Left(2);
  const int phrase = Cached(u"HH");
  const int right = Cached(u"nn");
  ASSERT_GT(phrase, 0);
  ASSERT_GT(right, 0) << "with a second phrase the right context is measured too";
  const int secondStart = c2 + phrase + right;
  const int secondEnd = secondStart + phrase;

  const std::vector<int> red = ColumnsInRow(image, 0, c2, Right(2), Red());
  const std::vector<int> text = ColumnsInRow(image, 0, c2, Right(2), Text());
  bool redFirst = false, redSecond = false, textFirst = false, textSecond = false;
  for (int x : red) {
    const bool inFirst = x >= c2 && x < c2 + phrase;
    const bool inSecond = x >= secondStart && x < secondEnd;
    EXPECT_TRUE(inFirst || inSecond) << "red at " << x;
    redFirst |= inFirst;
    redSecond |= inSecond;
  }
  for (int x : text) {
    const bool inFirst = x >= c2 + phrase && x < secondStart;
    const bool inSecond = x >= secondEnd;
    EXPECT_TRUE(inFirst || inSecond) << "text at " << x;
    textFirst |= inFirst;
    textSecond |= inSecond;
  }
  EXPECT_TRUE(redFirst && redSecond && textFirst && textSecond);
}

TEST_F(KwicListTest, WideLeftContextKeepsItsStartAndEndsInAnEllipsis) {
  Show({Row(1, std::u16string(60, u'H'), u"p", u"r")});
  const QImage image = Render();
  const int capHeight = QFontMetrics(m_list.font()).capHeight();
  // Stems of H are tall runs of text pixels; the dots of an ellipsis are short.
  auto tallestRun = [&](int x0, int x1) {
    int best = 0;
    for (int x = x0; x <= x1; ++x) best = std::max(best, LongestRun(image, 0, x, Text()));
    return best;
  };
  EXPECT_GE(tallestRun(Left(1), Left(1) + 20), capHeight * 3 / 4) << "starts with H stems";
  EXPECT_LT(tallestRun(Right(1) - 8, Right(1)), capHeight / 2) << "ends with the ellipsis";
  EXPECT_FALSE(ColumnsInRow(image, 0, Right(1) - 12, Right(1), Text()).empty());
  EXPECT_TRUE(ColumnsInRow(image, 0, Left(2), Right(2), Text()).empty() ||
              ColumnsInRow(image, 0, Left(2), Left(2) + 2, Text()).empty())
      << "nothing of the left context crosses into column 2";
}

TEST_F(KwicListTest, WideIdIsCutByColumnOneWithoutEllipsis) {
  Show({Row(1111111111, u"", u"p", u"r")});  // tall stems up to the border
  const QImage image = Render();
  const int capHeight = QFontMetrics(m_list.font()).capHeight();
  EXPECT_TRUE(ColumnsInRow(image, 0, Left(1), Left(1) + 60, Text()).empty())
      << "column 1's own fill covers the id's overflow";
  int tallest = 0;
  for (int x = Right(0) - 8; x <= Right(0); ++x)
    tallest = std::max(tallest, LongestRun(image, 0, x, Text()));
  EXPECT_GE(tallest, capHeight / 2) << "digits run up to the border, no ellipsis";
}

TEST_F(KwicListTest, NoRowsDrawNothing) {
  Show({});
  const QImage image = Render();
  const QRgb base = m_list.viewport()->palette().color(QPalette::Base).rgb();
  for (int x = 0; x < image.width(); x += 7)
    for (int y = 0; y < image.height(); y += 5) ASSERT_EQ(image.pixel(x, y), base);
}

// ---------------------------------------------------------------------------------------------
// Width cache

TEST_F(KwicListTest, CacheMeasuresEachUnitOnceInTheFontOfItsFirstDrawing) {
  EXPECT_EQ(m_list.CachedCharExtent(u'Q').cx, 0);
  Show({Row(1, u"Z", u"QQ", u"kk")});
  Render();
  const QFontMetrics small(m_list.font());
  const int q = m_list.CachedCharExtent(u'Q').cx;
  EXPECT_EQ(q, small.horizontalAdvance(QChar(u'Q')));
  EXPECT_EQ(m_list.CachedCharExtent(u'Q').cy, small.height());
  EXPECT_EQ(m_list.CachedCharExtent(u'Z').cx, 0) << "left contexts are not measured";
  EXPECT_EQ(m_list.CachedCharExtent(u'k').cx, 0) << "nor the right context without phrase2";

  // A font change does not refresh the cache: Q keeps its first width, a new unit gets the new
  // font's, and the right context stays where the cached widths put it.
  m_list.setFont(ListFont(40));
  const QFontMetrics large(m_list.font());
  ASSERT_NE(large.horizontalAdvance(QChar(u'Q')), q);
  std::vector<KwicRow> rows = {Row(1, u"Z", u"QQ", u"kk"), Row(2, u"", u"WQ", u"")};
  Show(rows);
  const QImage image = Render();
  EXPECT_EQ(m_list.CachedCharExtent(u'Q').cx, q);
  EXPECT_EQ(m_list.CachedCharExtent(u'W').cx, large.horizontalAdvance(QChar(u'W')));
  const std::vector<int> text = ColumnsInRow(image, 0, Left(2), Right(2), Text());
  ASSERT_FALSE(text.empty());
  EXPECT_GE(text.front(), Left(2) + 2 * q);
  EXPECT_LE(text.front(), Left(2) + 2 * q + 6);
}

TEST_F(KwicListTest, MeasureTextSumsSingleUnitsUpToTheFirstNul) {
  QImage scratch(4, 4, QImage::Format_RGB32);
  QPainter dc(&scratch);
  dc.setFont(m_list.font());
  const QFontMetrics metrics(m_list.font());
  const int a = metrics.horizontalAdvance(QChar(u'a'));
  const int ka = metrics.horizontalAdvance(QChar(u'か'));
  EXPECT_EQ(m_list.MeasureText(dc, u"aかa"), 2 * a + ka);
  EXPECT_EQ(m_list.MeasureText(dc, std::u16string_view(u"a\0かかか", 5)), a);
  EXPECT_EQ(m_list.MeasureText(dc, u""), 0);
  // A unit outside the BMP is two surrogates, each measured alone.
  const char16_t pair[] = u"\U0001F600";
  EXPECT_EQ(m_list.MeasureText(dc, pair),
            m_list.GetCharExtent(dc, pair[0]).cx + m_list.GetCharExtent(dc, pair[1]).cx);
}

// ---------------------------------------------------------------------------------------------
// Clipboard

class KwicClipboardTest : public KwicListTest {
 protected:
  void SetUp() override {
    KwicListTest::SetUp();
    QGuiApplication::clipboard()->setText(QStringLiteral("previous"));
    Show({Row(1, u"", u"f", u""), Row(2, u"", u"c", u""), Row(3, u"", u"e", u""),
          Row(4, u"", u"b", u"", u"second", u""), Row(5, u"", u"d", u""),
          Row(6, u"", u"\U0001F600a", u"")});
  }
  QPoint RowPoint(int item) const { return QPoint(Left(2) + 300, Top(item) + 3); }
  static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(KwicClipboardTest, DoubleClickAfterSortCopiesSelectedPhrasesInListOrder) {
  ClickHeader(m_list, 0);
  ClickHeader(m_list, 0);  // ids 6..1: phrases 😀a, d, b, e, c, f
  QWidget* viewport = m_list.viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, RowPoint(5));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowPoint(2));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowPoint(0));
  QTest::mouseDClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowPoint(0));
  EXPECT_EQ(Clipboard(), QString::fromStdU16String(u"\U0001F600a\nb\nf"));
}

TEST_F(KwicClipboardTest, ShiftDoubleClickCopiesTheRange) {
  QWidget* viewport = m_list.viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, RowPoint(1));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, RowPoint(3));
  QTest::mouseDClick(viewport, Qt::LeftButton, Qt::ShiftModifier, RowPoint(3));
  EXPECT_EQ(Clipboard(), "c\ne\nb");  // row 4 contributes its first phrase only
}

TEST_F(KwicClipboardTest, NothingSelectedPutsAnEmptyText) {
  m_list.clearSelection();
  m_list.OnDblClk();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasText());
  EXPECT_EQ(Clipboard(), "");
}

TEST_F(KwicClipboardTest, CtrlACtrlCCopiesEveryRow) {
  m_list.setFocus();
  QTest::keyClick(&m_list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(m_list.selectionModel()->selectedRows().size(), 6);
  QTest::keyClick(&m_list, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QString::fromStdU16String(u"f\nc\ne\nb\nd\n\U0001F600a"));
}

// ---------------------------------------------------------------------------------------------
// With the engine: a small window of Japanese and English rows, as the desktop window shows them
// after the duplicates box was toggled. MORIVANE_KWIC_SCREENSHOT=<file.png> saves what it draws.

TEST(KwicListWithEngine, ShowsEngineRowsLongestFirstAndCopiesThem) {
  CPhraseEngine engine;
  engine.Extract(u"吾輩は猫である。名前はまだ無い。吾輩は猫である。the cat sat on the mat, "
                 u"and the cat sat still. 名前はまだ無い。",
                 kModeOther, false, true);
  ASSERT_GE(engine.m_rows.size(), 4u);

  CKWICListCtrl list;
  list.setFont(ListFont(16));
  list.SetupColumns();
  list.resize(760, 260);
  list.SetRows(engine.m_rows);
  list.ResetSortToLongestFirst();
  EXPECT_EQ(list.SortState(), (KwicSortState{-1, -1, 1}));
  list.SetItemCount(static_cast<int>(engine.m_rows.size()));
  engine.RowsHandedOver();
  list.selectionModel()->select(list.model()->index(1, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

  const std::vector<KwicRow*>& rows = list.DisplayRows();
  for (std::size_t i = 1; i < rows.size(); ++i)
    EXPECT_GE(rows[i - 1]->phrase.size(), rows[i]->phrase.size()) << "longest phrase first";

  const QImage image = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int c2 = list.columnViewportPosition(2);
  const int visible = std::min<int>(static_cast<int>(rows.size()),
                                    list.rowAt(list.viewport()->height() - 1) < 0
                                        ? static_cast<int>(rows.size())
                                        : list.rowAt(list.viewport()->height() - 1));
  for (int item = 0; item < visible; ++item) {
    const int top = list.rowViewportPosition(item);
    int firstRed = -1;
    for (int x = 0; x < image.width() && firstRed < 0; ++x)
      for (int y = top; y < top + list.rowHeight(item); ++y)
        if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 110 &&
            qBlue(image.pixel(x, y)) < 110) {
          firstRed = x;
          break;
        }
    EXPECT_GE(firstRed, c2) << "row " << item;
    EXPECT_LE(firstRed, c2 + 4) << "row " << item;
  }

  if (const char* path = std::getenv("MORIVANE_KWIC_SCREENSHOT")) {
    EXPECT_TRUE(list.grab().save(QString::fromLocal8Bit(path)));
  }

  list.selectAll();
  list.OnDblClk();
  const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
  ASSERT_EQ(copied.size(), static_cast<qsizetype>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(copied[static_cast<qsizetype>(i)], QString::fromStdU16String(std::u16string(rows[i]->phrase)));
}

// ---------------------------------------------------------------------------------------------
// Scale: the list holds pointers only, so a million rows show, select and copy like ten.

TEST_F(KwicListTest, AMillionRowsShowSelectAndCopy) {
  // A million pointers to two rows are a million rows to the list, at 8 MB instead of 170.
  m_storage = {Row(1, u"", u"c", u""), Row(2, u"", u"ab", u"")};
  m_pointers.clear();
  for (int i = 0; i < 1'000'000; ++i) m_pointers.push_back(&m_storage[i % 2]);
  m_list.SetRows(m_pointers);
  m_list.SetItemCount(static_cast<int>(m_pointers.size()));
  m_list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
  EXPECT_EQ(m_list.model()->rowCount(), 1'000'000);
  m_list.scrollToBottom();
  const QImage image = Render();
  const int last = m_list.rowAt(m_list.viewport()->height() - 2);
  ASSERT_GT(last, 999'000);
  EXPECT_FALSE(ColumnsInRow(image, last, Left(2), Left(2) + 20, Red()).empty());
  m_list.selectAll();
  m_list.OnDblClk();
  // Half the phrases are one unit, half two, with a line feed between every two rows.
  EXPECT_EQ(QGuiApplication::clipboard()->text().size(), 500'000 * 1 + 500'000 * 2 + 999'999);
}

}  // namespace
}  // namespace morivane
