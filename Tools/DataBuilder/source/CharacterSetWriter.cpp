/*
 * Encodes a list of UTF-16 units as a bare run of little-endian 16-bit values, with no header or
 * count, and writes it to a file. The default route joins a fixed location under the data root
 * with a built-in Western European set and hands both to the general writer. The bytes are built
 * in memory first, so a rejected set never reaches the file write.
 */
#include "DataBuilder/CharacterSetWriter.h"

#include <utility>

#include "DataBuilder/ByteWriter.h"
#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {

bool BuildCharacterSetFile(std::u16string_view characters, std::vector<uint8_t>* bytes, std::string* error)
{
    ByteWriter writer;
    for (size_t i = 0; i < characters.size(); ++i) {
        // A view can carry embedded zeros, so each unit is tested; on failure *bytes keeps its old
        // content.
        if (characters[i] == 0) {
            if (error)
                *error = "character " + std::to_string(i) +
                         " of the character set is a unit 0, which ends a block when read";
            return false;
        }
        // Low byte first: U+20AC becomes AC 20.
        writer.PutU16LE(characters[i]);
    }
    *bytes = std::move(writer.Bytes());
    return true;
}

bool WriteCharacterSetFile(const std::filesystem::path& path, std::u16string_view characters,
                           std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!BuildCharacterSetFile(characters, &bytes, error))
        return false;
    return WriteFileBytes(path, bytes, error);
}

std::filesystem::path CharacterSetFilePath(const std::filesystem::path& dataRoot)
{
    return dataRoot / "IOS" / "FONTS" / "EFIGS_CHARACTERSET.BIN";
}

const std::u16string& DefaultCharacterSet()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. It holds 152 units, hence 304 bytes in the file.
    static const std::u16string characters = [] {
        std::u16string set = u"\n";
        for (char16_t unit = 0x20; unit <= 0x7E; ++unit)
            set += unit;
        // Inverted exclamation and question marks, angle quotes, degree and ordinal signs.
        set += u"\u00A1\u00BF\u00AB\u00BB\u00B0\u00AA\u00BA";
        // The accented letters and ligatures of French, Italian, German and Spanish.
        set += u"\u00C0\u00C1\u00C2\u00C4\u00C6\u00C7\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CE"
               u"\u00CF\u00D1\u00D2\u00D3\u00D4\u00D6\u00D9\u00DA\u00DB\u00DC";
        set += u"\u00DF\u00E0\u00E1\u00E2\u00E4\u00E6\u00E7\u00E8\u00E9\u00EA\u00EB\u00EC\u00ED"
               u"\u00EE\u00EF\u00F1\u00F2\u00F3\u00F4\u00F6\u00F9\u00FA\u00FB\u00FC\u00FF";
        set += u"\u20AC";
        return set;
    }();
    return characters;
}

bool WriteDefaultCharacterSet(const std::filesystem::path& dataRoot, std::string* error)
{
    return WriteCharacterSetFile(CharacterSetFilePath(dataRoot), DefaultCharacterSet(), error);
}

} // namespace DataBuilder
