// The union of two cloud save texts, for a push that names no version.
#pragma once

#include <string>

namespace server {

/// The record both saves describe, as the game merges a fetched save into its own: every line
/// "KEY V1,V2,..." of either text, keys in sorted order with "votedLevel" last, each key's values
/// in the order first seen (`stored` first) without repeats or empty ones; lines without a space
/// (which the game skips) are kept once each, first. Texts are plain (decoded), lines end with a
/// line feed. Equal texts give `stored` unchanged.
std::string MergeSaveTexts(const std::string& stored, const std::string& pushed);

}  // namespace server
