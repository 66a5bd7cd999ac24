#include "settings/fileencoding.h"

#include <cstdint>
#include <utility>

namespace {

constexpr std::string_view littleEndianMark = "\xFF\xFE";
constexpr std::string_view bigEndianMark = "\xFE\xFF";

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUnit(std::string &out, char16_t unit, bool bigEndian)
{
    const char high = char(unit >> 8), low = char(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// The character that starts text, and its length in bytes; a length of 0 where the bytes there
// are not well-formed UTF-8 (a surrogate, too long a form, a cut sequence).
std::pair<char32_t, std::size_t> utf8Character(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return { lead, 1 };
    const std::size_t length = lead > 0xF4 ? 0
        : lead >= 0xF0                     ? 4
        : lead >= 0xE0                     ? 3
        : lead >= 0xC0                     ? 2
                                           : 0;
    if (length == 0 || text.size() < length)
        return { 0, 0 };
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return { 0, 0 };
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t least[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (c < least[length] || c > 0x10FFFF || isSurrogate(c))
        return { 0, 0 };
    return { c, length };
}

std::string utf8FromUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return char16_t(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string text;
    // An odd last byte is half a character and cannot be read.
    const std::size_t end = bytes.size() & ~std::size_t(1);
    for (std::size_t i = 0; i < end; i += 2) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 2 < end) {
            const char16_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                appendUtf8(text, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (unit >= 0xDC80 && unit <= 0xDCFF)
            text += char(unit - 0xDC00);
        else if (isSurrogate(unit))
            appendUtf8(text, 0xFFFD);
        else
            appendUtf8(text, unit);
    }
    return text;
}

} // namespace

FileText textFromFile(std::string_view bytes)
{
    if (bytes.starts_with(littleEndianMark))
        return { utf8FromUtf16(bytes.substr(2), false), FileEncoding::Utf16LittleEndian };
    if (bytes.starts_with(bigEndianMark))
        return { utf8FromUtf16(bytes.substr(2), true), FileEncoding::Utf16BigEndian };
    return { std::string(bytes), FileEncoding::Bytes };
}

std::string fileFromText(std::string_view text, FileEncoding encoding)
{
    if (encoding == FileEncoding::Bytes)
        return std::string(text);
    const bool bigEndian = encoding == FileEncoding::Utf16BigEndian;
    std::string bytes(bigEndian ? bigEndianMark : littleEndianMark);
    while (!text.empty()) {
        const auto [c, length] = utf8Character(text);
        if (length == 0) {
            appendUnit(bytes, char16_t(0xDC00 + static_cast<unsigned char>(text[0])), bigEndian);
            text.remove_prefix(1);
            continue;
        }
        if (c >= 0x10000) {
            appendUnit(bytes, char16_t(0xD800 + ((c - 0x10000) >> 10)), bigEndian);
            appendUnit(bytes, char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)), bigEndian);
        } else {
            appendUnit(bytes, char16_t(c), bigEndian);
        }
        text.remove_prefix(length);
    }
    return bytes;
}
