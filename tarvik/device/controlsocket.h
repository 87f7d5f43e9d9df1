// The daemon's control socket: a Unix socket in its folder, reachable by its owner only. One
// order per connection, a line of text; the answer is text, then the daemon closes.
#ifndef TARVIK_DEVICE_CONTROLSOCKET_H
#define TARVIK_DEVICE_CONTROLSOCKET_H

#include <optional>
#include <string>

namespace tarvik::device {

inline constexpr const char* kControlSocketName = "tarvikd.ctl";

// The daemon's answer to `order`, or nothing when no daemon answers at `folder`.
std::optional<std::string> askDaemon(const std::string& folder, const std::string& order);

} // namespace tarvik::device

#endif
