#include "model/report_lines.h"

#include <gtest/gtest.h>

namespace morivane {
namespace {

TEST(ReportLines, TimingLineHasSixDecimalsAndEndsWithCrLf) {
  struct Case {
    double seconds;
    std::u16string expected;
  };
  const Case cases[] = {
      {0.0, u"0.000000秒かかりました。\r\n"},
      {1.0, u"1.000000秒かかりました。\r\n"},
      {62.0, u"62.000000秒かかりました。\r\n"},
      {0.5, u"0.500000秒かかりました。\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimingLine(c.seconds), c.expected) << c.seconds;
}

TEST(ReportLines, CountLineHasABlankBeforeTheRest) {
  EXPECT_EQ(FormatCountLine(0), u"0 個抽出しました。\r\n");
  EXPECT_EQ(FormatCountLine(4), u"4 個抽出しました。\r\n");
  EXPECT_EQ(FormatCountLine(1234567), u"1234567 個抽出しました。\r\n");
}

TEST(ReportLines, CancelLine) { EXPECT_EQ(FormatCancelLine(), u"キャンセルしました。\r\n"); }

}  // namespace
}  // namespace morivane
