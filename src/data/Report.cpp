/*
 * Hands each reported line to the installed listener, or to the standard streams when none is set.
 * report and setReportListener share one slot, kept in listener(), and printLine leaves that slot
 * alone. The functions in message only build and return text, so the caller picks the stream and
 * passes the result on.
 */
#include "data/Report.h"

#include <iostream>
#include <utility>

namespace {
// A local static is built on the first call, so a line reported during another file's static
// initialisation still finds a constructed, empty slot. The reference lets setReportListener write
// what report reads.
ReportListener& listener() {
    static ReportListener installed;
    return installed;
}
} // namespace

void report(const std::string& line, ReportStream stream) {
    if (listener()) {
        listener()(line, stream);
        return;
    }
    printLine(line, stream);
}

// Does not consult the listener, so a listener can print through it without being called again by
// its own output.
void printLine(const std::string& line, ReportStream stream) {
    (stream == ReportStream::Error ? std::cerr : std::cout) << line << std::endl;
}

// The old listener is moved out to the caller, who can pass it back later to restore the earlier
// state.
ReportListener setReportListener(ReportListener next) {
    return std::exchange(listener(), std::move(next));
}

namespace message {
std::string programFolderUnknown() {
    return "Failed to find the program's folder";
}
std::string programFolderUnreachable(const std::string& folder) {
    return "Failed to change to the program's folder " + folder;
}
std::string windowNotCreated() {
    return "Failed to create GLFW window";
}
std::string glLoaderFailed() {
    return "Failed to initialise GLAD";
}
std::string windowSystemSaid(const std::string& reason) {
    return "Reason: " + reason;
}
std::string openGlNeeded() {
    return "Brinelore needs OpenGL 4.6 and a current graphics driver: update the graphics driver, or start "
           "Brinelore on the computer itself rather than over a remote desktop";
}
std::string soundEngineFailed() {
    return "Failed to initialise sound engine";
}
std::string shaderFilesUnread() {
    return "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ";
}
// Wrapping the first operand makes each + a string concatenation, as two C strings cannot be
// added. Both pointers must be non-null.
std::string shaderPaths(const char* vertexPath, const char* fragmentPath) {
    return std::string(vertexPath) + " " + fragmentPath;
}
std::string shaderPieceUnread(const std::string& piecePath, const char* includingPath) {
    return piecePath + " included by " + includingPath;
}
std::string shaderCompileFailed(const char* stage, const char* path, const char* log) {
    return std::string(stage) + " shader compilation failed @ " + path + " - " + log;
}
std::string shaderLinkFailed(const char* log) {
    return std::string("Failed to link shaders - ") + log;
}
// The status prints in decimal while OpenGL headers list it in hexadecimal: 0x8CD6, an incomplete
// attachment, shows as 36054.
std::string framebufferIncomplete(unsigned int status) {
    return "Framebuffer is not complete: " + std::to_string(status);
}
std::string textureFailed(const char* what) {
    return std::string("Failed to load ") + what;
}
std::string heightMapFailed() {
    return "Failed to load land height map";
}
std::string modelFailed(const std::string& path) {
    return "Failed to load " + path;
}
std::string bonesIgnored(const std::string& path, int dropped, int kept) {
    return path + ": " + std::to_string(dropped) + " bones past the first " + std::to_string(kept) +
           " are ignored";
}
std::string unreadableValue(const std::string& path) {
    return "Unreadable value in " + path;
}
std::string tourLoaded(std::size_t keyframes) {
    return "loaded " + std::to_string(keyframes) + " values";
}
std::string startupStopped(const std::string& reason) {
    return "Start-up stopped: " + reason;
}
std::string glError(unsigned int id, const char* text) {
    return "GL error: " + std::to_string(id) + " " + text;
}
std::string moreLines(std::size_t count) {
    return "\u2026and " + std::to_string(count) + " more lines";
}
} // namespace message
