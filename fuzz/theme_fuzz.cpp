// A theme file, as any bytes, read the way the theme loader reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/json_read.h"
#include "themes/themes_asset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json j;
    std::string why;
    if (!plat::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), j, why)) return 0;
    Themes theme;
    std::string err;
    theme.LoadJson(j, err);
    for (std::string_view name : Themes::PictureNames())
        if (theme.picture(name) == nullptr) __builtin_trap();
    return 0;
}
