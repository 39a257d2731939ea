#pragma once
// What the fuzz targets share: cutting one input into the files it stands for, and a
// scratch folder per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// Parts of one input are joined by this line; the dictionary offers it to the fuzzer.
inline constexpr std::string_view PART_SEPARATOR = "\n#--8<--\n";

/// The input cut at each separator, always `count` parts (missing ones empty, the rest of
/// the input in the last).
std::vector<std::string> SplitParts(const uint8_t* data, std::size_t size, std::size_t count);

/// A folder of this process's own in /dev/shm (or the temporary folder), made on first use.
const std::filesystem::path& ScratchDir();

/// Writes `text` to `file`, replacing it.
void WriteFile(const std::filesystem::path& file, std::string_view text);

}  // namespace fuzz
