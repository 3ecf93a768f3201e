#pragma once
// Line-level reading shared by the stage's two text files (paths and props). Lines come from
// the API layer's StreamReader; reading stops at the first empty line or at the end of the file.
// The files are plain ASCII text: a line holding anything else (control characters other than
// tab, bytes above 126) is damaged, and so is a number field that is not wholly a number, a last
// line without its line end (the file was cut short: that line is left out), and a file that
// gives no line at all (empty, or its first line empty), since every stage file holds data. The
// readers load what precedes a damaged line, stop there and log one line naming the file and the
// line:
// "<file>:<line>: <what>". A file is named once a process, for its first fault: the stages of a
// junction's other modes load the same file and do not name it again.

#include "VySTL/string.h"
#include "XnaSystem/StreamReader.h"

namespace ZarvoLib {

class StageFileReader {
public:
    // Opens the file; one that cannot be opened reads as empty and is logged, once a process (a
    // file with no name is not).
    explicit StageFileReader(const vystl::wstring& file);

    // The next line, or false when reading stops.
    bool ReadLine(vystl::wstring* line);
    // The number of the line ReadLine last gave, from 1.
    int getLineNumber() const { return miLineNumber; }
    // Logs "<file>:<line>: " followed by the formatted text and a line end, unless the process has
    // named the file already.
    void Report(int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Forgets which files were named, missing or damaged (tests that write a file anew under a
    // name already read).
    static void ForgetReports();

private:
    vystl::wstring mFile;
    System::IO::StreamReader mReader;
    int miLineNumber = 0;
};

// Printable ASCII and tabs only.
bool IsTextLine(const vystl::wstring& line);
// Empty (reads as 0), or wholly a decimal number whose value is a finite float.
bool IsNumberField(const vystl::wstring& field);
// Empty (reads as 0), or wholly an unsigned decimal integer as Vy::Text::AtoU32 reads it.
bool IsUnsignedField(const vystl::wstring& field);
// Vy::Text::Atof of the field as a float; values beyond the float range are held at its ends.
float ReadFloat(const vystl::wstring& field);
// The text narrowed to 8 bits, for log lines.
vystl::string Narrow(const vystl::wstring& text);

} // namespace ZarvoLib
