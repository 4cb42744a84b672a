// The dispersion strip on its own: one bar per document, ticks at relative positions within
// their document's bar, hits near a tick, the click's row, and the size it asks for.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "view/dispersion_strip.h"

namespace morivane {
namespace {

TEST(DispersionStrip, TicksSitAtTheirRelativePlaceInTheirOwnDocumentsBar) {
  CDispersionStrip strip;
  strip.resize(420, 3 * CDispersionStrip::kBarHeight);
  strip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
  // Two files of a collection: [0, 100) and [100, 300).
  strip.SetStrips({{QStringLiteral("a.txt"), 0, 100, QString()}, {QStringLiteral("b.txt"), 100, 300, QString()}},
                  {{0, 0, 7}, {0, 50, 8}, {1, 200, 9}, {1, 299, 10}},
                  [](int row) { return QStringLiteral("row %1").arg(row); });
  EXPECT_EQ(strip.DocumentCount(), 2);
  EXPECT_EQ(strip.sizeHint().height(), 2 * CDispersionStrip::kBarHeight);

  // The labels take the left; both bars start after them at the same x.
  const int start = strip.TickX(0);
  EXPECT_GT(start, 0);
  EXPECT_EQ(strip.TickX(2) - start, strip.TickX(1) - start);  // 50 of 100 and 100 of 200
  EXPECT_GT(strip.TickX(3), strip.TickX(2));
  EXPECT_LT(strip.TickCentre(0).y(), strip.TickCentre(2).y());  // one bar per document

  for (int tick = 0; tick < 4; ++tick) {
    EXPECT_EQ(strip.TickAt(strip.TickCentre(tick)), tick);
    EXPECT_EQ(strip.TickAt(strip.TickCentre(tick) + QPoint(2, 0)), tick);
  }
  // Between ticks, and in the other document's bar, nothing.
  EXPECT_EQ(strip.TickAt(QPoint((strip.TickX(0) + strip.TickX(1)) / 2, strip.TickCentre(0).y())), -1);
  EXPECT_EQ(strip.TickAt(QPoint(strip.TickX(0), strip.TickCentre(2).y())), -1);

  QSignalSpy clicked(&strip, &CDispersionStrip::TickClicked);
  QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.TickCentre(2));
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.front().front().toInt(), 9);

  strip.SetStrips({}, {});
  EXPECT_EQ(strip.DocumentCount(), 0);
  EXPECT_EQ(strip.TickAt(QPoint(10, 5)), -1);
}

TEST(DispersionStrip, ASingleTextHasNoLabelAndAFrequentExpressionPaints) {
  CDispersionStrip strip;
  strip.resize(300, CDispersionStrip::kBarHeight);
  strip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
  std::vector<CDispersionStrip::Tick> ticks;
  for (int i = 0; i < 100000; ++i) ticks.push_back({0, i * 10, i});
  strip.SetStrips({{QString(), 0, 1'000'000, QString()}}, std::move(ticks));
  EXPECT_LE(strip.TickX(0), 1);  // no label: the bar starts at the left edge
  const QImage image = strip.grab().toImage();
  int red = 0;
  for (int x = 0; x < image.width(); ++x) {
    const QColor c = image.pixelColor(x, CDispersionStrip::kBarHeight / 2);
    if (c.red() > 200 && c.green() < 80) ++red;
  }
  EXPECT_GT(red, image.width() * 9 / 10);  // ticks all along the bar
}

}  // namespace
}  // namespace morivane
