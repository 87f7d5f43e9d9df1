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

std::string serialize(const State& state);
std::optional<State> deserialize(const std::string& text);

enum class LoadResult { Loaded, Missing, Unreadable };
LoadResult loadStateFile(const std::string& path, State& state, std::string& rawText);

// Writes `text` to `path` atomically (temporary file, fsync, rename, fsync of the folder).
bool writeFileAtomically(const std::string& path, const std::string& text);

} // namespace tarvik

#endif
