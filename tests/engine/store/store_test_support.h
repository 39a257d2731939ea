/*
 * Gives the store tests a throwaway folder, binary reads and writes of whole files, and a view of
 * the errors logged while a capture is alive. Both classes tie their effect to a scope: the
 * destructor deletes the folder or puts the earlier default logger back. A store should therefore
 * be closed before its folder goes, and captures should end in the reverse order of their
 * creation.
 */
#pragma once
// Helpers shared by the store tests: a private folder per test and a view of the error log.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace engine::store_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "flickmoor-store-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and pattern holds
        // the real name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};

// A file that can't be opened reads as an empty string, not as an error.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Routes the default logger into memory for its lifetime.
class LogCapture {
public:
    LogCapture() : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)), previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("store-test", sink);
        logger->set_pattern("%v");
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Messages logged at error level or above, oldest first.
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        // The sink keeps only the latest 256 messages of any level, so a flood of lesser ones
        // could push an early error out.
        for (const auto& message : sink->last_raw()) {
            if (message.level >= spdlog::level::err) lines.emplace_back(message.payload.begin(), message.payload.end());
        }
        return lines;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
    std::shared_ptr<spdlog::logger> previous;
};

}  // namespace engine::store_test
