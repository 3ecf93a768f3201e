#pragma once
// For the fuzz targets of the stage's text files: the lines the stage's reader takes from a file,
// up to the first damaged one, joined again as a file of their own. A line that is not text is
// damaged, and so is a last line without its line end (the file was cut there); damaged(line) says
// which other lines are. None when a line was cut into pieces by the
// reader's line size: written out again, its pieces would end in line feeds they did not have.

#include <optional>
#include <string>

#include "ZarvoLibLevel/StageFileReader.h"
#include "XnaSystem/StreamReader.h"

namespace FuzzSupport {

template <class Damaged>
std::optional<std::string> StageLinesBeforeDamage(const vystl::wstring& file, Damaged damaged)
{
    System::IO::StreamReader reader(file);
    std::string kept;
    for (vystl::wstring line = reader.ReadLine(); !line.empty(); line = reader.ReadLine()) {
        if (line.size() >= System::IO::StreamReader::K_LINE_SIZE - 1)
            return std::nullopt;
        if (reader.LastLineUnended() || !ZarvoLib::IsTextLine(line) || damaged(line))
            break;
        kept.append(line.begin(), line.end());
        kept.push_back('\n');
    }
    return kept;
}

} // namespace FuzzSupport
