/*
 * Reads and writes text files of key=value lines, keeping the entries in file order. Read and Load
 * share one parser: Read takes whatever entries it finds, while Load refuses the whole file at the
 * first problem. Write checks every entry before it touches the disk, then makes the folder and
 * hands the finished text to AtomicFile.
 */
#include "Platform/KeyValueFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Platform/AtomicFile.h"
#include "Platform/LogText.h"
#include "Platform/Utf8.h"

namespace Platform {
namespace KeyValueFile {
namespace {

// The whole file; false with the system's reason when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* text, int* error)
{
    text->clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *error = errno;
        return false;
    }
    char buffer[4096];
    size_t got = 0;
    // A read of 0 bytes means either the end or an error, and ferror tells them apart afterwards.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text->append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    *error = failed ? errno : 0;
    std::fclose(file);
    return !failed;
}

// Why the line (without its line feed) is not one of the format, or null.
const char* LineProblem(const std::string& line)
{
    // Advances by whole UTF-8 sequences, so the bytes of a longer character are checked together.
    for (size_t i = 0; i < line.size();) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // A carriage return is accepted only as the last byte, which lets files with CRLF line
        // ends through.
        if (line[i] == '\r' && i + 1 == line.size())
            break;
        if (line[i] == '\r')
            return "holds a carriage return inside it";
        if ((byte < 0x20 && line[i] != '\t') || byte == 0x7F)
            return "holds a control character";
        const size_t length = Utf8SequenceLength(line, i);
        if (length == 0)
            return "holds bytes that are not UTF-8 text";
        i += length;
    }
    return nullptr;
}

// Entries from the text, passing over lines that hold none; the first line that is not of the
// format is described in problem (left empty when every line is).
void Parse(const std::string& text, Entries* entries, std::string* problem)
{
    // Expects problem to be empty on entry, since text already there would suppress every report.
    // Parsing goes on after a problem, so Read still gets the entries of the other lines.
    entries->clear();
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (problem->empty()) {
            if (const char* why = LineProblem(line))
                *problem = "line " + std::to_string(lineNumber) + " " + why;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // The first equals sign separates: "a=b=c" is key "a" with value "b=c", and "a=" has an
        // empty value, but "=x" has no key and is not an entry. Repeated keys are all kept.
        const size_t separator = line.find('=');
        if (separator == std::string::npos || separator == 0) {
            if (problem->empty())
                *problem = "line " + std::to_string(lineNumber) + " is not a key=value line";
            continue;
        }
        entries->emplace_back(line.substr(0, separator), line.substr(separator + 1));
    }
    // Every line the format's writers write ends with a line feed: without it, the file was cut.
    if (problem->empty() && !text.empty() && text.back() != '\n')
        *problem = "line " + std::to_string(lineNumber) + " has no line feed: the file is cut short";
}

} // namespace

// Keeps out entries that Parse would split or skip: a leading # would make a comment, and a line
// break would end the line early. An equals sign is allowed in the value, since only the first one
// separates.
bool IsRepresentable(const std::string& key, const std::string& value)
{
    return !key.empty() && key[0] != '#' && key.find_first_of("=\r\n") == std::string::npos &&
           value.find_first_of("\r\n") == std::string::npos;
}

// Returns true for any file that could be read, even one with malformed lines or no entries.
bool Read(const std::string& path, Entries* entries)
{
    std::string text;
    int error = 0;
    if (!ReadWholeFile(path, &text, &error)) {
        entries->clear();
        return false;
    }
    std::string problem;
    Parse(text, entries, &problem);
    return true;
}

ELoad Load(const std::string& path, Entries* entries, std::string* reason)
{
    std::string text;
    int error = 0;
    entries->clear();
    if (!ReadWholeFile(path, &text, &error)) {
        if (reason)
            *reason = std::string("cannot be read: ") + std::strerror(error);
        // Only a file that does not exist is Missing; one that exists but cannot be opened is
        // Refused, so a caller can tell a first start from a damaged or locked file.
        return error == ENOENT ? ELoad::Missing : ELoad::Refused;
    }
    std::string problem;
    Parse(text, entries, &problem);
    if (!problem.empty()) {
        // Drops the entries parsed so far, so a refused file never leaves a partial result.
        entries->clear();
        if (reason)
            *reason = problem;
        return ELoad::Refused;
    }
    return ELoad::Loaded;
}

// Returns the first match when a key is repeated. The pointer leads into entries and is valid only
// while they are unchanged.
const std::string* Find(const Entries& entries, const std::string& key)
{
    for (const auto& entry : entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

bool Write(const std::string& path, const Entries& entries, std::string* error)
{
    std::string text;
    for (const auto& [key, value] : entries) {
        // One bad entry stops the write before the folder or the file is touched.
        if (!IsRepresentable(key, value)) {
            if (error)
                *error = "entry " + QuoteForLog(key) + " cannot be written as a key=value line";
            return false;
        }
        text += key + "=" + value + "\n";
    }

    const std::filesystem::path target(path);
    // A bare file name has no parent, and there is then no folder to make.
    if (target.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) {
            if (error)
                *error = "cannot make the folder '" + target.parent_path().string() + "': " + ec.message();
            return false;
        }
    }
    return AtomicFile::Write(path, text.data(), text.size(), error);
}

} // namespace KeyValueFile
} // namespace Platform
