// Every line the program can print, and the one procedure that prints them. Each line goes out with a
// flushed end of line, so what was printed before a crash or a kill is all there; tests listen in instead.
#pragma once

#include <functional>
#include <string>

enum class ReportStream { Out, Error };

// Prints one line on standard output (or standard error), or hands it to the installed listener.
void report(const std::string& line, ReportStream stream = ReportStream::Out);

// Prints one line whatever listener is installed: for a listener that keeps lines besides printing them.
void printLine(const std::string& line, ReportStream stream);

using ReportListener = std::function<void(const std::string& line, ReportStream stream)>;
// Sends every later line to the listener instead of the streams; an empty listener gives them back.
// Returns the listener it replaces.
ReportListener setReportListener(ReportListener listener);

// The texts, in the order a start-up meets them.
namespace message {
std::string programFolderUnknown();
std::string programFolderUnreachable(const std::string& folder);
std::string windowNotCreated();
std::string glLoaderFailed();
std::string windowSystemSaid(const std::string& reason); // after either of the two above
std::string openGlNeeded();                              // last of a failed window or context
std::string soundEngineFailed();
std::string shaderFilesUnread();
std::string shaderPaths(const char* vertexPath, const char* fragmentPath);
std::string shaderPieceUnread(const std::string& piecePath, const char* includingPath); // after the first
std::string shaderCompileFailed(const char* stage, const char* path, const char* log);
std::string shaderLinkFailed(const char* log);
std::string framebufferIncomplete(unsigned int status);
std::string textureFailed(const char* what); // e.g. "land normal map"
std::string heightMapFailed();
std::string modelFailed(const std::string& path);
std::string bonesIgnored(const std::string& path, int dropped, int kept);
std::string unreadableValue(const std::string& path); // e.g. "res/presets/Grass7.txt"
std::string tourLoaded(std::size_t keyframes);
std::string startupStopped(const std::string& reason);
std::string glError(unsigned int id, const char* text); // on standard error
std::string moreLines(std::size_t count); // closes a message box that holds only the first lines
} // namespace message
