#include "platform/engine/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace plat {
namespace {

volatile sig_atomic_t gSignal = 0;
int gNullFd = -1;

extern "C" void onQuitSignal(int signal) {
    // A second signal while the first is being handled ends the process the usual way: a game
    // that cannot save within the grace period must not be unkillable.
    if (gSignal != 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    gSignal = signal;
    // A script read from a pipe may be about to wait for its next line, which would never come:
    // from now on standard input reads as ended, so the loop gets back to its frames and quits.
    if (gNullFd >= 0) ::dup2(gNullFd, STDIN_FILENO);
}

}  // namespace

void installQuitSignals() {
    if (gNullFd < 0) gNullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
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
