#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// JPEG pictures that the app uploads as Base64 and fetches back as bytes.
class Pictures {
public:
    // Largest picture kept; the app's pictures are at most 1000 pixels a side.
    static constexpr size_t maxBytes = 2 * 1024 * 1024;

    // Standard Base64 with its padding and nothing else (no blanks, no line breaks).
    static std::optional<std::string> decodeBase64(std::string_view text, size_t maxDecoded);
    // The decoded picture when `base64` holds a JPEG of at most maxBytes.
    static std::optional<std::string> decodeJpeg(std::string_view base64);

    // Of the temporary file a picture is written to before it takes its name.
    static constexpr const char* partExtension = ".part";
    // A temporary name beside `path`, which no other write takes; a leftover is known by it.
    static std::string temporaryBeside(const std::string& path);
    // Replaces the file whole: readers never see half a picture.
    static bool write(const std::string& path, const std::string& bytes);
    // Writes the picture whole beside `path`, under a temporary name, which it gives; nothing
    // when it cannot be written (and no file is left).
    static std::optional<std::string> writeBeside(const std::string& path, const std::string& bytes);
    static std::optional<std::string> read(const std::string& path);
};

} // namespace refserver
