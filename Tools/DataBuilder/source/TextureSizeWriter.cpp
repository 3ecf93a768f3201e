/*
 * Writes a texture's width and height on two lines of a .TXT file that shares the texture's path
 * and stem.
 */
#include "DataBuilder/TextureSizeWriter.h"

#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {

bool WriteTextureSize(const std::filesystem::path& texturePath, int width, int height, std::string* error)
{
    std::filesystem::path path = texturePath;
    path.replace_extension(".TXT");
    return WriteFileText(path, std::to_string(width) + "\n" + std::to_string(height) + "\n", error);
}

} // namespace DataBuilder
