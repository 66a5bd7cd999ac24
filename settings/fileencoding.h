// The settings file's bytes as the text its model reads, and back. A file that starts with a
// UTF-16 byte-order mark, as an editor saves "Unicode", is read as UTF-16 and written back so,
// after the same mark, every code unit kept; every other file is taken byte for byte. So is a
// file whose first two bytes only look like a mark: UTF-16 INI text has a zero byte in each of
// its brackets, equals signs and line ends, and 8-bit text has none at all.
#pragma once

#include <string>
#include <string_view>

enum class FileEncoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

struct FileText {
    // UTF-8 where the file is UTF-16, without the mark; an unpaired surrogate of the file in
    // the three bytes UTF-8 would give it, were it a character.
    std::string text;
    FileEncoding encoding = FileEncoding::Bytes;
    // The odd last byte of a UTF-16 file, half a character, kept to be written back.
    std::string tail;
};

FileText textFromFile(std::string_view bytes);

// Bytes of the text that are not UTF-8 go into UTF-16 as the unpaired surrogates U+DC80 to
// U+DCFF, which reading turns back into the same bytes: a path in another code page survives.
std::string fileFromText(std::string_view text, FileEncoding encoding, std::string_view tail = {});
