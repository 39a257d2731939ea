#pragma once
// The difficulty table for people: docs/levels/difficulty.md and its plot difficulty.png.
#include <string>
#include <vector>

#include "tools/difficulty.h"

namespace course {

std::string DifficultyMarkdown(const std::vector<LevelEase>& rows);
/// Ease on a log scale against the level number, chapters marked.
bool DrawDifficultyPlot(const std::vector<LevelEase>& rows, const std::string& png);
/// Both, into `dir`.
bool WriteDifficultyReport(const std::vector<LevelEase>& rows, const std::string& dir);

}  // namespace course
