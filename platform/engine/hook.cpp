#include "platform/engine/hook.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace plat {

namespace {
// A function-local list: hooks that are static members register during static initialisation,
// whatever the order of the files.
std::vector<const HookBase*>& registry() {
    static std::vector<const HookBase*> hooks;
    return hooks;
}
}  // namespace

HookBase::HookBase(const char* name) : name_(name) { registry().push_back(this); }

HookBase::~HookBase() {
    auto& hooks = registry();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

void HookBase::logDropped() const { Log::Info(std::string(name_) + ": nothing is connected, the call is dropped"); }

std::vector<std::string> HookBase::Unconnected() {
    std::vector<std::string> names;
    for (const HookBase* h : registry())
        if (!h->connected_) names.emplace_back(h->name_);
    return names;
}

int HookBase::ReportUnconnected() {
    const std::vector<std::string> names = Unconnected();
    for (const std::string& n : names) Log::Info("hook " + n + ": nothing connects it");
    return static_cast<int>(names.size());
}

}  // namespace plat
