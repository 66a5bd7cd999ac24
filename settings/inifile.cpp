#include "settings/inifile.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view lineBreak = "\r\n";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// A line whose first non-blank byte is "[" opens a section, also without the closing "]";
// whatever follows the first "]" is ignored.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trimmed(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return trimmed(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view name;
    std::string_view value; // raw, after the first "="
};

// Comment lines (";" as the first non-blank byte), section lines and lines without "=" hold
// no key.
std::optional<KeyLine> keyLine(std::string_view line)
{
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '[')
        return std::nullopt;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine { trimmed(text.substr(0, equals)), text.substr(equals + 1) };
}

bool isContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Where to cut a value that is too long: at the limit, or before a UTF-8 character that the
// limit would split. Bytes that are not UTF-8 are cut at the limit.
std::size_t cutPoint(std::string_view value, std::size_t limit)
{
    if (!isContinuationByte(value[limit]))
        return limit;
    std::size_t lead = limit;
    while (lead > 0 && limit - lead < 3 && isContinuationByte(value[lead - 1]))
        --lead;
    if (lead == 0)
        return limit;
    --lead;
    const std::size_t length = utf8SequenceLength(value[lead]);
    if (length == 0 || lead + length <= limit || lead + length > value.size())
        return limit;
    for (std::size_t i = lead + 1; i < lead + length; ++i) {
        if (!isContinuationByte(value[i]))
            return limit;
    }
    return lead;
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool isCleanName(std::string_view name)
{
    return !name.empty() && trimmed(name) == name && !hasLineBreak(name)
        && name.find('\0') == std::string_view::npos;
}

bool isValidSectionName(std::string_view name)
{
    return isCleanName(name) && name.find(']') == std::string_view::npos;
}

bool isValidKeyName(std::string_view name)
{
    return isCleanName(name) && name.find('=') == std::string_view::npos && name.front() != ';'
        && name.front() != '[';
}

// Text that reading would change (outer blanks, a pair of outer quotes) goes inside quotes,
// which reading takes off again.
std::string encodedValue(std::string_view value)
{
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front();
    if (!value.empty() && (isBlank(value.front()) || isBlank(value.back()) || quoted))
        return '"' + std::string(value) + '"';
    return std::string(value);
}

} // namespace

IniFile::IniFile(std::string_view text)
{
    // A lone CR ends a line too, so that no value can ever hold one.
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            m_lines.push_back({ std::string(text), {} });
            break;
        }
        const std::size_t breakLength = text.substr(end, 2) == lineBreak ? 2 : 1;
        m_lines.push_back(
            { std::string(text.substr(0, end)), std::string(text.substr(end, breakLength)) });
        text.remove_prefix(end + breakLength);
    }
}

std::string_view IniFile::lineText(std::size_t index) const
{
    std::string_view text = m_lines[index].text;
    // A byte-order mark from an editor would otherwise hide a section on the first line.
    if (index == 0 && text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    return text;
}

std::optional<std::size_t> IniFile::findSection(std::string_view section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(lineText(i));
        if (name && sameName(*name, section))
            return i;
    }
    return std::nullopt;
}

std::size_t IniFile::sectionEnd(std::size_t header) const
{
    std::size_t end = header + 1;
    while (end < m_lines.size() && !sectionName(lineText(end)))
        ++end;
    return end;
}

// Only the first section of a name counts, and in it the first key of a name.
std::optional<std::size_t> IniFile::findKey(std::string_view section, std::string_view key) const
{
    const auto header = findSection(section);
    if (!header)
        return std::nullopt;
    const std::size_t end = sectionEnd(*header);
    for (std::size_t i = *header + 1; i < end; ++i) {
        const auto line = keyLine(lineText(i));
        if (line && sameName(line->name, key))
            return i;
    }
    return std::nullopt;
}

std::string IniFile::valueFromText(std::string_view text)
{
    text = trimmed(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'')
        && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    if (text.size() > maxValueBytes)
        text = text.substr(0, cutPoint(text, maxValueBytes));
    return std::string(text);
}

std::optional<int32_t> IniFile::parseInteger(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);

    std::string_view hexDigits;
    bool hex = true;
    if (text.starts_with("0x") || text.starts_with("0X"))
        hexDigits = text.substr(2);
    else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        hexDigits = text.substr(1);
    else
        hex = false;

    if (hex) {
        if (hexDigits.empty())
            return std::nullopt;
        uint64_t value = 0;
        for (const char c : hexDigits) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            value = value * 16 + uint64_t(digit);
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        return int32_t(uint32_t(value));
    }

    bool negative = false;
    if (text.starts_with('-') || text.starts_with('+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return std::nullopt;
    return int32_t(value);
}

std::string IniFile::readString(
    std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const auto at = findKey(section, key);
    if (!at)
        return std::string(defaultValue);
    return valueFromText(keyLine(lineText(*at))->value);
}

int32_t IniFile::readInteger(
    std::string_view section, std::string_view key, int32_t defaultValue) const
{
    return parseInteger(readString(section, key, {})).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::endLastLine()
{
    if (!m_lines.empty() && m_lines.back().ending.empty() && !lineText(m_lines.size() - 1).empty())
        m_lines.back().ending = lineBreak;
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // A line break would add lines that the file never meant to hold.
    if (!isValidSectionName(section) || !isValidKeyName(key) || hasLineBreak(value))
        return false;
    const std::string encoded = encodedValue(value);

    if (const auto at = findKey(section, key)) {
        // The file's own spelling of the name stays.
        const std::string name(keyLine(lineText(*at))->name);
        m_lines[*at] = { name + "=" + encoded, std::string(lineBreak) };
        return true;
    }

    const std::string line = std::string(key) + "=" + encoded;
    if (const auto header = findSection(section)) {
        // After the section's last key, so that comments and blank lines before the next
        // section stay with it.
        std::size_t after = *header;
        const std::size_t end = sectionEnd(*header);
        for (std::size_t i = *header + 1; i < end; ++i) {
            if (keyLine(lineText(i)))
                after = i;
        }
        if (m_lines[after].ending.empty())
            m_lines[after].ending = lineBreak;
        m_lines.insert(
            m_lines.begin() + std::ptrdiff_t(after + 1), { line, std::string(lineBreak) });
        return true;
    }

    endLastLine();
    m_lines.push_back({ "[" + std::string(section) + "]", std::string(lineBreak) });
    m_lines.push_back({ line, std::string(lineBreak) });
    return true;
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, int32_t value)
{
    return writeString(section, key, std::to_string(value));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

std::string IniFile::text() const
{
    std::string text;
    for (const Line &line : m_lines)
        text += line.text + line.ending;
    return text;
}
