// settings.json, as any bytes: every address the game may open stays a text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/device/settings.h"
#include "platform/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::Log::setEcho(false);
    const plat::AppSettings s =
        plat::AppSettings::parse(std::string_view(reinterpret_cast<const char*>(data), size), "settings.json");
    if (s.storePageUrl().find("id=") == std::string::npos) __builtin_trap();
    (void)s.privacyPolicyUrl();
    (void)s.raw.dump();  // other parts walk the document; it must be shallow enough to walk
    return 0;
}
