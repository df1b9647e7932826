/*
 * Feeds a run from a text stream: applyPreamble consumes the leading settings, then beforeFrame
 * executes lines until one asks for frames to pass. Both read through nextLine, and the first line
 * that is no preamble verb passes from one to the other in pending_. Verbs that act for the player
 * become events injected into the runner, while others set the clock, the ad network or push
 * messages directly, or write out dumpState. The first error is kept in error_ with the script's
 * name and line number, and beforeFrame returns false from then on.
 */
#include "platform/automation/script_driver.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/device/clock.h"
#include "platform/device/toasts.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/input/key_names.h"
#include "platform/loop/runner.h"
#include "platform/online/ad_network.h"
#include "platform/online/push_messaging.h"
#include "platform/render/camera.h"
#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/scene_renderer.h"
#include "platform/ui/ui_input.h"

namespace plat {

namespace {

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The whole text must be one finite number: "1.5x", "inf" and "1e50", which overflows to infinity,
// are all refused. out is written even on failure, so read it only after true.
bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

// "ad fill on|off", "ad latency SECONDS", "ad fail MESSAGE", "ad video SECONDS": how our ad
// network behaves from now on. Empty on success, else what is wrong.
std::string adVerb(const std::string& args) {
    // The first word picks the setting; the rest of the line is its value and may contain spaces.
    std::istringstream ss(args);
    std::string what;
    ss >> what;
    std::string value;
    std::getline(ss, value);
    value = trim(value);
    AdSettings& s = AdNetwork::get().settings();
    if (what == "fill") {
        if (value != "on" && value != "off") return "ad fill: expected on or off";
        s.fill = value == "on";
        return {};
    }
    if (what == "latency" || what == "video") {
        float v;
        if (!parseFloat(value, v) || v < 0 || v > 3600) return "ad " + what + ": expected seconds from 0 to 3600";
        (what == "latency" ? s.latencySeconds : s.videoSeconds) = v;
        return {};
    }
    if (what == "fail") {
        // The quotes are optional. The size test keeps a single quote character from counting as
        // both ends, and a bare pair of quotes leaves an empty message, which is refused.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.empty()) return "ad fail: expected a message";
        // Loads fail from now on, with this message.
        s.failMessage = value;
        // A later "ad fill on" sets this flag again but leaves failMessage as it was.
        s.fill = false;
        return {};
    }
    return "ad: expected fill, latency, fail or video";
}

}  // namespace

// Takes over the stream: the destructor closes it unless it is stdin.
ScriptDriver::ScriptDriver(std::FILE* in, std::string name) : in_(in), name_(std::move(name)) {}
ScriptDriver::~ScriptDriver() {
    if (in_ && in_ != stdin) std::fclose(in_);
}

// The result is always false, so a caller can record the error and leave in one statement.
bool ScriptDriver::fail(const std::string& message) {
    error_ = name_ + ":" + std::to_string(lineNo_) + ": " + message;
    return false;
}

// Gives the next line with content, without its comment and outer blanks; false at the end of the
// stream. A held-back line comes first and was counted when it was read, so an error in it still
// names the right line.
bool ScriptDriver::nextLine(std::string& line) {
    if (hasPending_) {
        hasPending_ = false;
        line = pending_;
        return true;
    }
    for (;;) {
        std::string raw;
        int ch;
        // Tells an empty line from the end of the stream. A last line without a newline still
        // counts.
        bool any = false;
        while ((ch = std::fgetc(in_)) != EOF) {
            any = true;
            if (ch == '\n') break;
            raw.push_back(static_cast<char>(ch));
        }
        if (!any) return false;
        ++lineNo_;
        // The cut comes before any verb sees the line, so not even a quoted message or a path can
        // contain '#'.
        std::size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.resize(hash);
        line = trim(raw);
        if (!line.empty()) return true;
    }
}

// Reaching the end of the script here is a success as well; only a malformed line gives false.
bool ScriptDriver::applyPreamble() {
    std::string line;
    while (nextLine(line)) {
        std::istringstream ss(line);
        std::string verb;
        ss >> verb;
        if (verb == "pref") {
            std::string key, type;
            ss >> key >> type;
            std::string value;
            std::getline(ss, value);
            value = trim(value);
            if (type == "int") {
                char* end = nullptr;
                long v = std::strtol(value.c_str(), &end, 10);
                // "12px" leaves end at the 'p' and is refused. Empty text needs its own test,
                // because there end already stands on the terminator.
                if (value.empty() || *end != '\0') return fail("pref: not an integer: " + value);
                Prefs::store().setInt(key, static_cast<int>(v));
            } else if (type == "text") {
                // The value may be empty, which stores an empty text.
                Prefs::store().setText(key, value);
            } else {
                return fail("pref: type must be int or text");
            }
        } else if (verb == "date") {
            std::string d;
            ss >> d;
            Clock::setToday(d);
        } else if (verb == "ad") {
            std::string r;
            std::getline(ss, r);
            if (std::string err = adVerb(trim(r)); !err.empty()) return fail(err);
        } else {
            // This line belongs to the run itself; it is held so that beforeFrame gets it first.
            pending_ = line;
            hasPending_ = true;
            return true;
        }
    }
    // Keeps beforeFrame from reading the finished stream again.
    ended_ = true;
    return true;
}

// Remembers the position because "release" names none: the finger lifts where it was last pressed
// or moved.
bool ScriptDriver::pointer(int kind, Vec2 screen, Runner& runner) {
    InputEvent e;
    e.kind = static_cast<InputEvent::Kind>(kind);
    e.x = screen.x;
    e.y = screen.y;
    e.pointer = 0;
    lastPointer_ = screen;
    runner.inject(e);
    return true;
}

// Runs one verb. A verb that needs time to pass only sets framesToWait_; the counting is done in
// beforeFrame.
bool ScriptDriver::execute(const std::string& line, Runner& runner) {
    std::istringstream ss(line);
    std::string verb;
    ss >> verb;
    auto rest = [&ss] {
        std::string r;
        std::getline(ss, r);
        return trim(r);
    };
    // Converts world units to window pixels. The camera is fitted first, so the point is computed
    // from the fitted view.
    auto worldPoint = [&](Vec2& out) -> bool {
        std::string xs, ys;
        ss >> xs >> ys;
        float x, y;
        if (!parseFloat(xs, x) || !parseFloat(ys, y)) return fail(verb + ": expected X Y");
        Camera* cam = Camera::main.get();
        if (!cam) return fail(verb + ": no camera in the scene");
        runner.fitCamera();
        out = cam->WorldToScreenPoint({x, y, 0});
        return true;
    };
    auto screenPoint = [&](Vec2& out) -> bool {
        std::string xs, ys;
        ss >> xs >> ys;
        if (!parseFloat(xs, out.x) || !parseFloat(ys, out.y)) return fail(verb + ": expected X Y");
        return true;
    };
    Vec2 p;
    // One second is 100 frames, rounded to the nearest: "wait 0.25" gives 25. Below half a frame,
    // as in "wait 0.004", the count is 0 and the next verb runs without a frame between.
    if (verb == "wait") {
        float s;
        if (!parseFloat(rest(), s) || s < 0) return fail("wait: expected seconds");
        // Frames of the fixed step; the first of them is the next one.
        framesToWait_ = static_cast<std::int64_t>(std::llround(static_cast<double>(s) * 100.0));
        return true;
    }
    if (verb == "frames") {
        std::string n = rest();
        char* end = nullptr;
        long v = std::strtol(n.c_str(), &end, 10);
        if (n.empty() || *end != '\0' || v < 0) return fail("frames: expected a count");
        framesToWait_ = v;
        return true;
    }
    // The point is worked out first, so a bad coordinate or a missing camera fails the line before
    // any event is injected.
    if (verb == "press") return worldPoint(p) && pointer(static_cast<int>(InputEvent::Kind::PointerDown), p, runner);
    if (verb == "move") return worldPoint(p) && pointer(static_cast<int>(InputEvent::Kind::PointerMove), p, runner);
    if (verb == "spress") return screenPoint(p) && pointer(static_cast<int>(InputEvent::Kind::PointerDown), p, runner);
    if (verb == "smove") return screenPoint(p) && pointer(static_cast<int>(InputEvent::Kind::PointerMove), p, runner);
    if (verb == "release") return pointer(static_cast<int>(InputEvent::Kind::PointerUp), lastPointer_, runner);
    if (verb == "click") {
        std::string path = rest();
        Object* o = runner.world().FindPath(path);
        if (!o) return fail("click: no object at " + path);
        Button* button = o->GetComponent<Button>();
        if (!button) return fail("click: no button at " + path);
        // Before the first frame the player has seen nothing, and what the scene starts with
        // (a splash, say) is not laid out yet, so nothing could be aimed at.
        if (runner.framesRun() == 0) return fail("click: nothing is on screen before the first frame");
        // Earlier verbs may have changed the scene since the last frame, so the hit areas are
        // computed anew before aiming.
        runner.scene().layoutForInput(runner.world(), runner.host().renderer());
        const UiHit* own = nullptr;
        // If the object is listed more than once, its last entry is used.
        for (const UiHit& h : runner.scene().hits())
            if (h.object == o) own = &h;
        if (!own) return fail("click: " + path + " is not on screen");
        // A finger aims at the middle of the button; whatever is drawn over that point gets it.
        const Vec2 at{(own->x0 + own->x1) * 0.5f, (own->y0 + own->y1) * 0.5f};
        // The button must be what the hit test finds at its own middle: with edges at 100 and 180,
        // the finger lands at 140. A hit on the same object that does not yield this button is
        // reported as not enabled, any other object as the cover.
        if (const UiInput::Target top = UiInput::targetAt(runner.scene(), at); top.button != button) {
            if (top.hit && top.hit->object == o) return fail("click: " + path + " is not enabled");
            return fail("click: " + path + " is covered by " + top.hit->object->path());
        }
        // Both events are injected in one go, with no frame asked for between them.
        pointer(static_cast<int>(InputEvent::Kind::PointerDown), at, runner);
        pointer(static_cast<int>(InputEvent::Kind::PointerUp), at, runner);
        return true;
    }
    if (verb == "key") {
        std::string n = rest();
        InputEvent e;
        // Ctrl+Q is the window's own quit request, not a key the game sees.
        if (n == "Ctrl+Q" || n == "ctrl+q") {
            e.kind = InputEvent::Kind::Quit;
            runner.inject(e);
            return true;
        }
        Key k = keyByName(n);
        if (k == Key::None || k == Key::Other) return fail("key: unknown key " + n);
        e.kind = InputEvent::Kind::KeyDown;
        e.key = k;
        runner.inject(e);
        return true;
    }
    if (verb == "focus") {
        std::string v = rest();
        if (v != "on" && v != "off") return fail("focus: expected on or off");
        InputEvent e;
        e.kind = InputEvent::Kind::Focus;
        e.value = v == "on";
        runner.inject(e);
        return true;
    }
    if (verb == "date") {
        Clock::setToday(rest());
        return true;
    }
    if (verb == "ad") {
        std::string err = adVerb(rest());
        return err.empty() || fail(err);
    }
    // Push messaging has no sender on a desktop; a script plays the service's part.
    if (verb == "push-token") {
        std::string token = rest();
        if (token.empty()) return fail("push-token: expected a token");
        PushMessaging::deliverToken(token);
        return true;
    }
    if (verb == "push-message") {
        std::string from = rest();
        if (from.empty()) return fail("push-message: expected the sender");
        PushMessaging::deliverMessage({from, {}});
        return true;
    }
    if (verb == "pref") return fail("pref: only before the first other verb");
    // Asks for no frame, so the file shows the state after the verbs before it, even those since
    // the last frame.
    if (verb == "dump") {
        std::string path = rest();
        nlohmann::ordered_json j = dumpState(runner);
        if (!writeFileAtomic(path, j.dump(1) + "\n")) return fail("dump: cannot write " + path);
        return true;
    }
    // The picture is taken during the next frame, so one frame is requested; the verbs that follow
    // act only after it.
    if (verb == "shot") {
        runner.captureNextFrame(rest());
        framesToWait_ = 1;
        return true;
    }
    return fail("unknown verb " + verb);
}

// True means that a frame should run. With "frames 3" the call that reads it leaves 2 and returns
// true, two more calls count down to 0, and the fourth reads the next line.
bool ScriptDriver::beforeFrame(Runner& runner) {
    if (!error_.empty()) return false;
    if (framesToWait_ > 0) {
        --framesToWait_;
        return true;
    }
    std::string line;
    // Verbs that ask for no time run back to back within a single call.
    while (!ended_) {
        if (!nextLine(line)) {
            ended_ = true;
            break;
        }
        if (!execute(line, runner)) return false;
        if (framesToWait_ > 0) {
            // The frame about to run is the first of those asked for.
            --framesToWait_;
            return true;
        }
    }
    return false;
}

// Taking a dump changes state: it lays the scene out and empties the captured log.
nlohmann::ordered_json ScriptDriver::dumpState(Runner& runner) {
    nlohmann::ordered_json j;
    j["frame"] = Time::frameCount;
    j["time"] = Time::time;
    j["seed"] = Random::Seed();
    // The game writes before the sections below, so a key it shares with one of them is
    // overwritten.
    if (gameDump) gameDump(j);
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const PrefEntry& e : Prefs::store().all()) {
        if (e.isText) prefs[e.key] = e.textValue;
        else prefs[e.key] = e.intValue;
    }
    j["prefs"] = prefs;
    j["ads"] = AdNetwork::get().describe();
    j["toast"] = {{"text", Toasts::current()}, {"secondsLeft", Toasts::remainingSeconds()}, {"shown", Toasts::shownCount()}};
    j["screenSaver"] = Application::screenSaverAllowed();
    runner.scene().layoutForInput(runner.world(), runner.host().renderer());
    const Button* focused = runner.focus().shown(runner.scene());
    // Null, rather than a missing key, when no button shows the focus.
    j["focus"] = focused ? nlohmann::ordered_json(focused->gameObject()->path()) : nlohmann::ordered_json(nullptr);
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const LogLine& line : Log::captured()) log.push_back(line.text);
    j["log"] = log;
    // The key is present only when lines were lost.
    if (Log::droppedCaptured() > 0) j["logDropped"] = Log::droppedCaptured();
    // A dump hands its lines over: a long run keeps only what the next dump will show.
    Log::clearCaptured();
    // Where the last drawn frame put each picture and label (window pixels, y down), and how the
    // camera maps the world onto the window, for checks of the layout at any window shape.
    nlohmann::ordered_json layout = nlohmann::ordered_json::object();
    // Laid out again now: the objects of the last drawn frame may have gone with a scene reload.
    runner.scene().layoutForInput(runner.world(), runner.host().renderer());
    // Keyed by path, so of two pictures or labels with the same path the later one stays.
    for (const UiHit& h : runner.scene().laidOut())
        if (h.object && !h.object->isDestroyed()) layout[h.object->path()] = {h.x0, h.y0, h.x1, h.y1};
    j["layout"] = layout;
    if (const Camera* cam = Camera::main.get()) {
        // The unit is the pixel step from world (0,0) to (1,1). With these at (270,480) and
        // (326,424) it is (56,-56): the second number is negative because world y grows upward and
        // pixels downward.
        const Vec2 o = cam->WorldToScreenPoint({0, 0, 0}), u = cam->WorldToScreenPoint({1, 1, 0});
        j["camera"] = {{"origin", {o.x, o.y}}, {"unit", {u.x - o.x, u.y - o.y}}};
    }
    return j;
}

}  // namespace plat
