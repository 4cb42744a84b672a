// The export formats on rows the engine cannot produce (line ends, control characters). The
// UTF-8 encoding of every kind of code unit is the text module's, tested there.

#include <gtest/gtest.h>

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "model/row_export.h"

namespace morivane {
namespace {

// A row views its texts: these live as long as the test program, so no row outlives them.
std::u16string_view Keep(std::u16string text) {
  static std::deque<std::u16string> texts;
  return texts.emplace_back(std::move(text));
}

KwicRow Row(std::int32_t id, std::u16string left, std::u16string phrase, std::u16string right) {
  KwicRow row;
  row.id = id;
  row.left = Keep(std::move(left));
  row.phrase = Keep(std::move(phrase));
  row.right = Keep(std::move(right));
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

// With a file column the name comes first, escaped as every text field of its format is; the
// byte-order mark comes before everything, the CSV header included.
TEST(RowExportTest, FileColumnFirstAndByteOrderMark) {
  const KwicRow row = Row(2, u"l", u"p", u"r");
  const std::u16string name = u"dir/a,\"b\"\t.txt";
  const struct {
    RowExportOptions options;
    std::string expected;
  } cases[] = {
      {{RowFormat::kTsv, true, false}, "dir/a,\"b\"\\t.txt\t2\tl\tp\tr\n"},
      {{RowFormat::kCsv, true, false},
       "file,id,left,phrase,right\r\n\"dir/a,\"\"b\"\"\t.txt\",2,l,p,r\r\n"},
      {{RowFormat::kJson, true, false},
       "[\n{\"file\":\"dir/a,\\\"b\\\"\\t.txt\",\"id\":2,\"left\":\"l\",\"phrase\":\"p\","
       "\"right\":\"r\"}\n]\n"},
      {{RowFormat::kCsv, false, true}, "\xEF\xBB\xBFid,left,phrase,right\r\n2,l,p,r\r\n"},
      {{RowFormat::kTsv, true, true}, "\xEF\xBB\xBF" "dir/a,\"b\"\\t.txt\t2\tl\tp\tr\n"},
      {{RowFormat::kJson, false, true}, "\xEF\xBB\xBF[\n{\"id\":2,\"left\":\"l\",\"phrase\":\"p\","
                                        "\"right\":\"r\"}\n]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    CRowExporter exporter(c.options);
    std::string out;
    exporter.Begin(out);
    exporter.Row(out, row, name);
    exporter.End(out);
    EXPECT_EQ(out, c.expected);
  }
  // Without a file column a name given anyway is not written.
  CRowExporter plain(RowFormat::kTsv);
  std::string out;
  plain.Row(out, row, name);
  EXPECT_EQ(out, "2\tl\tp\tr\n");
}

// A vector of mutable row pointers, as the engine's m_rows is, goes straight in.
TEST(RowExportTest, TakesEngineRowVector) {
  KwicRow row = Row(3, u"a", u"b", u"c");
  std::vector<KwicRow*> rows = {&row};
  EXPECT_EQ(ExportRows(RowFormat::kTsv, rows), "3\ta\tb\tc\n");
}

}  // namespace
}  // namespace morivane
