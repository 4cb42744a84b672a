// The export formats on rows the engine cannot produce (line ends, control characters). The
// UTF-8 encoding of every kind of code unit is the text module's, tested there.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "model/row_export.h"

namespace morivane {
namespace {

KwicRow Row(std::int32_t id, std::u16string left, std::u16string phrase, std::u16string right) {
  KwicRow row;
  row.id = id;
  row.left = std::move(left);
  row.phrase = std::move(phrase);
  row.right = std::move(right);
  return row;
}

// The whole export of rows in the given order, as a caller that does not flush would build it.
std::string ExportRows(RowFormat format, std::span<const KwicRow* const> rows) {
  std::string out;
  CRowExporter exporter(format);
  exporter.Begin(out);
  for (const KwicRow* row : rows) exporter.Row(out, *row);
  exporter.End(out);
  return out;
}

// One field per special character, so a wrong escape shows which one.
TEST(RowExportTest, EscapesEachSpecialCharacterPerFormat) {
  const std::u16string specials = u"\\\t\n\r\",\x01\x1F\x7F";
  const std::vector<KwicRow> rows = {Row(7, u"a\\b", u"c\td", u"e\nf\rg\"h,i"),
                                     Row(-3, u"\x01\x1F\x7F", u"", u"x")};
  std::vector<const KwicRow*> pointers;
  for (const KwicRow& row : rows) pointers.push_back(&row);

  EXPECT_EQ(ExportRows(RowFormat::kTsv, pointers),
            "7\ta\\\\b\tc\\td\te\\nf\\rg\"h,i\n"
            "-3\t\x01\x1F\x7F\t\tx\n");
  EXPECT_EQ(ExportRows(RowFormat::kCsv, pointers),
            "id,left,phrase,right\r\n"
            "7,a\\b,c\td,\"e\nf\rg\"\"h,i\"\r\n"
            "-3,\x01\x1F\x7F,,x\r\n");
  EXPECT_EQ(ExportRows(RowFormat::kJson, pointers),
            "[\n"
            "{\"id\":7,\"left\":\"a\\\\b\",\"phrase\":\"c\\td\",\"right\":\"e\\nf\\rg\\\"h,i\"},\n"
            "{\"id\":-3,\"left\":\"\\u0001\\u001f\x7F\",\"phrase\":\"\",\"right\":\"x\"}\n"
            "]\n");
}

TEST(RowExportTest, CsvQuotesOnlyFieldsThatNeedIt) {
  const struct {
    std::u16string field;
    std::string written;
  } cases[] = {
      {u"plain", "plain"},
      {u" spaced ", " spaced "},
      {u"semi;colon", "semi;colon"},
      {u"a,b", "\"a,b\""},
      {u"say \"hi\"", "\"say \"\"hi\"\"\""},
      {u"\"", "\"\"\"\""},
      {u"cr\r", "\"cr\r\""},
      {u"lf\n", "\"lf\n\""},
      {u"\u3001", "\xE3\x80\x81"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const KwicRow row = Row(1, u"", c.field, u"");
    const KwicRow* pointer = &row;
    EXPECT_EQ(ExportRows(RowFormat::kCsv, {&pointer, 1}),
              "id,left,phrase,right\r\n1,," + c.written + ",\r\n");
  }
}

TEST(RowExportTest, EmptyRowSets) {
  EXPECT_EQ(ExportRows(RowFormat::kTsv, {}), "");
  EXPECT_EQ(ExportRows(RowFormat::kCsv, {}), "id,left,phrase,right\r\n");
  EXPECT_EQ(ExportRows(RowFormat::kJson, {}), "[]\n");
}

// Written in pieces with the buffer emptied between rows, as a flushing caller does, the
// output is the same as in one piece; and an exporter can be reused.
TEST(RowExportTest, PiecewiseEqualsWholeAndExporterIsReusable) {
  const std::vector<KwicRow> rows = {Row(1, u"l", u"p\U0001F600", u"r"), Row(2, u"", u"q", u"")};
  std::vector<const KwicRow*> pointers = {&rows[0], &rows[1]};
  for (RowFormat format : {RowFormat::kTsv, RowFormat::kCsv, RowFormat::kJson}) {
    CRowExporter exporter(format);
    for (int round = 0; round < 2; ++round) {
      std::string flushed, buffer;
      exporter.Begin(buffer);
      for (const KwicRow* row : pointers) {
        exporter.Row(buffer, *row);
        flushed += buffer;
        buffer.clear();
      }
      exporter.End(buffer);
      flushed += buffer;
      EXPECT_EQ(flushed, ExportRows(format, pointers)) << static_cast<int>(format) << " " << round;
    }
  }
}

// A vector of mutable row pointers, as the engine's m_rows is, goes straight in.
TEST(RowExportTest, TakesEngineRowVector) {
  KwicRow row = Row(3, u"a", u"b", u"c");
  std::vector<KwicRow*> rows = {&row};
  EXPECT_EQ(ExportRows(RowFormat::kTsv, rows), "3\ta\tb\tc\n");
}

}  // namespace
}  // namespace morivane
