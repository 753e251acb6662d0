// Upper, lower and title case of UTF-8 texts for labels: Latin (with its accented letters), Greek and
// Cyrillic change case; scripts without case (Arabic, Chinese) pass through unchanged.
#pragma once

#include <string>
#include <string_view>

namespace OstrilonGame::TextCase {

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
/// The lower-cased text with the first letter of each word upper-cased; a word starts after a space,
/// a line break or punctuation other than an apostrophe.
std::string ToTitle(std::string_view text);

}  // namespace OstrilonGame::TextCase
