// The level-select data file and the link settings, as two parts of one input.
#include <cstddef>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "fuzz/fuzz_input.h"
#include "game/core/game_constants.h"
#include "game/level_select/level_select_data.h"
#include "game/level_select/level_select_links.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    const auto parts = fuzz::SplitParts(data, size, 2);
    auto parsed = game::ParseLevelSelectData(parts[0]);
    if (parsed) {
        // What the map reads of an accepted file: every page's ten nodes.
        volatile int64_t sum = 0;
        for (int c = 0; c < game::GameConstants::MAX_CHAPTER_COUNT; ++c)
            for (int l = 0; l < game::GameConstants::LEVEL_PER_CHAPTER; ++l)
                sum = sum + parsed.Value().chapterItemInfos.at(c).levelItemInfos.at(l).levelDataID;
    }
    game::ParseLevelSelectLinks(parts[1]);
    return 0;
}
