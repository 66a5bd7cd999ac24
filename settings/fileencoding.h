// The settings file's bytes as the text its model reads, and back. A file that starts with a
// UTF-16 byte-order mark, as an editor saves "Unicode", is read as UTF-16 and written back so,
// after the same mark; every other file is taken byte for byte.
#pragma once

#include <string>
#include <string_view>

enum class FileEncoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

struct FileText {
    std::string text; // UTF-8 where the file is UTF-16, without the mark
    FileEncoding encoding = FileEncoding::Bytes;
};

FileText textFromFile(std::string_view bytes);

// Bytes of the text that are not UTF-8 go into UTF-16 as the unpaired surrogates U+DC80 to
// U+DCFF, which reading turns back into the same bytes: a path in another code page survives.
std::string fileFromText(std::string_view text, FileEncoding encoding);
