#pragma once
// A value or the one-line reason there is none. Resource loading never throws: every
// failure comes back as a Result whose error text is ready for the log.
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <typename T>
class Result {
public:
    static Result Ok(T v) {
        Result r;
        r.value.emplace(std::move(v));
        return r;
    }
    static Result Fail(std::string message) {
        Result r;
        r.error = message.empty() ? std::string("unknown error") : std::move(message);
        return r;
    }

    bool IsOk() const { return value.has_value(); }
    explicit operator bool() const { return IsOk(); }
    T& Value() { return *value; }
    const T& Value() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
    const std::string& Error() const { return error; }

private:
    Result() = default;
    std::optional<T> value;
    std::string error;
};

}  // namespace engine
