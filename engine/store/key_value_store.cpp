/*
 * Runs each save as a transaction: a function fills a batch, and its writes go to the storage
 * beneath in one commit. When that storage is busy, the function itself is queued, and the next
 * save or retry runs the queue again, in order, before its own work. Reads for display look at the
 * queued values first, so a waiting save is already visible. A storage failure drops the whole
 * queue and tells the failure observer; a commit tells the other observer about each key written.
 */
#include "engine/store/key_value_store.h"

#include <charconv>
#include <exception>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

// The pointer leads into the list itself, so it must not be kept across a Put, which may move or
// overwrite the entry.
const std::string* Find(const SaveResult::Writes& writes, std::string_view key) {
    for (const auto& write : writes)
        if (write.first == key) return &write.second;
    return nullptr;
}

// Keeps one entry per key: a second write replaces the value but keeps the first one's place.
void Put(SaveResult::Writes& writes, std::string_view key, std::string_view value) {
    for (auto& write : writes) {
        if (write.first == key) {
            write.second.assign(value);
            return;
        }
    }
    writes.emplace_back(std::string(key), std::string(value));
}

std::string KeyList(const SaveResult::Writes& writes) {
    std::string list;
    for (const auto& write : writes) list += (list.empty() ? "'" : ", '") + write.first + "'";
    return list.empty() ? "the change" : list;
}

}  // namespace

bool SaveResult::Wrote(std::string_view key) const { return Find(writes, key) != nullptr; }

std::optional<int32_t> SaveResult::WrittenInt(std::string_view key) const {
    const std::string* text = Find(writes, key);
    return text ? KeyValueStore::ParseInt(*text) : std::nullopt;
}

// Looks from newest to oldest: this batch's own writes, then those of transactions run before it
// in the same flush, then the store.
std::optional<std::string> KeyValueStore::Batch::Read(std::string_view key) {
    if (const std::string* own = Find(writes, key)) return *own;
    if (const std::string* before = Find(earlier, key)) return *before;
    std::optional<std::string> value;
    IoResult read = store.ReadValue(key, value);
    if (read.io != Io::Ok) {
        // The filling function just sees a missing value and carries on with its default; Flush
        // finds the error afterwards and discards what was computed from it. The first error is
        // the one kept.
        if (readError.empty()) readError = "cannot read key '" + std::string(key) + "': " + read.why;
        return std::nullopt;
    }
    return value;
}

int32_t KeyValueStore::Batch::GetInt(std::string_view key, int32_t defaultValue) {
    auto text = Read(key);
    return text ? ParseInt(*text).value_or(defaultValue) : defaultValue;
}

std::string KeyValueStore::Batch::GetString(std::string_view key, std::string_view defaultValue) {
    auto text = Read(key);
    return text ? std::move(*text) : std::string(defaultValue);
}

void KeyValueStore::Batch::SetInt(std::string_view key, int32_t value) { SetString(key, IntText(value)); }

void KeyValueStore::Batch::SetString(std::string_view key, std::string_view value) { Put(writes, key, value); }

std::string KeyValueStore::IntText(int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the buffer is always large enough.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<int32_t> KeyValueStore::ParseInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    // Refuses empty text, "12x" and "3000000000" alike; callers then fall back to their default.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// False means the read failed. True with value left unset means the key is absent, a difference
// ReadInt passes on to its callers.
bool KeyValueStore::ReadForDisplay(std::string_view key, std::optional<std::string>& value) const {
    if (const std::string* waiting = Find(pendingValues, key)) {
        value = *waiting;
        return true;
    }
    IoResult read = ReadValue(key, value);
    if (read.io == Io::Ok) return true;
    spdlog::error("store: cannot read key '{}': {}", key, read.why);
    return false;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return ReadInt(key, defaultValue).value_or(defaultValue);
}

std::optional<int32_t> KeyValueStore::ReadInt(std::string_view key, int32_t defaultValue) const {
    std::optional<std::string> text;
    if (!ReadForDisplay(key, text)) return std::nullopt;
    return text ? ParseInt(*text).value_or(defaultValue) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<std::string> text;
    if (!ReadForDisplay(key, text) || !text) return std::string(defaultValue);
    return std::move(*text);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    std::optional<std::string> text;
    return ReadForDisplay(key, text) && text.has_value();
}

SaveResult KeyValueStore::SetInt(std::string_view key, int32_t value) { return SetString(key, IntText(value)); }

SaveResult KeyValueStore::SetString(std::string_view key, std::string_view value) {
    // The key and value are copied because the function may stay queued after this call returns,
    // when the caller's views could dangle.
    return Transaction([k = std::string(key), v = std::string(value)](Batch& batch) { batch.SetString(k, v); });
}

// One try at writing everything pending, with `fresh` (when given) last: its reads see
// what the earlier ones set. All of it lands in one commit, so each transaction lands whole.
struct KeyValueStore::Attempt {
    SaveStatus status = SaveStatus::Failed;
    SaveResult::Writes freshWrites;
};

// A queued function runs again on each attempt, against whatever the store holds by then, so it
// must bear repeating. That is why functions are queued and not just their results.
KeyValueStore::Attempt KeyValueStore::Flush(const Fill* fresh) {
    Attempt attempt;
    auto lose = [this](const SaveResult::Writes& writes, const std::string& why) {
        // The log line comes first because writes may be pendingValues itself, which is emptied
        // just below.
        spdlog::error("store: cannot save {}, none of it saved: {}", KeyList(writes), why);
        pending.clear();
        pendingValues.clear();
        NotifyFailure(why);
    };

    IoResult begin = BeginWrite();
    if (begin.io == Io::Failed) {
        lose(pendingValues, begin.why);
        return attempt;
    }
    // When the store is busy the functions still run, without a write open, to work out the values
    // that readers see meanwhile.
    const bool holding = begin.io == Io::Ok;

    SaveResult::Writes merged;
    std::vector<Fill> kept;
    bool freshRan = false;
    std::string readError;
    auto run = [&](const Fill& fill) {
        Batch batch(*this, merged);
        try {
            if (fill) fill(batch);
        } catch (const std::exception& e) {
            spdlog::error("store: transaction abandoned, nothing of it written: {}", e.what());
            return false;
        } catch (...) {
            spdlog::error("store: transaction abandoned, nothing of it written");
            return false;
        }
        if (!batch.readError.empty()) {
            readError = batch.readError;
            return false;
        }
        // Writes join merged only once the whole function has succeeded, so an abandoned one
        // leaves nothing for later ones to read.
        for (const auto& [key, value] : batch.writes) Put(merged, key, value);
        // Compares addresses, so fresh must be passed on by reference and not as a copy.
        if (&fill == fresh) attempt.freshWrites = batch.writes;
        return true;
    };
    for (const Fill& fill : pending) {
        // A queued function that throws is dropped alone and the rest go on, whereas a read error
        // ends the whole attempt.
        if (run(fill)) kept.push_back(fill);
        if (!readError.empty()) break;
    }
    if (fresh && readError.empty()) freshRan = run(*fresh);
    if (!readError.empty()) {
        // The write is given up before lose, so the failure observer runs with none open.
        if (holding) AbandonWrite();
        lose(merged, readError);
        return attempt;
    }
    // If the fresh function threw, its caller gets Failed even though the older transactions may
    // still be committed.
    const SaveStatus freshStatus = fresh && !freshRan ? SaveStatus::Failed : SaveStatus::Saved;
    auto keepPending = [&] {
        pending = std::move(kept);
        // The fresh function goes last to keep the order of calls: if two queued ones set a key to
        // 5 and 8, the next reads 8 on every retry.
        if (freshRan) pending.push_back(*fresh);
        pendingValues = merged;
        attempt.status = freshStatus == SaveStatus::Failed ? SaveStatus::Failed : SaveStatus::Pending;
        if (attempt.status == SaveStatus::Failed) attempt.freshWrites.clear();
        return attempt;
    };
    if (!holding) return keepPending();

    IoResult result;
    for (const auto& [key, value] : merged) {
        result = PutValue(key, value);
        if (result.io != Io::Ok) break;
    }
    if (result.io == Io::Ok) result = CommitWrite();
    if (result.io == Io::Busy) {
        AbandonWrite();
        return keepPending();
    }
    if (result.io == Io::Failed) {
        AbandonWrite();
        lose(merged, result.why);
        attempt.freshWrites.clear();
        return attempt;
    }
    // The queue is emptied before the observers run; one that saves from its callback would
    // otherwise run the same transactions again.
    pending.clear();
    pendingValues.clear();
    // Each key is reported once with its final value: 5 and then 8 in one flush gives a single
    // call with 8.
    for (const auto& [key, value] : merged) Notify(key, value);
    attempt.status = freshStatus;
    if (freshStatus == SaveStatus::Failed) attempt.freshWrites.clear();
    return attempt;
}

SaveResult KeyValueStore::Transaction(Fill fill) {
    Attempt attempt = Flush(&fill);
    return SaveResult(attempt.status, std::move(attempt.freshWrites));
}

SaveStatus KeyValueStore::RetryPendingWrites() {
    if (pending.empty()) return SaveStatus::Saved;
    Flush(nullptr);
    return pending.empty() ? SaveStatus::Saved : SaveStatus::Pending;
}

void KeyValueStore::FlushPendingBeforeClose() {
    if (pending.empty()) return;
    // Copied beforehand because the retry rewrites pendingValues.
    SaveResult::Writes waiting = pendingValues;
    if (RetryPendingWrites() == SaveStatus::Pending)
        spdlog::error("store: closing with {} still waiting for the store; they are lost", KeyList(waiting));
}

void KeyValueStore::SetObserver(Observer newObserver) { observer = std::move(newObserver); }

void KeyValueStore::SetFailureObserver(FailureObserver newObserver) { failureObserver = std::move(newObserver); }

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

void KeyValueStore::NotifyFailure(std::string_view why) const {
    if (!failureObserver) return;
    // An exception let out here would leave Flush before it could return its result to the caller.
    try {
        failureObserver(why);
    } catch (...) {
        spdlog::error("store: failure observer failed");
    }
}

}  // namespace engine
