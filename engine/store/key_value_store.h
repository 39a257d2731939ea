#pragma once
// The device key-value store as the game sees it: string keys, each holding one value that
// reads back as an int or as text. Backends supply a few primitives; the shared rules (int
// text, transactions, writes kept pending while another program holds the store, the
// observers, never throwing) live here so every backend agrees.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class SaveStatus {
    Saved,    ///< committed to the store
    Pending,  ///< the store is held by another program: kept, and written on a later try
    Failed,   ///< nothing of it was written, and it will not be
};

/// What became of one set or transaction, and the values it wrote (or will write).
class SaveResult {
public:
    using Writes = std::vector<std::pair<std::string, std::string>>;

    SaveResult() = default;
    SaveResult(SaveStatus status, Writes writes) : status(status), writes(std::move(writes)) {}

    SaveStatus Status() const { return status; }
    /// Saved, or pending and so still on its way: what the player may be shown.
    bool Kept() const { return status != SaveStatus::Failed; }
    explicit operator bool() const { return Kept(); }
    /// The values written under this result; empty when it failed.
    const Writes& Written() const { return writes; }
    bool Wrote(std::string_view key) const;
    std::optional<int32_t> WrittenInt(std::string_view key) const;

private:
    SaveStatus status = SaveStatus::Failed;
    Writes writes;
};

class KeyValueStore {
public:
    /// Reads and sets of one transaction. Reads see the store as it is inside the
    /// transaction, with this transaction's own sets; nothing is written until the fill
    /// returns. A read the store cannot answer fails the whole transaction.
    class Batch {
    public:
        int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
        std::string GetString(std::string_view key, std::string_view defaultValue = "");
        void SetInt(std::string_view key, int32_t value);
        void SetString(std::string_view key, std::string_view value);

    private:
        friend class KeyValueStore;
        Batch(KeyValueStore& store, const SaveResult::Writes& earlier) : store(store), earlier(earlier) {}
        std::optional<std::string> Read(std::string_view key);

        KeyValueStore& store;
        const SaveResult::Writes& earlier;  // sets of the pending transactions run before this one
        // One entry per key, in the order keys were first set; a later set of the same key
        // replaces the value so observers hear each key once.
        SaveResult::Writes writes;
        std::string readError;
    };

    /// May run again on a later frame when the store is held by another program: it must
    /// own what it captures.
    using Fill = std::function<void(Batch&)>;
    using Observer = std::function<void(std::string_view key, std::string_view valueText)>;
    using FailureObserver = std::function<void(std::string_view why)>;

    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    virtual ~KeyValueStore() = default;

    /// The value read as a decimal int32 (pending writes included); defaultValue when absent,
    /// not a whole decimal int32 (read locale-free), or unreadable (logged).
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    /// As GetInt, but nullopt when the store could not be read.
    std::optional<int32_t> ReadInt(std::string_view key, int32_t defaultValue = 0) const;
    SaveResult SetInt(std::string_view key, int32_t value);
    /// The value as text (an int reads as its decimal text); defaultValue when absent or unreadable.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    SaveResult SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;

    /// Commits every set made by fill together, or none of them. Failed, with the store
    /// unchanged, when fill throws, a read fails or the backend cannot commit.
    SaveResult Transaction(Fill fill);

    /// True while writes wait for another program to let go of the store.
    bool HasPendingWrites() const { return !pending.empty(); }
    /// Tries the pending writes again. Saved when nothing is left waiting.
    SaveStatus RetryPendingWrites();

    /// Empty when sets reach lasting storage; otherwise why they cannot (read-only, memory only).
    virtual std::string SaveProblem() const { return {}; }

    /// Called after each successful set (once per key of a transaction, after its commit),
    /// with ints as decimal text. An empty function removes the observer.
    void SetObserver(Observer observer);
    /// Called, with the reason, each time writes are lost: a set or transaction that failed,
    /// or pending writes that failed when tried again.
    void SetFailureObserver(FailureObserver observer);

    /// Decimal text of an int, as every backend stores it.
    static std::string IntText(int32_t value);
    /// Parses the whole text as a decimal int32; nullopt for anything else.
    static std::optional<int32_t> ParseInt(std::string_view text);

protected:
    enum class Io { Ok, Busy, Failed };
    /// The answer of a backend primitive; `why` says what went wrong.
    struct IoResult {
        Io io = Io::Ok;
        std::string why;
    };

    /// Backend primitives; none may throw. ReadValue leaves value empty for an absent key.
    virtual IoResult ReadValue(std::string_view key, std::optional<std::string>& value) const = 0;
    /// Takes the store for writing, waiting only briefly: Busy when another program has it.
    virtual IoResult BeginWrite() = 0;
    virtual IoResult PutValue(std::string_view key, std::string_view valueText) = 0;
    virtual IoResult CommitWrite() = 0;
    virtual void AbandonWrite() = 0;

    /// For a backend's destructor: one last, longer try at what is still pending.
    void FlushPendingBeforeClose();

private:
    struct Attempt;
    /// Pending values first, then the backend; false (logged) when the backend cannot answer.
    bool ReadForDisplay(std::string_view key, std::optional<std::string>& value) const;
    Attempt Flush(const Fill* fresh);
    void Notify(std::string_view key, std::string_view valueText) const;
    void NotifyFailure(std::string_view why) const;

    Observer observer;
    FailureObserver failureObserver;
    std::vector<Fill> pending;
    // What the pending writes will store, as last computed: reads answer from it first.
    SaveResult::Writes pendingValues;
};

}  // namespace engine
