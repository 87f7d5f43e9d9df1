// The driver's protocol log "zul_xlog.txt": while debug logging is on, one timestamped line per
// command received and one per answer given, each appended and flushed to the file at once so
// that a viewer reloading the file sees it immediately.
#ifndef TARVIK_PROTOCOLLOG_H
#define TARVIK_PROTOCOLLOG_H

#include <string>

namespace tarvik {

inline constexpr const char* kProtocolLogName = "zul_xlog.txt";

void setDebugLogging(bool on);
bool debugLogging();
// Appends "dd/mm/aaaa hh:mm:ss.mmm <text>" and CR LF to the log in the working directory.
void writeLogLine(const std::string& text);

} // namespace tarvik

#endif
