#include "fuzz/fuzz_input.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fuzz {

std::vector<std::string> SplitParts(const uint8_t* data, std::size_t size, std::size_t count) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    while (parts.size() + 1 < count) {
        const std::size_t at = rest.find(PART_SEPARATOR);
        if (at == std::string_view::npos) break;
        parts.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + PART_SEPARATOR.size());
    }
    parts.emplace_back(rest);
    parts.resize(count);
    return parts;
}

namespace {
// Never freed: the exit handler that removes the folder runs after static objects are gone.
const std::filesystem::path* scratch = nullptr;
}  // namespace

const std::filesystem::path& ScratchDir() {
    if (!scratch) {
        // In memory where the system offers it: every input writes files and the store syncs them.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        auto* dir = new std::filesystem::path(base / ("flickmoor-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*dir);
        scratch = dir;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*scratch, ignored);
        });
    }
    return *scratch;
}

void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace fuzz
