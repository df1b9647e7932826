#pragma once
// Which addresses may be fetched at all, whatever carries the request: HTTPS, or plain HTTP to a
// literal loopback address (a server a test started). A name could resolve anywhere, so only
// literal addresses count as loopback.
#include <string>

namespace plat {

bool isLoopbackHost(const std::string& host);

// Empty when an address with this scheme and host may be fetched; otherwise why not.
std::string refusalFor(const std::string& scheme, const std::string& host);

}  // namespace plat
