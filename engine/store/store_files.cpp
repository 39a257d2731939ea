#include "engine/store/store_files.h"

#include <array>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine::store_files {
namespace {

constexpr std::array<const char*, 3> COMPANION_SUFFIXES = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

bool PathExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    for (int n = 1; n < 100000; ++n) {
        auto target = WithSuffix(file, ".broken-" + std::to_string(n));
        bool taken = PathExists(target);
        for (const char* suffix : COMPANION_SUFFIXES) taken = taken || PathExists(WithSuffix(target, suffix));
        if (taken) continue;

        std::error_code ec;
        std::filesystem::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // A log left beside the fresh file would be replayed into it, and deleting one could
        // lose what it holds: when one cannot go along, everything goes back as it was.
        for (const char* suffix : COMPANION_SUFFIXES) {
            auto companion = WithSuffix(file, suffix);
            if (!PathExists(companion)) continue;
            std::filesystem::rename(companion, WithSuffix(target, suffix), ec);
            if (!ec) continue;
            error = "cannot move " + companion.string() + ": " + ec.message();
            for (const char* back : COMPANION_SUFFIXES)
                if (PathExists(WithSuffix(target, back))) std::filesystem::rename(WithSuffix(target, back), WithSuffix(file, back), ec);
            std::filesystem::rename(target, file, ec);
            return std::nullopt;
        }
        return target;
    }
    error = "no free name to move it to";
    return std::nullopt;
}

// SQLite syncs the folder when it creates its logs, but not for the database file itself.
void SyncFolder(const std::filesystem::path& file) {
#if defined(__unix__) || defined(__APPLE__)
    auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing is best effort: a folder that cannot be opened is skipped and the caller is not
    // told.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)file;
#endif
}


}  // namespace engine::store_files
