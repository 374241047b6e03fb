#pragma once
// Non-owning references to scene objects and components that read as null once the target is
// destroyed. Scenes own every object; everything else holds one of these (or a raw pointer it
// knows lives as long as itself) so that a reference kept across a scene load never dangles.
#include <memory>

namespace vc {

// Carried by every scene object and component; its expiry is the moment of destruction.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment): keeps its own
    std::weak_ptr<char> watch() const { return token_; }
    void end() { token_.reset(); }
    bool ended() const { return token_ == nullptr; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) { reset(target); }
    template <class U>
    Weak(const Weak<U>& other) : ptr_(other.get()), watch_(other.watch()) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        watch_ = target ? target->lifetime().watch() : std::weak_ptr<char>{};
    }
    // The target, or null if none was set or it has been destroyed.
    T* get() const { return watch_.expired() ? nullptr : ptr_; }
    std::weak_ptr<char> watch() const { return watch_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Weak& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace vc
