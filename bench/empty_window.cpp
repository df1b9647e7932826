// The floor the power benchmark compares the game with: the cheapest SDL2 program that opens the
// same window and draws into it. `present` clears and presents every 10 ms (what a game that
// redraws every frame cannot go below); `wait` draws once and then sleeps on events (what an idle
// screen cannot go below). Prints the monotonic clock after its first present, like the game's
// --report-first-frame, so both are timed from fork to the same point.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void reportFirstFrame() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("first-frame %lld.%09ld\n", static_cast<long long>(ts.tv_sec), ts.tv_nsec);
    std::fflush(stdout);
}

bool quitIn(const SDL_Event& e) { return e.type == SDL_QUIT; }

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "present";
    const int width = argc > 2 ? std::atoi(argv[2]) : 450;
    const int height = argc > 3 ? std::atoi(argv[3]) : 900;
    // "once": one frame and out, for the start-up floor.
    const bool present = std::strcmp(mode, "present") == 0;
    const bool once = std::strcmp(mode, "once") == 0;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
        return 1;
    }
    auto draw = [renderer] {
        SDL_SetRenderDrawColor(renderer, 40, 44, 60, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    draw();
    reportFirstFrame();
    bool running = !once;
    while (running) {
        SDL_Event e;
        if (present) {
            while (SDL_PollEvent(&e))
                if (quitIn(e)) running = false;
            draw();
            SDL_Delay(10);
        } else if (SDL_WaitEvent(&e)) {
            if (quitIn(e)) running = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
