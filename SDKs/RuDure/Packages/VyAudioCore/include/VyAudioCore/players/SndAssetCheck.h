#pragma once
// Whether a whole version-1 sound asset (a file loaded into memory, see SndPlayerAsset.h) holds
// what its header promises, before anything plays it: an 'H' chunk whose header reads and names a
// codec that has a decoder, then 'D' chunks (and skipped 'U' chunks), each within the bytes,
// whose sample counts add up to the header's, and an 'E' chunk that ends the bytes exactly. A file
// cut short, grown or with changed framing fails one of these. Damage inside a data chunk's
// codec bytes cannot be seen here (the format carries no checksum); the decoders are bounded by
// their chunk whatever it holds.

#include <cstddef>
#include <cstdint>

namespace Vy::Audio::Core {

// Null when the asset is whole; otherwise a short reason in plain ASCII ("it is cut short", ...),
// a constant that lives for the process.
const char* SndAssetCheck(const void* asset, size_t size);

} // namespace Vy::Audio::Core
