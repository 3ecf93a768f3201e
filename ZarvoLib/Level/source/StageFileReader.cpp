/*
 * Reads a stage's text file line by line and checks and converts the fields its callers split out.
 * Opening failures and damage go to stderr through one static set of file names, so a file is
 * named once until ForgetReports clears the set. Callers test a field with IsNumberField or
 * IsUnsignedField before converting it, because ReadFloat reports no error.
 */
#include "ZarvoLibLevel/StageFileReader.h"

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "VySTL/map.h"
#include "VyText/StringHelpers.h"

namespace ZarvoLib {

namespace {

bool HasDigit(const vystl::wstring& field)
{
    for (char16_t c : field) {
        if (c >= u'0' && c <= u'9')
            return true;
    }
    return false;
}

} // namespace

namespace {

// Stages of several modes share a junction's files: each is named once, missing or damaged.
vystl::set<vystl::wstring>& ReportedFiles()
{
    static vystl::set<vystl::wstring> sFiles;
    return sFiles;
}

} // namespace

StageFileReader::StageFileReader(const vystl::wstring& file) : mFile(file), mReader(file)
{
    if (!mReader.IsOpen() && !file.empty() && ReportedFiles().insert(file).second)
        std::fprintf(stderr, "Can't open file '%s' for reading\n", Narrow(file).c_str());
}

void StageFileReader::ForgetReports()
{
    ReportedFiles().clear();
}

bool StageFileReader::ReadLine(vystl::wstring* line)
{
    *line = mReader.ReadLine();
    // An empty result ends the reading; after the first line it does so silently.
    if (line->empty()) {
        // The stage's files always hold data: one that gives none is damaged (a missing one is
        // named when it is opened).
        if (miLineNumber == 0 && mReader.IsOpen())
            Report(1, "the file holds no lines (it is empty, or its first line is); nothing is read from it");
        return false;
    }
    ++miLineNumber;
    if (mReader.LastLineUnended()) {
        Report(miLineNumber, "the file ends inside this line: it is cut short; the line is left out");
        return false;
    }
    return true;
}

void StageFileReader::Report(int line, const char* format, ...)
{
    // The file name is the key, not the line, so only a file's first trouble is printed.
    if (!ReportedFiles().insert(mFile).second)
        return;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "%s:%d: %s\n", Narrow(mFile).c_str(), line, text);
}

bool IsTextLine(const vystl::wstring& line)
{
    for (char16_t c : line) {
        if ((c < u' ' && c != u'\t') || c > u'~')
            return false;
    }
    return true;
}

bool IsNumberField(const vystl::wstring& field)
{
    if (field.empty())
        return true;
    char16_t* end = nullptr;
    const double value = Vy::Text::Strtod(field.c_str(), &end);
    // Strtod must use up the whole field, so "12x" fails. The digit test refuses words without a
    // digit, and the last test refuses values beyond float, such as 1e39.
    return end == field.c_str() + field.size() && HasDigit(field) && std::fabs(value) <= FLT_MAX;
}

bool IsUnsignedField(const vystl::wstring& field)
{
    if (field.empty())
        return true;
    char16_t* end = nullptr;
    Vy::Text::StrtoU32(field.c_str(), &end, 10);
    return end == field.c_str() + field.size() && HasDigit(field);
}

float ReadFloat(const vystl::wstring& field)
{
    const double value = Vy::Text::Atof(field.c_str());
    // Written as a negated comparison so that NaN, which fails every ordering test, also lands on
    // -FLT_MAX.
    if (!(value > -FLT_MAX))
        return -FLT_MAX;
    return value < FLT_MAX ? static_cast<float>(value) : FLT_MAX;
}

vystl::string Narrow(const vystl::wstring& text)
{
    vystl::string narrow;
    narrow.reserve(text.size());
    for (char16_t c : text)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return narrow;
}

} // namespace ZarvoLib
