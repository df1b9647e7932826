#pragma once
// In-memory PNG encoding for screenshots. The same pixels always give the same bytes
// (no time stamp, fixed compression), so reference images compare byte for byte.
#include <cstdint>
#include <string>

namespace plat {

// rgb: height rows of width 8-bit RGB triples, pitch bytes apart. False (out empty) on failure.
bool encodePngRgb(const std::uint8_t* rgb, int width, int height, int pitch, std::string& out);

}  // namespace plat
