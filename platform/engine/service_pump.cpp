#include "platform/engine/service_pump.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {
std::vector<ServicePump::Fn>& pumps() {
    static std::vector<ServicePump::Fn> p;
    return p;
}
}  // namespace

void ServicePump::add(Fn fn) {
    auto& p = pumps();
    if (fn && std::find(p.begin(), p.end(), fn) == p.end()) p.push_back(fn);
}

void ServicePump::runAll() {
    // By index: a service may register another while it runs.
    auto& p = pumps();
    for (std::size_t i = 0; i < p.size(); ++i) p[i]();
}

}  // namespace plat
