// message_box: reads a message box another program shows, as a person reads it on the screen.
//
//   message_box CAPTION
//
// Finds the message box (a dialog of the class "#32770") titled CAPTION, prints its static texts in UTF-8
// and exits 0; exits 1 when there is none. The test waits for the box's X window before it asks, and closes
// the box through the X server afterwards, as a person would.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
std::string utf8(const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), length, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

BOOL CALLBACK printStatic(HWND child, LPARAM) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    const int length = GetWindowTextLengthW(child);
    if (lstrcmpiW(kind, L"Static") != 0 || length == 0) return TRUE;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(child, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    std::printf("%s\n", utf8(text).c_str());
    return TRUE;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: message_box CAPTION\n");
        return 2;
    }
    const HWND box = FindWindowA("#32770", argv[1]);
    if (box == nullptr) {
        std::printf("no message box\n");
        return 1;
    }
    EnumChildWindows(box, printStatic, 0);
    return 0;
}
