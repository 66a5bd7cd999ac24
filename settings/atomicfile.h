// Replacing a file on disk in one step: the new content is written to a file of its own and
// renamed over the old one only once it is on disk, so a crash leaves the old file or the new
// one, never a mix. The file keeps its mode and, where allowed, its owner; a symbolic link is
// followed and stays, where it may be trusted (settings/trustedpath.h).
#pragma once

#include <string>
#include <string_view>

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
