#pragma once
// The device key-value store as the game sees it: string keys, each holding one value that
// reads back as an int or as text. Backends supply four primitives; the shared rules (int
// text, batching, the set observer, never throwing) live here so every backend agrees.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    /// Sets collected by a Transaction fill; nothing is written until the fill returns.
    class Batch {
    public:
        void SetInt(std::string_view key, int32_t value);
        void SetString(std::string_view key, std::string_view value);

    private:
        friend class KeyValueStore;
        Batch() = default;
        // One entry per key, in the order keys were first set; a later set of the same key
        // replaces the value so observers hear each key once.
        std::vector<std::pair<std::string, std::string>> writes;
    };

    using Observer = std::function<void(std::string_view key, std::string_view valueText)>;

    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    virtual ~KeyValueStore() = default;

    /// The stored value read as a decimal int32; defaultValue when absent or not a whole
    /// decimal int32 (read locale-free).
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    /// The stored value as text (an int reads as its decimal text); defaultValue when absent.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;

    /// Commits every set made by fill together, or none of them. Returns false, with the
    /// store unchanged, when fill throws or the backend cannot commit.
    bool Transaction(const std::function<void(Batch&)>& fill);

    /// Called after each successful set (once per key of a transaction, after its commit),
    /// with ints as decimal text. An empty function removes the observer.
    void SetObserver(Observer observer);

    /// Decimal text of an int, as every backend stores it.
    static std::string IntText(int32_t value);
    /// Parses the whole text as a decimal int32; nullopt for anything else.
    static std::optional<int32_t> ParseInt(std::string_view text);

protected:
    /// Backend primitives. They must not throw; a write that fails logs one line and
    /// returns false.
    virtual std::optional<std::string> ReadValue(std::string_view key) const = 0;
    virtual bool ContainsKey(std::string_view key) const = 0;
    virtual bool WriteValue(std::string_view key, std::string_view valueText) = 0;
    virtual bool WriteAll(const std::vector<std::pair<std::string, std::string>>& writes) = 0;

private:
    void Notify(std::string_view key, std::string_view valueText) const;

    Observer observer;
};

}  // namespace engine
