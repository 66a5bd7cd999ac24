#include "platform/executablefolder.h"

#include <QCoreApplication>
#include <QFile>
#include <climits>
#include <unistd.h>

namespace platform {

std::string executableFolder()
{
    // The link holds the executable's path as bytes; a folder name that is not valid UTF-8
    // would not survive the trip through QString that applicationDirPath() takes.
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length > 0 && std::size_t(length) < sizeof path) {
        const std::string executable(path, std::size_t(length));
        const auto slash = executable.rfind('/');
        if (slash != std::string::npos)
            return slash == 0 ? "/" : executable.substr(0, slash);
    }
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

} // namespace platform
