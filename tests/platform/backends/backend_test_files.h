/*
 * Everything here reports failure through an empty result instead of throwing or asserting, so a
 * test has to check the path, the bytes or the image width before relying on it.
 */
#pragma once
// Small helpers for the backend tests: a temporary asset folder and reading a PNG back.
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plat::test {

// Owns one uniquely named folder and deletes it with all its contents when it goes out of scope.
class TempDir {
  public:
    TempDir() {
        // mkdtemp replaces the six X characters in place, so the string must be writable and must
        // end with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "plenquor-backends-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, while the first owner might still be
    // using it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
    void write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path p = file(relative);
        // Creates missing parents, so a nested name such as "fonts/a.ttf" works directly.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

  private:
    std::string path_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RgbImage {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const {
        // Rows are stored one after another with three bytes per pixel. In an image 4 wide, pixel
        // (1, 2) starts at (2 * 4 + 1) * 3 = 27. Both coordinates must lie inside the image.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

// Empty image (w == 0) when the file is not a readable PNG.
inline RgbImage readPng(const std::string& path) {
    RgbImage out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    // Must be set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> px(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) return out;
    out.w = static_cast<int>(image.width);
    out.h = static_cast<int>(image.height);
    out.px = std::move(px);
    return out;
}

}  // namespace plat::test
