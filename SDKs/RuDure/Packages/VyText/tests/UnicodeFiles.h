#pragma once
// The Unicode data files of Debian's unicode-data package, read by the conformance tests, which
// skip with a message when a file is missing.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace VyTextTest {

inline std::string UnicodeFilePath(const std::string& name)
{
    return "/usr/share/unicode/" + name;
}

// Opens the file; false when it is not installed.
inline bool OpenUnicodeFile(const std::string& name, std::ifstream& in)
{
    in.open(UnicodeFilePath(name));
    return in.is_open();
}

inline std::string MissingUnicodeFile(const std::string& name)
{
    return UnicodeFilePath(name) + " is missing (Debian package unicode-data): test skipped";
}

inline std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

inline std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::stringstream stream(text);
    std::string field;
    while (std::getline(stream, field, separator)) {
        fields.push_back(Trim(field));
    }
    return fields;
}

// "0041..005A" or "0041" -> [first, last].
inline void ParseRange(const std::string& text, uint32_t& first, uint32_t& last)
{
    const size_t dots = text.find("..");
    first = uint32_t(std::stoul(text.substr(0, dots), nullptr, 16));
    last = dots == std::string::npos ? first : uint32_t(std::stoul(text.substr(dots + 2), nullptr, 16));
}

// Reads a "range ; value # comment" property file into one value per BMP code point.
inline bool ReadBmpProperty(const std::string& name, std::vector<std::string>& values,
                            const std::string& fill)
{
    std::ifstream in;
    if (!OpenUnicodeFile(name, in)) {
        return false;
    }
    values.assign(0x10000, fill);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string> fields = Split(line, ';');
        uint32_t first = 0;
        uint32_t last = 0;
        ParseRange(fields[0], first, last);
        for (uint32_t c = first; c <= last && c <= 0xFFFF; ++c) {
            values[c] = fields[1];
        }
    }
    return true;
}

// Reads the code points of one binary property of a "range ; property # comment" file that lists
// several: the value is the property's name where it holds and "" elsewhere.
inline bool ReadBmpPropertyNamed(const std::string& name, const std::string& property,
                                 std::vector<std::string>& values)
{
    std::vector<std::string> all;
    if (!ReadBmpProperty(name, all, "")) {
        return false;
    }
    values.assign(0x10000, "");
    for (size_t c = 0; c < all.size(); ++c) {
        if (all[c] == property) {
            values[c] = property;
        }
    }
    return true;
}

// The general category and the bidi class of every BMP code point in UnicodeData.txt ("Cn" and
// "" when unlisted).
inline bool ReadUnicodeData(std::vector<std::string>& categories, std::vector<std::string>& bidiClasses)
{
    std::ifstream in;
    if (!OpenUnicodeFile("UnicodeData.txt", in)) {
        return false;
    }
    categories.assign(0x10000, "Cn");
    bidiClasses.assign(0x10000, "");
    std::string line;
    uint32_t rangeStart = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = Split(line, ';');
        const uint32_t c = uint32_t(std::stoul(fields[0], nullptr, 16));
        if (c > 0xFFFF) {
            break;
        }
        if (fields[1].find("First>") != std::string::npos) {
            rangeStart = c;
            continue;
        }
        const uint32_t first = fields[1].find("Last>") != std::string::npos ? rangeStart : c;
        for (uint32_t k = first; k <= c; ++k) {
            categories[k] = fields[2];
            bidiClasses[k] = fields[4];
        }
    }
    return true;
}

} // namespace VyTextTest
