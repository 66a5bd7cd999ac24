#include "settings/trustedpath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// More links than this on one path is a loop, as the kernel counts.
constexpr int maxLinks = 40;

bool trustedLink(const struct stat &status)
{
    return status.st_uid == ::geteuid() || status.st_uid == 0;
}

// Root's and closed to everyone else; where others may add but only an entry's owner may rename
// it (the sticky bit, as /tmp), good enough to pass through when sticky will do.
bool rootsAlone(int fd, bool stickyWillDo)
{
    if (::geteuid() != 0)
        return true;
    struct stat status { };
    return ::fstat(fd, &status) == 0 && status.st_uid == 0
        && ((status.st_mode & 022) == 0 || (stickyWillDo && (status.st_mode & S_ISVTX) != 0));
}

// Another user could swap what root finds in a folder they own or may write.
bool trustedFolder(int fd)
{
    return rootsAlone(fd, false);
}

// The same on the way through, a link of root's own among what could be swapped. In a sticky
// folder what root goes on to must be root's: the next folder is held to this same test, and a
// link is followed only when it is root's.
bool trustedToWalk(int fd)
{
    return rootsAlone(fd, true);
}

Descriptor openFolder(int at, const char *name)
{
    return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::optional<std::string> linkText(int at, const std::string &name)
{
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(at, name.c_str(), text, sizeof text);
    if (length <= 0 || std::size_t(length) >= sizeof text)
        return std::nullopt;
    return std::string(text, std::size_t(length));
}

// Goes down a path one name at a time from a folder, following trusted links in place.
class Walk {
public:
    explicit Walk(bool create)
        : m_create(create)
    {
    }

    // The folder that path names from at, or not open with errno set.
    Descriptor folder(Descriptor at, const std::string &path)
    {
        std::vector<std::string> names; // the next name last
        push(names, path, at);
        while (at.isOpen() && !names.empty()) {
            const std::string name = std::move(names.back());
            names.pop_back();
            if (name.empty() || name == ".")
                continue;
            if (!trustedToWalk(at.get()))
                return refused();
            struct stat status { };
            if (::fstatat(at.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT || !m_create)
                    return Descriptor();
                if (!trustedFolder(at.get()))
                    return refused();
                if (::mkdirat(at.get(), name.c_str(), 0700) != 0 && errno != EEXIST)
                    return Descriptor();
                names.push_back(name); // look again at what is there now
                continue;
            }
            if (S_ISLNK(status.st_mode)) {
                const auto text = follow(at.get(), name, status);
                if (!text)
                    return refused();
                push(names, *text, at);
                continue;
            }
            if (!S_ISDIR(status.st_mode)) {
                errno = ENOTDIR;
                return Descriptor();
            }
            at = openFolder(at.get(), name.c_str());
        }
        if (at.isOpen() && !trustedFolder(at.get()))
            return refused();
        return at;
    }

    // What a link says, once it may be followed.
    std::optional<std::string> follow(int at, const std::string &name, const struct stat &status)
    {
        if (++m_links > maxLinks || !trustedLink(status))
            return std::nullopt;
        return linkText(at, name);
    }

private:
    // Puts the names of path before those still to walk; an absolute path starts again at the
    // root folder.
    static void push(std::vector<std::string> &names, const std::string &path, Descriptor &at)
    {
        if (path.starts_with('/'))
            at = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        std::vector<std::string> parts;
        for (std::size_t start = 0; start <= path.size();) {
            const std::size_t slash = std::min(path.find('/', start), path.size());
            parts.push_back(path.substr(start, slash - start));
            start = slash + 1;
        }
        names.insert(names.end(), parts.rbegin(), parts.rend());
    }
    static Descriptor refused()
    {
        errno = EACCES;
        return Descriptor();
    }

    bool m_create;
    int m_links = 0;
};

Descriptor workingFolder()
{
    return Descriptor(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

Descriptor openTrustedFolder(const std::string &path, bool create)
{
    return Walk(create).folder(workingFolder(), path);
}

std::optional<FileInFolder> locateTrustedFile(const std::string &path)
{
    Walk walk(false);
    Descriptor at = workingFolder();
    std::string rest = path;
    for (;;) {
        const auto slash = rest.rfind('/');
        const std::string name = rest.substr(slash == std::string::npos ? 0 : slash + 1);
        if (name.empty() || name == "." || name == "..") {
            errno = EISDIR;
            return std::nullopt;
        }
        const std::string folderPart = slash == std::string::npos ? "."
            : slash == 0                                          ? "/"
                                                                  : rest.substr(0, slash);
        at = walk.folder(std::move(at), folderPart);
        if (!at.isOpen())
            return std::nullopt;
        struct stat status { };
        if (::fstatat(at.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            return FileInFolder { std::move(at), name };
        }
        if (!S_ISLNK(status.st_mode))
            return FileInFolder { std::move(at), name };
        const auto text = walk.follow(at.get(), name, status);
        if (!text) {
            errno = EACCES;
            return std::nullopt;
        }
        rest = *text;
    }
}
