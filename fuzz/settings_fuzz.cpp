// Arbitrary bytes as the settings file. Loading never fails; a save writes back what the load
// found, so that the next load finds the same; saving that again changes no byte; and a save
// leaves nothing else in the folder.
#include "settings/gstate.h"
#include "settings/settingsfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

std::string makeFolder()
{
    // Memory-backed where possible: every save syncs the file to disk.
    for (const char *base : { "/dev/shm", "/tmp" }) {
        std::string folder = std::string(base) + "/tivoro-fuzz-XXXXXX";
        if (::mkdtemp(folder.data()))
            return folder;
    }
    std::abort();
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

auto settings()
{
    return std::make_tuple(GState.ShowMsgWindow, GState.ReplaySound, GState.MainX, GState.MainY,
        GState.UserTimeDoneSound, GState.MsgWindowPosition);
}

int entriesIn(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    int count = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        count += name != "." && name != "..";
    }
    ::closedir(dir);
    return count;
}

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string folder = makeFolder();
    // Registered once the folder's name is made, so that it runs while the name still exists.
    [[maybe_unused]] static const int removal = std::atexit([] {
        ::unlink(settingsFilePath(folder).c_str());
        ::rmdir(folder.c_str());
    });
    const std::string path = settingsFilePath(folder);

    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(data), std::streamsize(size));
    GState = G_STRUCT_tag {};
    loadSettings(GState, folder);
    const auto loaded = settings();

    saveSettings(GState, folder);
    const std::string saved = readFile(path);
    check(entriesIn(folder) == 1, "a save left another file");

    GState = G_STRUCT_tag {};
    loadSettings(GState, folder);
    check(settings() == loaded, "a load after a save found other values");

    saveSettings(GState, folder);
    check(readFile(path) == saved, "saving the same values again changed the file");
    return 0;
}
