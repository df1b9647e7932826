#include "platform/engine/quit_signals.h"

#include <signal.h>

#include <initializer_list>

namespace plat {
namespace {

volatile sig_atomic_t gSignal = 0;

extern "C" void onQuitSignal(int signal) {
    // A second signal while the first is being handled ends the process the usual way: a game
    // that cannot save within the grace period must not be unkillable.
    if (gSignal != 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    gSignal = signal;
}

}  // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads (a script on a pipe) return, so the loop sees the request.
    action.sa_flags = 0;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &action, nullptr);
}

int quitSignal() {
    return gSignal;
}

const char* quitSignalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return signal == 0 ? "" : "a signal";
    }
}

}  // namespace plat
