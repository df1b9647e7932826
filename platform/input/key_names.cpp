/*
 * Translates between keys and their text names, scanning one table in both directions. Name lookup
 * lowercases both sides, so "ESCAPE" and "escape" both give Key::Back.
 */
#include "platform/input/key_names.h"

#include <cctype>
#include <string>

namespace plat {

namespace {

struct Named {
    Key key;
    const char* name;
};

constexpr Named kNames[] = {
    {Key::R, "R"},           {Key::Space, "Space"},     {Key::A, "A"},           {Key::Back, "Escape"},
    {Key::F11, "F11"},       {Key::Digit1, "1"},        {Key::Digit2, "2"},      {Key::Digit3, "3"},
    {Key::S, "S"},           {Key::Left, "Left"},       {Key::Right, "Right"},   {Key::Up, "Up"},
    {Key::Down, "Down"},     {Key::Enter, "Enter"},     {Key::Tab, "Tab"},       {Key::BackTab, "Shift+Tab"},
    {Key::NextPiece, "NextPiece"}, {Key::PrevPiece, "PrevPiece"}, {Key::Other, "Other"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values other than EOF, which a plain
    // char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Key keyByName(std::string_view name) {
    const std::string n = lower(name);
    // These aliases work one way only: "back" gives Key::Back, whose name comes out as "Escape".
    if (n == "back") return Key::Back;
    if (n == "return") return Key::Enter;
    for (const Named& k : kNames)
        if (lower(k.name) == n) return k.key;
    return Key::None;
}

const char* keyName(Key key) {
    for (const Named& k : kNames)
        if (k.key == key) return k.name;
    // Key::None has no table entry and ends here.
    return "None";
}

}  // namespace plat
