// The text of an INI file by the rules of the Windows profile functions, with bytes kept as they
// are: names are found in any letter case, and lines the writes do not touch come back as they
// were. Text only: reading and replacing the file is settings/atomicfile.h's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    // The most a value read from the file holds, in bytes.
    static constexpr std::size_t maxValueBytes = 2047;

    IniFile() = default;
    explicit IniFile(std::string_view text);

    // The key's value, or the default when the section or key is missing.
    std::string readString(
        std::string_view section, std::string_view key, std::string_view defaultValue) const;
    int32_t readInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // False, with the text unchanged, for a name or value that would not read back as itself
    // (a line break in it, say).
    [[nodiscard]] bool writeString(
        std::string_view section, std::string_view key, std::string_view value);
    [[nodiscard]] bool writeInteger(std::string_view section, std::string_view key, int32_t value);
    [[nodiscard]] bool writeBool(std::string_view section, std::string_view key, bool value);

    // The text after the writes so far.
    std::string text() const;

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

    std::string_view lineText(std::size_t index) const;
    std::optional<std::size_t> findSection(std::string_view section) const;
    std::size_t sectionEnd(std::size_t header) const;
    std::optional<std::size_t> findKey(std::string_view section, std::string_view key) const;
    void endLastLine();

    std::vector<Line> m_lines;
};
