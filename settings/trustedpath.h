// Paths walked the way the settings file may be reached: a symbolic link is followed only when
// its owner is this user or root, as the kernel does in shared folders, but everywhere; and root
// takes no folder that another user owns or may write, nor goes through one (a folder such as
// /tmp, where others may add but not rename what is root's, only to what is root's). So no other
// user can lead a save, or a load, to a file of their choosing.
#pragma once

#include <optional>
#include <string>

// An open file descriptor, closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor();
    Descriptor(Descriptor &&other) noexcept
        : m_fd(other.release())
    {
    }
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// The folder that path names, held open so that nothing renamed along the path afterwards
// changes which folder it is; with create, missing folders are made, only in folders that
// pass the same test. Not open, with errno ENOENT where something is missing and EACCES where a
// link or folder is not to be trusted.
Descriptor openTrustedFolder(const std::string &path, bool create = false);

// The file that path names: its folder, held open, and its name there, once links to it are
// followed. A link to nothing names the file to make, as an editor would take it.
struct FileInFolder {
    Descriptor folder;
    std::string name;
};
std::optional<FileInFolder> locateTrustedFile(const std::string &path);
