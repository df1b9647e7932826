#pragma once
// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C in a terminal, a closed terminal) ask the
// application to quit the way closing its window does, so the game in progress is saved.
namespace plat {

// Installs the handlers; before the window system starts, so it leaves them in place.
void installQuitSignals();
// The signal that asked to quit, or 0.
int quitSignal();
// The signal's name ("SIGTERM"), or "" for 0.
const char* quitSignalName(int signal);

}  // namespace plat
