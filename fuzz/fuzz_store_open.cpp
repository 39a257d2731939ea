// A saved-progress file of any content, opened, read and written as the game does.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "engine/store/sqlite_key_value_store.h"
#include "fuzz/fuzz_input.h"

// Makes each input the entire database file, opens it as a store, reads a few keys, then writes
// one value directly and two in a transaction.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::ScratchDir() / "store";
    // Removing the whole folder also clears side files a database may leave next to progress.db,
    // so no input sees the state of the one before.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "progress.db";
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    {
        // The enclosing block ends this handle's life before the function returns, ahead of the
        // next input's folder removal.
        auto store = engine::SqliteKeyValueStore::Open(file);
        const int32_t coins = store->GetInt("coins_collected", 0);
        (void)store->GetString("selected_character");
        (void)store->HasKey("max_level_unlocked");
        // A file may hold INT32_MAX, and adding one to that would be signed overflow, so it is
        // written back unchanged.
        store->SetInt("coins_collected", coins == INT32_MAX ? coins : coins + 1);
        store->Transaction([](engine::KeyValueStore::Batch& b) {
            b.SetInt("level_stars_0", 3);
            b.SetInt("max_level_unlocked", 1);
        });
    }
    return 0;
}
