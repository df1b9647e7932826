#pragma once
// A named hook: a function one part of the program calls and another part connects, so that
// neither has to know the other. Every hook registers itself by name while it exists. Whatever
// is left unconnected can be listed (ReportUnconnected, once at start-up), and calling an
// unconnected hook logs one line naming it instead of doing nothing in silence.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace plat {

class HookBase {
  public:
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;

    const char* name() const { return name_; }
    bool connected() const { return connected_; }

    // Every hook that exists now and has nothing connected, in the order they came to exist.
    static std::vector<std::string> Unconnected();
    // One log line for each of them; returns how many there were.
    static int ReportUnconnected();

  protected:
    explicit HookBase(const char* name);
    ~HookBase();
    // The line a call to an unconnected hook leaves in the log.
    void logDropped() const;

    bool connected_ = false;

  private:
    const char* name_;
};

template <class Sig>
class Hook;

template <class R, class... A>
class Hook<R(A...)> : public HookBase {
  public:
    explicit Hook(const char* name) : HookBase(name) {}
    ~Hook() = default;

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Hook>>>
    Hook& operator=(F&& f) {
        fn_ = std::forward<F>(f);
        connected_ = static_cast<bool>(fn_);
        return *this;
    }
    Hook& operator=(std::nullptr_t) {
        fn_ = nullptr;
        connected_ = false;
        return *this;
    }
    explicit operator bool() const { return connected_; }

    // Calls what is connected; unconnected, logs one line naming the hook and returns R{}.
    R operator()(A... args) const {
        if (fn_) return fn_(std::forward<A>(args)...);
        logDropped();
        if constexpr (!std::is_void_v<R>) return R{};
    }

  private:
    std::function<R(A...)> fn_;
};

}  // namespace plat
