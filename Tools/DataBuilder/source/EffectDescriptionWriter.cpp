/*
 * Turns effect descriptions into an XML text and writes it to a file. BuildEffectDescription
 * passes each attribute through AppendAttribute, which escapes and checks it, and the first bad
 * value ends the build. WriteEffectDescription touches the file only after the whole text was
 * built.
 */
#include "DataBuilder/EffectDescriptionWriter.h"

#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {
namespace {

constexpr size_t K_MAX_VALUE_LENGTH = 255;

// Adds one attribute to text, or leaves text as it was and returns false. Apostrophes need no
// escape because values are put in double quotes.
bool AppendAttribute(std::string& text, const char* name, const std::string& value, std::string* error)
{
    std::string escaped;
    for (char c : value) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\n':
        case '\r':
            if (error)
                *error = std::string("attribute ") + name + " holds a line break";
            return false;
        default:
            escaped += c;
            break;
        }
    }
    // Counts the bytes before escaping, so 255 ampersands pass although they are written as 1275
    // characters.
    if (value.size() > K_MAX_VALUE_LENGTH) {
        if (error)
            *error = std::string("attribute ") + name + " is longer than 255 characters";
        return false;
    }
    text += std::string(" ") + name + "=\"" + escaped + "\"";
    return true;
}

} // namespace

// Sets text only on success, so a caller keeps its old content after a failure. The error pointer
// may be null here, but text may not.
bool BuildEffectDescription(const std::vector<EffectDescription>& effects, std::string* text,
                            std::string* error)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<effects>\n";
    for (const EffectDescription& effect : effects) {
        out += "  <effect";
        if (!AppendAttribute(out, "name", effect.name, error))
            return false;
        out += ">\n";
        for (const EffectTechniqueDescription& technique : effect.techniques) {
            out += "    <technique";
            if (!AppendAttribute(out, "name", technique.name, error) ||
                !AppendAttribute(out, "vertexshader_entrypoint", technique.vertexEntryPoint, error) ||
                !AppendAttribute(out, "pixelshader_entrypoint", technique.pixelEntryPoint, error))
                return false;
            // An empty condition leaves its attribute out, whereas the name and the entry points
            // are written even when empty.
            if (!technique.whenZero.empty() && !AppendAttribute(out, "when_zero", technique.whenZero, error))
                return false;
            if (!technique.whenEqual.empty() &&
                !AppendAttribute(out, "when_equal", technique.whenEqual, error))
                return false;
            out += " />\n";
        }
        out += "  </effect>\n";
    }
    out += "</effects>\n";
    *text = std::move(out);
    return true;
}

bool WriteEffectDescription(const std::filesystem::path& path, const std::vector<EffectDescription>& effects,
                            std::string* error)
{
    std::string text;
    return BuildEffectDescription(effects, &text, error) && WriteFileText(path, text, error);
}

} // namespace DataBuilder
