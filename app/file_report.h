#pragma once
// What the window says about opened files: its log lines and the input box's description of a
// collection. Plain text, no widget. Log lines end with CR LF, as the run's two lines do.

#include <QString>
#include <string>
#include <vector>

#include "file_loading.h"

namespace morivane {

// "<file name> を <encoding> で読み込みました。": the file's name without its folder and the
// encoding as the decoder names the one it used ("UTF-8", "Shift_JIS (CP932)").
std::u16string FormatOpenedLine(const QString& path, const std::string& encoding);

// "入力欄には先頭の <limit> 文字だけを表示しています。": the box shows a prefix, the run had
// the whole text.
std::u16string FormatShownPrefixLine(int limit);

// The input box's content while it holds a collection: a first line that says so and how to go
// back to one text, then one line per file: its name, its size in bytes and in characters.
QString CollectionSummary(const std::vector<OpenedFile>& files);

}  // namespace morivane
