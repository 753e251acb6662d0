// The check a numbered-bomb level's data text must pass: the labels in the order they are tapped.
#pragma once

#include <string>
#include <vector>

namespace BombNumber {

/// Returns "" when `labels` (one per bomb, in tap order) make a fair order, else why not: fewer than two
/// bombs; two bombs with the same label (the player could not tell which comes first); or labels that are all
/// whole numbers but leave a gap between the smallest and the largest (a bomb of the count is missing). Pure.
std::string CheckBombOrder(const std::vector<std::string>& labels, int numTokens);

}  // namespace BombNumber
