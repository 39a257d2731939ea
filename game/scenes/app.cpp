#include "game/scenes/app.h"

#include <cstdio>

namespace game {

int RunApp(int, char**) {
    std::puts("flickmoor: not yet runnable");
    return 1;
}

}  // namespace game
