#include "dialogs/soundfilerule.h"

#include "settings/inifile.h"

#include <algorithm>

std::string_view pathExtension(std::string_view path)
{
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return {};
    return path.substr(dot);
}

bool hasWavExtension(std::string_view path)
{
    // Only ASCII letters lower-case to "wav", so the bytes of other scripts need no locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    constexpr std::string_view wav = ".wav";
    const std::string_view extension = pathExtension(path);
    return std::equal(extension.begin(), extension.end(), wav.begin(), wav.end(),
        [&](char a, char b) { return lower(a) == b; });
}

bool settingsFileCanHold(std::string_view path)
{
    // Asked of the file's own rules, in memory, so that the two can never disagree.
    IniFile file;
    return file.writeString("Data", "UserTimeDoneSound", path)
        && IniFile(file.text()).readString("Data", "UserTimeDoneSound", {}) == path;
}
