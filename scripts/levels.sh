#!/bin/bash
# Rebuilds every course and its proof: chapter 0 from its designs (their greens tuned), chapters 1-15 generated in
# order (each chapter's difficulty starts from the one before), then every level measured and
# solved (the difficulty table, the winning scripts, the page and plot) and each chapter's
# contact sheet drawn. Run from the source tree with the game built in build/:
#   scripts/levels.sh [FIRST_CHAPTER]    # regenerate from FIRST_CHAPTER on (default 0)
set -uo pipefail
cd "$(dirname "$0")/.."
tool=build/tools/course_tool
first=${1:-0}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
status=0
"$tool" write || exit 1
# A chapter that misses its curve is reported and the rest still made, to be looked at.
for c in $(seq "$first" 15); do "$tool" generate "$c" --workers "${JOBS:-4}" || { echo "chapter $c: see above" >&2; status=1; }; done
# Levels drawn again with other seeds, after every chapter, in this order: where the first
# draw left a chapter's median above the one before it (measured on the whole grid by the
# solver), and where a level's tee and cup fell on an earlier level's.
redraw() { "$tool" generate "$1" --levels $2 --seed "$3" --workers "${JOBS:-4}" || status=1; }
redraw 12 "4 8" 3
redraw 12 2 7
redraw 15 "2 5 6" 2
redraw 15 9 6
redraw 2 8 3
redraw 4 0 3
redraw 11 6 3
"$tool" solve all --jobs "${JOBS:-4}" || status=1
for c in $(seq 0 15); do "$tool" sheet "$c" "docs/levels/chapter_$c.png" || status=1; done
exit $status
