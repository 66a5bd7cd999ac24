#include "settings/atomicfile.h"

#include "settings/trustedpath.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(std::size_t(written));
    }
    return true;
}

// A rename goes through whatever the file's own mode says, and root passes every access
// check, so a file or folder without any write bit is refused here as well.
bool mayWrite(int folder, const char *name, const struct stat &status)
{
    return (status.st_mode & 0222) != 0 && ::faccessat(folder, name, W_OK, 0) == 0;
}

// The folder named by path, relative to the folder at, lets this user make and replace files.
bool mayReplaceFilesIn(int at, const char *path)
{
    struct stat status { };
    return ::fstatat(at, path, &status, 0) == 0 && S_ISDIR(status.st_mode)
        && mayWrite(at, path, status) && ::faccessat(at, path, X_OK, 0) == 0;
}

// What a save's new file is named before it takes the target's place: this, the writer's
// process id, a dot and a random number.
std::string newFilePrefix(const std::string &target)
{
    return "." + target.substr(0, 200) + ".";
}

// The process that named a new file of this prefix, or nothing for any other name.
std::optional<pid_t> writerOf(std::string_view name, const std::string &prefix)
{
    if (name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    name.remove_prefix(prefix.size());
    const auto isNumber = [](std::string_view digits) {
        return !digits.empty() && digits.size() <= 20
            && digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const auto dot = name.find('.');
    if (dot == std::string_view::npos || !isNumber(name.substr(0, dot))
        || !isNumber(name.substr(dot + 1)))
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
    if (error != std::errc() || end != name.data() + dot || pid <= 0)
        return std::nullopt;
    return pid;
}

bool processExists(pid_t pid)
{
    // A process of another user still answers, with EPERM.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// A save killed between naming its new file and the rename leaves that file behind; once its
// writer is gone, nobody else will remove it.
void removeLeftoverSaves(int folder, const std::string &target)
{
    const std::string prefix = newFilePrefix(target);
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR *entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const std::optional<pid_t> writer = writerOf(entry->d_name, prefix);
        if (!writer || processExists(*writer))
            continue;
        struct stat status { };
        if (::fstatat(listed, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode))
            ::unlinkat(listed, entry->d_name, 0);
    }
    ::closedir(entries);
}

// The new content's file. It has no name while it is written where the file system allows
// that, so that a save cut short leaves nothing behind; it gets one just before it takes the
// old file's place. Names are relative to the folder's descriptor, so a path near the length
// limit saves too.
class NewFile {
public:
    NewFile(int folder, const std::string &target)
        : m_folder(folder)
        , m_prefix(newFilePrefix(target))
    {
        // 0666 lets the umask decide, as for any new file.
        m_fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd < 0)
            createNamed();
    }
    ~NewFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.empty() && !m_kept)
            ::unlinkat(m_folder, m_name.c_str(), 0);
    }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool isNamed() const { return !m_name.empty(); }
    int fd() const { return m_fd; }
    const std::string &name() const { return m_name; }

    // Gives the unnamed file a name in the folder. Without /proc, only a privileged user can;
    // on false the caller writes a named file instead.
    bool link()
    {
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        for (int attempt = 0; attempt < 16; ++attempt) {
            const std::string name = candidateName();
            if (::linkat(AT_FDCWD, self.c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0
                || ::linkat(m_fd, "", m_folder, name.c_str(), AT_EMPTY_PATH) == 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }
    void createNamed()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_name = candidateName();
            m_fd
                = ::openat(m_folder, m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        if (m_fd < 0)
            m_name.clear();
    }
    // The file has taken the target's place and is no longer ours to remove.
    void keep() { m_kept = true; }

private:
    std::string candidateName() const
    {
        static std::random_device random;
        return m_prefix + std::to_string(::getpid()) + "." + std::to_string(random());
    }

    int m_folder;
    std::string m_prefix;
    std::string m_name;
    int m_fd = -1;
    bool m_kept = false;
};

} // namespace

std::optional<std::string> readFile(const std::string &path, std::size_t most)
{
    // Non-blocking, so that a pipe or device under the name cannot hold the program up.
    const auto located = locateTrustedFile(path);
    const Descriptor file(located ? ::openat(located->folder.get(), located->name.c_str(),
                              O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)
                                  : -1);
    if (!file.isOpen()) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::string();
        return std::nullopt;
    }
    struct stat status { };
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || std::size_t(status.st_size) > most)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return content;
        if (std::size_t(got) > most - content.size())
            return std::nullopt; // grown since
        content.append(buffer, std::size_t(got));
    }
}

bool mayReplaceFilesIn(const std::string &folder)
{
    const Descriptor opened = openTrustedFolder(folder);
    return opened.isOpen() && mayReplaceFilesIn(opened.get(), ".");
}

void removeLeftoverSaves(const std::string &path)
{
    if (const auto target = locateTrustedFile(path))
        removeLeftoverSaves(target->folder.get(), target->name);
}

bool replaceFile(const std::string &path, std::string_view content)
{
    // Through a symbolic link to the file it names, so that the link stays.
    const auto target = locateTrustedFile(path);
    if (!target)
        return false;
    const Descriptor &folder = target->folder;
    const std::string &name = target->name;
    if (!mayReplaceFilesIn(folder.get(), "."))
        return false;
    struct stat status { };
    const bool exists = ::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists && (!S_ISREG(status.st_mode) || !mayWrite(folder.get(), name.c_str(), status)))
        return false;

    const auto fill = [&](int fd) {
        if (exists) {
            if ((status.st_uid != ::geteuid() || status.st_gid != ::getegid())
                && ::fchown(fd, status.st_uid, status.st_gid) != 0) {
                // Failing to keep the owner is no reason to refuse the save.
            }
            if (::fchmod(fd, status.st_mode & 07777) != 0)
                return false;
        }
        return writeAll(fd, content) && ::fsync(fd) == 0;
    };

    removeLeftoverSaves(folder.get(), name);
    // The new content goes to a file of its own and replaces the old one only once it is
    // on disk: a crash leaves the old file or the new one, never a mix.
    NewFile file(folder.get(), name);
    if (!file.isOpen() || !fill(file.fd()))
        return false;
    if (!file.isNamed() && !file.link()) {
        file.createNamed();
        if (!file.isOpen() || !fill(file.fd()))
            return false;
    }
    // Nothing but the rename between the name and its replacing the file; the content is on
    // disk already, so the descriptor can close afterwards.
    if (::renameat(folder.get(), file.name().c_str(), folder.get(), name.c_str()) != 0)
        return false;
    file.keep();

    // The rename survives a crash only once the folder is synced as well; where the file system
    // cannot sync a folder, the save stands without it.
    const Descriptor synced(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.get() >= 0)
        ::fsync(synced.get());
    return true;
}
