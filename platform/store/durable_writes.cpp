/*
 * Holds one process-wide callback, which an announcement runs on the calling thread before
 * returning; an empty one is skipped.
 */
#include "platform/store/durable_writes.h"

#include <utility>

namespace plat {
namespace {

std::function<void()>& listener() {
    static std::function<void()> l;
    return l;
}

}  // namespace

void setDurableWriteListener(std::function<void()> l) { listener() = std::move(l); }

void announceDurableWrite() {
    if (listener()) listener()();
}

}  // namespace plat
