#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/session.h"

#ifdef PLENQUOR_BROWSER_PAGE
#include "app/web_page.h"
#endif

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (parsed.exit) {
        std::fputs(parsed.out.c_str(), stdout);
        std::fputs(parsed.error.c_str(), stderr);
        return parsed.exitCode;
    }
    int exitCode = 0;
    std::unique_ptr<Session> session = Session::start(parsed.line, argv[0], exitCode);
    if (!session) return exitCode;
#ifdef PLENQUOR_BROWSER_PAGE
    // The page's frames drive the game from here on; the page lives on after main returns.
    runInBrowser(std::move(session));
    return 0;
#else
    while (session->frame()) {
    }
    return session->exitCode();
#endif
}
