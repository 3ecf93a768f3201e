/*
 * Serialises an animation set into one little-endian byte block, and optionally to a file. Layer
 * names are checked first, so a rejected set leaves the caller's bytes untouched. The block is a
 * fixed header, then one record per layer with its strings, times and key counts, then the keys of
 * all layers together. The set is walked twice in the same order, because the counts alone tell
 * which keys belong to which track.
 */
#include "DataBuilder/AnimbinWriter.h"

#include "DataBuilder/ByteWriter.h"
#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {
namespace {

void PutKeys(ByteWriter& writer, const std::vector<AnimbinVector2Key>& keys)
{
    for (const AnimbinVector2Key& key : keys) {
        writer.PutF32LE(key.time);
        writer.PutF32LE(key.x);
        writer.PutF32LE(key.y);
    }
}

void PutKeys(ByteWriter& writer, const std::vector<AnimbinFloatKey>& keys)
{
    for (const AnimbinFloatKey& key : keys) {
        writer.PutF32LE(key.time);
        writer.PutF32LE(key.value);
    }
}

void PutCount(ByteWriter& writer, size_t count)
{
    writer.PutU32LE(static_cast<uint32_t>(count));
}

} // namespace

bool BuildAnimbin(const AnimbinSet& set, std::vector<uint8_t>* bytes, std::string* error)
{
    // The strings are written NUL-terminated, so a NUL inside one would end it early and shift the
    // fields after it.
    for (const AnimbinLayer& layer : set.layers) {
        if (layer.name.find('\0') != std::string::npos || layer.source.find('\0') != std::string::npos) {
            if (error)
                *error = "layer name or source holds a NUL character";
            return false;
        }
    }
    ByteWriter writer;
    writer.PutU32LE(0);
    writer.PutU32LE(0); // the total size, patched below
    writer.PutU32LE(0);
    writer.PutU32LE(static_cast<uint32_t>(set.version));
    writer.PutF32LE(set.idleIn);
    writer.PutF32LE(set.idleOut);
    PutCount(writer, set.layers.size());
    for (const AnimbinLayer& layer : set.layers) {
        writer.PutCString(layer.name);
        writer.PutCString(layer.source);
        writer.PutF32LE(layer.startTime);
        writer.PutF32LE(layer.endTime);
        PutCount(writer, layer.position.size());
        PutCount(writer, layer.rotation.size());
        PutCount(writer, layer.scale.size());
        PutCount(writer, layer.alpha.size());
        PutCount(writer, layer.handle.size());
        PutCount(writer, layer.tint.size());
    }
    // No offsets are stored: this track order must match the order of the six counts above, empty
    // tracks adding nothing.
    for (const AnimbinLayer& layer : set.layers) {
        PutKeys(writer, layer.position);
        PutKeys(writer, layer.rotation);
        PutKeys(writer, layer.scale);
        PutKeys(writer, layer.alpha);
        PutKeys(writer, layer.handle);
        PutKeys(writer, layer.tint);
    }
    // Offset 4 is the second header field. A set without layers gives 28, seven fields of four
    // bytes.
    writer.PatchU32LE(4, static_cast<uint32_t>(writer.Size()));
    *bytes = std::move(writer.Bytes());
    return true;
}

bool WriteAnimbin(const std::filesystem::path& path, const AnimbinSet& set, std::string* error)
{
    std::vector<uint8_t> bytes;
    // A failed build short-circuits, so the file is not written.
    return BuildAnimbin(set, &bytes, error) && WriteFileBytes(path, bytes, error);
}

} // namespace DataBuilder
