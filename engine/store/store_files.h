#pragma once
// File chores of the durable store: setting a broken file aside and making names durable.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::store_files {

/// True when anything, even a dangling link, is at path.
bool PathExists(const std::filesystem::path& path);

/// Moves file and its SQLite companions ("-wal", "-shm", "-journal") to the first
/// "<file>.broken-<N>" that is free for all of them, so an earlier broken copy is never
/// overwritten. Returns the new name, or nullopt with error set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

/// Syncs the folder holding file, so a newly created or renamed name survives power loss.
void SyncFolder(const std::filesystem::path& file);

}  // namespace engine::store_files
