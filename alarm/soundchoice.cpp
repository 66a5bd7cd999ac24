#include "alarm/soundchoice.h"

#include <sys/stat.h>

bool isExistingFile(const std::string &path)
{
    // stat follows links, so a link to a sound counts and a link to a folder does not.
    struct stat status { };
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::string chooseTimeDoneSound(const std::string &userPath, const std::string &executableFolder)
{
    if (isExistingFile(userPath))
        return userPath;
    if (executableFolder.empty() || executableFolder.back() == '/')
        return executableFolder + defaultTimeDoneSound;
    return executableFolder + '/' + defaultTimeDoneSound;
}
