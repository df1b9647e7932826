/*
 * Matches scheme and host exactly, case included: "localhost" over http is refused, while the IPv6
 * loopback passes with or without brackets.
 */
#include "platform/online/http_address.h"

namespace plat {

bool isLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "[::1]" || host == "::1"; }

std::string refusalFor(const std::string& scheme, const std::string& host) {
    if (scheme == "http") return isLoopbackHost(host) ? std::string() : "plain http is only allowed to a loopback address";
    if (scheme != "https") return "only https addresses are fetched";
    return {};
}

}  // namespace plat
