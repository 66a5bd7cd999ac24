#include "settings/fileencoding.h"

#include <cstdint>
#include <optional>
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

// An unpaired surrogate in the three bytes UTF-8 would give it, were it a character, which text
// starts with: ED, A0 to BF, then 80 to BF.
bool startsWithSurrogate(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    return text.size() >= 3 && byte(0) == 0xED && byte(1) >= 0xA0 && byte(1) <= 0xBF
        && (byte(2) & 0xC0) == 0x80;
}

FileText utf8FromUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return char16_t(bigEndian ? first << 8 | second : second << 8 | first);
    };
    const std::size_t end = bytes.size() & ~std::size_t(1);
    const auto pairs = [&](std::size_t i) {
        return i + 2 < end && unitAt(i) >= 0xD800 && unitAt(i) <= 0xDBFF && unitAt(i + 2) >= 0xDC00
            && unitAt(i + 2) <= 0xDFFF;
    };
    // U+DC80 to U+DCFF alone stand for the byte of text that writing them came from.
    const auto byteAt = [&](std::size_t i) {
        const bool lone = i + 2 <= end && unitAt(i) >= 0xDC80 && unitAt(i) <= 0xDCFF;
        return lone ? std::optional<unsigned char>(unitAt(i) - 0xDC00) : std::nullopt;
    };
    FileText file { .text = {}, .encoding = FileEncoding::Bytes, .tail = {} };
    std::string &text = file.text;
    for (std::size_t i = 0; i < end; i += 2) {
        const char16_t unit = unitAt(i);
        if (pairs(i)) {
            appendUtf8(
                text, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
            i += 2;
            continue;
        }
        const auto byte = byteAt(i);
        // Except where that byte and the next two would be read back as one unpaired surrogate.
        const bool misread = byte == 0xED && byteAt(i + 2) >= 0xA0 && byteAt(i + 2) <= 0xBF
            && byteAt(i + 4) && (*byteAt(i + 4) & 0xC0) == 0x80;
        if (byte && !misread)
            text += char(*byte);
        else
            appendUtf8(text, unit); // an unpaired surrogate too, in its three bytes
    }
    file.tail = std::string(bytes.substr(end));
    return file;
}

// After a mark, UTF-16 INI text, or 8-bit text that merely starts with those two bytes.
bool utf16After(std::string_view rest)
{
    return rest.empty() || rest.find('\0') != std::string_view::npos;
}

} // namespace

FileText textFromFile(std::string_view bytes)
{
    for (const bool bigEndian : { false, true }) {
        if (!bytes.starts_with(bigEndian ? bigEndianMark : littleEndianMark)
            || !utf16After(bytes.substr(2)))
            continue;
        FileText file = utf8FromUtf16(bytes.substr(2), bigEndian);
        file.encoding = bigEndian ? FileEncoding::Utf16BigEndian : FileEncoding::Utf16LittleEndian;
        return file;
    }
    return { .text = std::string(bytes), .encoding = FileEncoding::Bytes, .tail = {} };
}

std::string fileFromText(std::string_view text, FileEncoding encoding, std::string_view tail)
{
    if (encoding == FileEncoding::Bytes)
        return std::string(text);
    const bool bigEndian = encoding == FileEncoding::Utf16BigEndian;
    std::string bytes(bigEndian ? bigEndianMark : littleEndianMark);
    while (!text.empty()) {
        if (startsWithSurrogate(text)) {
            const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
            appendUnit(
                bytes, char16_t(0xD000 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F)), bigEndian);
            text.remove_prefix(3);
            continue;
        }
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
    bytes += tail;
    return bytes;
}
