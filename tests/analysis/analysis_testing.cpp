#include "analysis_testing.h"

#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine_host.h"
#include "expression_list.h"
#include "model/expression_filter.h"
#include "phrase_engine.h"
#include "text_decoder.h"
#include "utf_codec.h"

namespace morivane::testing {

std::string ReadResource(const std::string& name) {
  std::ifstream in(std::string(MORIVANE_RES_DIR) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Reencode(const std::string& utf8, const char* encoding) {
  iconv_t cd = iconv_open(encoding, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv converter");
  std::string out(utf8.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("cannot re-encode");
  out.resize(out.size() - outLeft);
  return out;
}

namespace {

AnalysisText FileText(const std::string& name, const std::string& bytes) {
  DecodedText decoded = DecodeText(bytes, kAutoEncoding, kNoUnitLimit);
  if (!decoded.ok()) throw std::runtime_error(name + ": " + decoded.problem);
  return {name, decoded.encoding, std::move(decoded.text), OriginalOf(bytes)};
}

}  // namespace

Analysis RealAnalysis() {
  const std::string ja = ReadResource("sample-ja.txt");
  const std::string en = ReadResource("sample-en.txt");
  Analysis analysis;
  analysis.sources.push_back(FileText("texts/sample-ja.txt", ja));
  analysis.sources.push_back(FileText("sjis/サンプル.txt", Reencode(ja, "SHIFT_JIS")));
  analysis.sources.push_back(FileText("sample-en-utf16.txt", "\xFF\xFE" + Reencode(en, "UTF-16LE")));

  AnalysisSettings& s = analysis.settings;
  s.mode = kModeOther;
  s.segmenter = SegmenterChoice::kNone;
  s.boundaries = TextBoundaries::kLines;
  s.removeDuplicates = false;
  s.removeIncluded = false;
  s.contextWidth = 7;
  s.filter.minFrequency = 2;
  s.filter.minLength = 3;
  s.filter.maxLength = 30;
  s.filter.minRange = 2;
  s.filter.pattern = u"[a-zの]";
  s.filter.regex = true;
  s.needsLetter = true;
  s.stopWords = AnalysisText{"stop.txt", "UTF-8", u"the\nof\nの\n", OriginalOf("the\nof\nの\n")};
  s.reference.push_back(FileText("ref/en.txt", en));
  s.reference.push_back(AnalysisText{"typed", "", u"a typed reference text", std::nullopt});
  s.listSort.order = KwicOrder::kLeftReversedDescending;
  s.listSort.states = {-1, 0, -1};
  s.tableSort = {ExpressionColumn::kLength, true};
  s.tableShown = true;
  s.hiddenColumns = {ExpressionColumn::kRange, ExpressionColumn::kLogRatio};

  // Two expressions the filter lets through, so the selection is one a user could make.
  const RunView run = RunOf(analysis);
  for (std::size_t i = 0; i < run.expressions.size() && s.selectedExpressions.size() < 2; ++i) {
    if (run.passing[i]) {
      const std::u16string& line = run.expressions[i];
      s.selectedExpressions.push_back(line.substr(0, line.find(u'\t')));
    }
  }
  if (s.selectedExpressions.size() != 2) throw std::runtime_error("the filter passes too little");
  return analysis;
}

RunView RunOf(const Analysis& analysis) {
  const AnalysisSettings& s = analysis.settings;
  CSilentHost host;
  CPhraseEngine engine(&host, s.segmenter == SegmenterChoice::kAuto ? DefaultAnalyserRegistry()
                                                                     : EmptyAnalyserRegistry());
  engine.m_contextWidth = s.contextWidth;
  std::vector<std::u16string_view> texts;
  for (const AnalysisText& source : analysis.sources) texts.push_back(source.text);
  engine.Extract(texts, s.mode, s.removeDuplicates, s.removeIncluded);

  RunView view;
  for (const KwicRow* row : engine.m_rows) {
    const std::string numbers = std::to_string(row->document) + "|" + std::to_string(row->id);
    view.rows.push_back(std::u16string(numbers.begin(), numbers.end()) + u"|" +
                        std::u16string(row->left) + u"|" + std::u16string(row->phrase) + u"|" +
                        std::u16string(row->right));
  }
  const ExpressionList list = ListExpressions(engine);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Expression& e = list.expressions[i];
    view.expressions.push_back(std::u16string(list.Text(i)) + u"\t" +
                               static_cast<char16_t>(e.frequency) +
                               static_cast<char16_t>(e.range));
  }
  std::string problem;
  const auto filter = CExpressionFilter::Compile(s.filter, problem);
  if (!filter) throw std::runtime_error(problem);
  view.passing = filter->Passing(list);
  view.selected = s.selectedExpressions;
  return view;
}

}  // namespace morivane::testing
