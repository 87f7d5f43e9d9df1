// The printer's lasting memory: the whole state as a text file in the working directory.
// Saving writes a temporary file beside it, flushes it to the disk and renames it over the old
// one, so a crash or a kill at any moment leaves either the old or the new state. The last line
// carries a checksum: a damaged or truncated file is detected, never half-read.
#ifndef TARVIK_PERSISTENCE_H
#define TARVIK_PERSISTENCE_H

#include "tarvik/state.h"

#include <optional>
#include <string>

namespace tarvik {

inline constexpr const char* kStateFileName = "tarvik_estado.txt";
// The largest state file read: a full fiscal memory and every table take a few megabytes.
inline constexpr std::size_t kStateFileLimit = 32 * 1024 * 1024;

std::string serialize(const State& state);
std::optional<State> deserialize(const std::string& text);

// Missing only when nothing stands at the name (a link to nowhere is Unreadable); Unreadable also
// for anything but a regular file, a file above the limit and a number out of its range.
enum class LoadResult { Loaded, Missing, Unreadable };
LoadResult loadStateFile(const std::string& path, State& state, std::string& rawText);

// Writes `text` to `path` atomically (temporary file, fsync, rename, fsync of the folder). When
// `path` is a link, the file it points to is replaced and the link kept.
bool writeFileAtomically(const std::string& path, const std::string& text);

} // namespace tarvik

#endif
