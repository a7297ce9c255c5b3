#include "app/AssetFolder.h"

#include "data/Report.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {
// Empty while the program stays in the folder it was started in.
fs::path& startFolder() {
    static fs::path folder;
    return folder;
}

#ifdef _WIN32
// The module path in UTF-16, so a folder named in any script is found whatever the code page; a path
// longer than the buffer is cut short by the call, so the buffer grows until it fits.
fs::path executableFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name).parent_path();
        }
        if (name.size() >= 32768) return {}; // the longest path Windows has
        name.resize(name.size() * 2);
    }
}

bool enter(const fs::path& folder) {
    return SetCurrentDirectoryW(folder.c_str()) != 0;
}
#else
fs::path executableFolder() {
    std::error_code error;
    const fs::path file = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : file.parent_path();
}

bool enter(const fs::path& folder) {
    std::error_code error;
    fs::current_path(folder, error);
    return !error;
}
#endif
} // namespace

void enterAssetFolder() {
    std::error_code error;
    if (fs::is_directory("res/shaders", error)) return;
    const fs::path folder = executableFolder();
    if (folder.empty()) {
        report(message::programFolderUnknown());
        return;
    }
    const fs::path started = fs::current_path(error);
    if (!enter(folder)) {
        report(message::programFolderUnreachable(folder.u8string()));
        return;
    }
    startFolder() = error ? fs::path() : started;
}

// Command-line paths are narrow strings in the system's code page, as the tools use them; a start folder
// that code page can't spell is left out rather than turned into a wrong name.
std::string fromStartFolder(const std::string& path) {
    if (startFolder().empty()) return path;
    try {
        return (startFolder() / fs::path(path)).string();
    } catch (const std::system_error&) {
        return path;
    }
}
