#pragma once
// Weak handles between scene objects and components: a handle to something destroyed reads as null.
#include <memory>

namespace plat {

struct LifeToken {
    bool alive = true;
};
using LifeTokenPtr = std::shared_ptr<LifeToken>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p, LifeTokenPtr token) : ptr_(p), token_(std::move(token)) {}
    // Anything that carries its own token (objects and components) converts implicitly.
    template <class U>
    Ref(U* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.getUnchecked()), token_(other.token()) {}

    T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr, token_.reset(); }

    T* getUnchecked() const { return ptr_; }
    const LifeTokenPtr& token() const { return token_; }

private:
    T* ptr_ = nullptr;
    LifeTokenPtr token_;
};

}  // namespace plat
