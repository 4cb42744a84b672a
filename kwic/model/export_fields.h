#pragma once
// Internal to kwic/model: the field writers of the row export, so that every exported table
// (rows, expressions) escapes and encodes its fields the same way.

#include <cstdint>
#include <string>
#include <string_view>

namespace morivane::detail {

// UTF-8; a lone surrogate becomes U+FFFD. TSV escapes \ TAB LF CR as \\ \t \n \r.
void WriteTsvField(std::string& out, std::u16string_view field);
// Quoted (with doubled quotes) only where the field holds a quote, a comma, CR or LF.
void WriteCsvField(std::string& out, std::u16string_view field);
// A JSON string, quotes included.
void WriteJsonString(std::string& out, std::u16string_view field);
void WriteDecimal(std::string& out, std::int32_t number);

}  // namespace morivane::detail
