/*
 * Layers typed access, batching and notification over a backend's text primitives. Ints become
 * decimal text first, so single sets of both kinds share one write-then-notify path. A Transaction
 * gathers its sets in a Batch, hands them to WriteAll in one call and notifies only after that
 * succeeds.
 */
#include "engine/store/key_value_store.h"

#include <charconv>
#include <exception>

#include <spdlog/spdlog.h>

namespace engine {

void KeyValueStore::Batch::SetInt(std::string_view key, int32_t value) {
    SetString(key, IntText(value));
}

void KeyValueStore::Batch::SetString(std::string_view key, std::string_view value) {
    // Replacing in place keeps the first position: setting a=1, b=2, a=3 leaves a=3, b=2.
    for (auto& write : writes) {
        if (write.first == key) {
            write.second.assign(value);
            return;
        }
    }
    writes.emplace_back(std::string(key), std::string(value));
}

std::string KeyValueStore::IntText(int32_t value) {
    // The longest int32, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<int32_t> KeyValueStore::ParseInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    // The pointer test rejects "12x" and the error code rejects empty text and overflow such as
    // 2147483648. from_chars skips no leading space and takes no plus sign.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto text = ReadValue(key);
    if (!text) return defaultValue;
    return ParseInt(*text).value_or(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
    SetString(key, IntText(value));
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto text = ReadValue(key);
    return text ? std::move(*text) : std::string(defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (WriteValue(key, value)) Notify(key, value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return ContainsKey(key);
}

bool KeyValueStore::Transaction(const std::function<void(Batch&)>& fill) {
    Batch batch;
    try {
        // The fill touches only the batch, so an exception here has nothing to roll back in the
        // backend.
        if (fill) fill(batch);
    } catch (const std::exception& e) {
        spdlog::error("store: transaction abandoned, nothing written: {}", e.what());
        return false;
    } catch (...) {
        spdlog::error("store: transaction abandoned, nothing written");
        return false;
    }
    // An empty batch, including one from a null fill, succeeds without calling the backend.
    if (batch.writes.empty()) return true;
    if (!WriteAll(batch.writes)) return false;
    // Notify swallows observer exceptions, so a failure on one key neither skips the later keys
    // nor changes the result.
    for (const auto& [key, value] : batch.writes) Notify(key, value);
    return true;
}

void KeyValueStore::SetObserver(Observer newObserver) {
    observer = std::move(newObserver);
}

void KeyValueStore::Notify(std::string_view key, std::string_view valueText) const {
    if (!observer) return;
    // The value is already stored; an observer's failure must not look like a failed set.
    try {
        observer(key, valueText);
    } catch (const std::exception& e) {
        spdlog::error("store: set observer failed for key '{}': {}", key, e.what());
    } catch (...) {
        spdlog::error("store: set observer failed for key '{}'", key);
    }
}

}  // namespace engine
