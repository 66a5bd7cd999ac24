// A file on disk read whole and replaced whole. A replacement is written to a file of its own and
// renamed over the old one only once it is on disk, so a crash leaves the old file or the new
// one, never a mix. The file keeps its mode and, where allowed, its owner; a symbolic link is
// followed and stays, where it may be trusted (settings/trustedpath.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The file's bytes; empty when there is no file. Nothing when it is there but cannot be read, is
// no regular file or holds more than most bytes, for a save would then lose what it holds. Never
// waits on a pipe or device.
std::optional<std::string> readFile(const std::string &path, std::size_t most = SIZE_MAX);

// Whether this user may create and replace files in the folder. Root passes every access
// check, so a folder without any write bit counts as closed to root as well, and so does one
// that root may not trust.
bool mayReplaceFilesIn(const std::string &folder);

// Removes the new files that saves of the file at path left beside it when they were killed
// before their rename, once the process that wrote each is gone. Every save does so as well.
void removeLeftoverSaves(const std::string &path);

// Puts content in place of the file at path; false, with the file left as it was, when that
// cannot be done.
bool replaceFile(const std::string &path, std::string_view content);
