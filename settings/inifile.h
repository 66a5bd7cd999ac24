// An INI file read and written by the rules of the Windows profile functions, with bytes kept as
// they are: names are found in any letter case, other lines survive a save untouched, and a save
// replaces the whole file at once so that it is never left half written.
#pragma once

#include "settings/fileencoding.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The settings file could not be written; what() reads "Unable to write to " and the path.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string &path);
};

class IniFile {
public:
    // The most a value read from the file holds, in bytes.
    static constexpr std::size_t maxValueBytes = 2047;

    // Reads the file now; a missing or unreadable file reads as empty. Creates nothing.
    explicit IniFile(std::string path);
    // A file of the given content that has not been read from disk.
    IniFile(std::string path, std::string_view content);

    const std::string &path() const { return m_path; }

    // The key's value, or the default when the section or key is missing.
    std::string readString(
        std::string_view section, std::string_view key, std::string_view defaultValue) const;
    int32_t readInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Change the content in memory only; updateFile() writes it out. A name or value that
    // would not read back as itself (a line break in it, say) throws IniWriteError.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    // The bytes the file holds after the writes so far, in the file's encoding.
    std::string content() const;

    // Replaces the file with content() in one step; throws IniWriteError and leaves the file
    // as it was when that cannot be done.
    void updateFile() const;

private:
    // Text as the profile functions give it: blanks trimmed, one pair of outer quotes taken
    // off, cut to maxValueBytes.
    static std::string valueFromText(std::string_view text);
    // An integer in decimal or in one of the hexadecimal forms, or nothing.
    static std::optional<int32_t> parseInteger(std::string_view text);

    struct Line {
        std::string text; // without its line break
        std::string ending; // "\r\n", "\n", "\r", or "" where the file ends without one
    };

    // The file's bytes, in whichever encoding they come, as the lines of the model.
    void takeFileBytes(std::string_view bytes);
    void parse(std::string_view content);
    std::string_view lineText(std::size_t index) const;
    std::optional<std::size_t> findSection(std::string_view section) const;
    std::size_t sectionEnd(std::size_t header) const;
    std::optional<std::size_t> findKey(std::string_view section, std::string_view key) const;
    void endLastLine();

    std::string m_path;
    std::vector<Line> m_lines;
    // The file is written back in the encoding it was read in.
    FileEncoding m_encoding = FileEncoding::Bytes;
    // The file is there but could not be read, so a save would lose what it holds.
    bool m_unreadable = false;
};
