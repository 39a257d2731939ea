#!/bin/bash
# Rebuilds every course and its proof: chapter 0 from its designs, chapters 1-15 generated in
# order (each chapter's difficulty starts from the one before), then every level measured and
# solved (the difficulty table, the winning scripts, the page and plot) and each chapter's
# contact sheet drawn. Run from the source tree with the game built in build/:
#   scripts/levels.sh [FIRST_CHAPTER]    # regenerate from FIRST_CHAPTER on (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/tools/course_tool
first=${1:-1}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$tool" write
for c in $(seq "$first" 15); do "$tool" generate "$c" --workers 4; done
"$tool" solve all --jobs 4
for c in $(seq 0 15); do "$tool" sheet "$c" "docs/levels/chapter_$c.png"; done
