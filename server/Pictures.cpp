/*
 * Turns uploaded Base64 into checked JPEG bytes and keeps pictures as files that take their name
 * only once fully written. decodeJpeg relies on decodeBase64, and bad input gives nothing at
 * either step. write and the picture batches both start from writeBeside, which fills a temporary
 * file in the target's folder; the rename to the real name comes after.
 */
#include "Pictures.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Secrets.h"

namespace refserver {

namespace {

bool isBase64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::optional<std::string> Pictures::decodeBase64(std::string_view text, size_t maxDecoded)
{
    // The size here still counts the padding, hence the 2 spare bytes: with a cap of 4, eight
    // characters make 6 and pass, and "==" then brings them down to 4. The exact check follows the
    // decoding.
    if (text.empty() || text.size() % 4 != 0 || text.size() / 4 * 3 > maxDecoded + 2)
        return std::nullopt;
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // EVP_DecodeBlock skips blanks at the ends, so the strict alphabet has to be checked first.
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!isBase64Char(text[i]))
            return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int size = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (size < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" gives 3, cut here to 1.
    out.resize(size_t(size) - padding);
    if (out.size() > maxDecoded)
        return std::nullopt;
    return out;
}

std::optional<std::string> Pictures::decodeJpeg(std::string_view base64)
{
    std::optional<std::string> bytes = decodeBase64(base64, maxBytes);
    // Every JPEG starts with the start-of-image marker and a further marker.
    if (!bytes || bytes->size() < 4 || bytes->compare(0, 3, "\xFF\xD8\xFF") != 0)
        return std::nullopt;
    return bytes;
}

bool Pictures::write(const std::string& path, const std::string& bytes)
{
    const std::optional<std::string> temporary = writeBeside(path, bytes);
    if (!temporary)
        return false;
    std::error_code renamed;
    std::filesystem::rename(*temporary, path, renamed);
    if (renamed) {
        // A code of its own, so that the clean-up does not overwrite the rename's result returned
        // below.
        std::error_code error;
        std::filesystem::remove(*temporary, error);
    }
    return !renamed;
}

std::string Pictures::temporaryBeside(const std::string& path)
{
    return path + "." + Secrets::randomHex(6) + partExtension;
}

std::optional<std::string> Pictures::writeBeside(const std::string& path, const std::string& bytes)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // A folder that cannot be made shows up as a failed write below.
    fs::create_directories(fs::path(path).parent_path(), error);
    std::string temporary = temporaryBeside(path);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        // Flushed here because a full disk may show only then, and the stream's destructor would
        // not report it.
        if (file.write(bytes.data(), std::streamsize(bytes.size())) && file.flush())
            return temporary;
    }
    fs::remove(temporary, error);
    return std::nullopt;
}

std::optional<std::string> Pictures::read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace refserver
