#pragma once
// The browser's side of the composition root: the page's frames drive the session, every write to
// the data folder is copied to the browser's lasting storage, and tests read the game's state.
#include <memory>

#include "app/session.h"

// Hands the session to the page's frame loop and returns; the session lives as long as the page.
void runInBrowser(std::unique_ptr<Session> session);
