// The saved game file, as any bytes: a record that reads writes back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    data record;
    std::string why;
    if (!data::fromJson(std::string_view(reinterpret_cast<const char*>(bytes), size), record, why)) return 0;
    data again;
    if (!data::fromJson(record.toJson(), again, why) || again.listdata != record.listdata ||
        again.blockTypeData != record.blockTypeData)
        __builtin_trap();
    return 0;
}
