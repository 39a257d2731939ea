#pragma once
// Non-owning references that read as none once their object is destroyed.
#include <memory>

namespace engine {

struct LifeFlag {
    bool alive = true;
};
using LifeToken = std::shared_ptr<LifeFlag>;

/// A pointer plus the life token of what it points at. Get() is null once that died.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <typename U>
    Ref(U* object) : ptr(object), life(object ? object->Life() : nullptr) {}
    template <typename U>
    Ref(const Ref<U>& other) : ptr(other.Get()), life(other.Get() ? other.Token() : nullptr) {}

    T* Get() const { return (life && life->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    const LifeToken& Token() const { return life; }
    void Reset() { ptr = nullptr; life.reset(); }

private:
    T* ptr = nullptr;
    LifeToken life;
};

}  // namespace engine
