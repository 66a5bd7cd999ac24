#include "alarm/soundchoice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool isExistingFile(const std::string &path)
{
    if (path.empty())
        return false;
    // Opened without waiting, so a pipe nobody writes or a device cannot hold up the alarm;
    // links are followed, so a link to a sound counts and a link to anything else does not.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status { };
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    return regular;
}

std::string chooseTimeDoneSound(const std::string &userPath, const std::string &executableFolder)
{
    if (isExistingFile(userPath))
        return userPath;
    if (executableFolder.empty() || executableFolder.back() == '/')
        return executableFolder + defaultTimeDoneSound;
    return executableFolder + '/' + defaultTimeDoneSound;
}
