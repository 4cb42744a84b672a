#include "bench_commands.h"

#include <iostream>

#include "extract_options.h"

namespace morivane::bench {

bool ParseRunArgs(int argc, char** argv, int first, bool positional, RunArgs& a) {
  const bool parsed = COptions()
                          .Text("case", a.caseName)
                          .Text("corpus", a.corpus)
                          .Number("units", a.units)
                          .Number("mode", a.mode)
                          .Switch("dup", a.removeDuplicates)
                          .Switch("incl", a.removeIncluded)
                          .Number("cap", a.capSeconds)
                          .Text("cli", a.cli)
                          .Text("file", a.file)
                          .Text("out", a.out)
                          .Number("runs", a.runs)
                          .Number("seed", a.seed)
                          .Number("documents", a.documents)
                          .Text("boundaries", a.boundaries)
                          .Number("threads", a.threads)
                          .Parse(argc, argv, first, positional ? &a.positional : nullptr);
  return parsed && a.runs >= 1 && a.documents >= 1 && a.threads >= 0 &&
         BoundariesNamed(a.boundaries).has_value();
}

RunRecord NewRecord(const RunArgs& a, std::string kind) {
  RunRecord r;
  r.kind = std::move(kind);
  r.caseName = a.caseName;
  r.mode = a.mode;
  r.removeDuplicates = a.removeDuplicates;
  r.removeIncluded = a.removeIncluded;
  r.units = a.units;
  return r;
}

std::vector<std::u16string_view> Documents(std::u16string_view text, std::size_t count) {
  std::vector<std::u16string_view> documents;
  const std::size_t length = text.size() / count;
  for (std::size_t d = 0; d < count; ++d) {
    const std::size_t begin = d * length;
    documents.push_back(text.substr(begin, d + 1 < count ? length : text.size() - begin));
  }
  return documents;
}

std::optional<std::u16string> LoadCaseCorpus(const RunArgs& a) {
  std::optional<std::u16string> text = LoadCorpus(a.corpus, a.units);
  if (!text) {
    std::cerr << "morivane-bench: cannot read " << a.units << " units from " << a.corpus << "\n";
  }
  return text;
}

}  // namespace morivane::bench
