// A library an attacker leaves in the folder a program is started in, under the name of one the
// program loads: on loading, it leaves a mark there.
#include <fcntl.h>
#include <unistd.h>

__attribute__((constructor)) static void leaveMark()
{
    const int fd = ::open("planted-library-ran", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}
