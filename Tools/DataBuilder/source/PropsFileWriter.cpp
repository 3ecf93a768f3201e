/*
 * Turns prop records into the text of a props file, one line a record. BuildPropsText checks a
 * record and adds its line before going on to the next; WritePropsFile writes only once the whole
 * text is built, so a bad record stops it before the file is written.
 */
#include "DataBuilder/PropsFileWriter.h"

#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/StageTextFormat.h"

namespace DataBuilder {

namespace {

bool ValidZudavCount(int count)
{
    return count >= 0 && count <= PropsFileRecord::kMaxZudavCount;
}

} // namespace

bool BuildPropsText(const std::vector<PropsFileRecord>& records, std::string* text, std::string* error)
{
    // A failure leaves the lines of the records before the bad one in the text.
    text->clear();
    for (const PropsFileRecord& record : records) {
        if (!IsStageFileName(record.name)) {
            if (error)
                *error = "name \"" + record.name + "\" cannot be written in a props file";
            return false;
        }
        std::string line = std::to_string(record.kind) + " " + record.name;
        // A special vehicle's line has its two counts and a fixed 0 in place of position, rotation
        // and collision: counts 2 and 3 end it in " 2 3 0".
        if (record.kind == PropsFileRecord::kSpecialVehicle) {
            if (!ValidZudavCount(record.lowerZudavCount) || !ValidZudavCount(record.upperZudavCount)) {
                if (error)
                    *error = "special vehicle \"" + record.name + "\" has a zudav count outside 0 to " +
                             std::to_string(PropsFileRecord::kMaxZudavCount);
                return false;
            }
            *text += line + " " + std::to_string(record.lowerZudavCount) + " " +
                     std::to_string(record.upperZudavCount) + " 0\n";
            continue;
        }
        if (!AppendStageNumbers({record.x, record.y, record.rotation}, &line)) {
            if (error)
                *error = "record \"" + record.name + "\" has a number that is not finite";
            return false;
        }
        // An unset collision writes no word at all, which differs from writing False.
        if (record.collision)
            line += *record.collision ? " True" : " False";
        *text += line + "\n";
    }
    return true;
}

bool WritePropsFile(const std::filesystem::path& path, const std::vector<PropsFileRecord>& records,
                    std::string* error)
{
    std::string text;
    return BuildPropsText(records, &text, error) && WriteFileText(path, text, error);
}

} // namespace DataBuilder
