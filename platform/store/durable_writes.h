#pragma once
// Where the data folder lives in memory and reaches lasting storage in a step of its own (the
// browser copies it to IndexedDB), that step listens here: every preference set and every file
// replace is announced once it has returned.
#include <functional>

namespace plat {

// Empty: nobody listens (the desktop, whose writes are durable when they return).
void setDurableWriteListener(std::function<void()> listener);
void announceDurableWrite();

}  // namespace plat
