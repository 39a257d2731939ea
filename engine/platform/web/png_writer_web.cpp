// A page has no folder to save screenshots in; the browser test takes its own from the canvas.
#include "engine/platform/png_writer.h"

namespace engine {

bool WritePng(const std::string&, int, int, const std::vector<uint32_t>&, int, std::string& error) {
    error = "screenshots are not saved in the browser";
    return false;
}

}  // namespace engine
