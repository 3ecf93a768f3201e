#include "DataBuilder/PropsFileWriter.h"

#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/StageTextFormat.h"

namespace DataBuilder {

bool BuildPropsText(const std::vector<PropsFileRecord>& records, std::string* text, std::string* error)
{
    text->clear();
    for (const PropsFileRecord& record : records) {
        if (!IsStageFileName(record.name)) {
            if (error)
                *error = "name \"" + record.name + "\" cannot be written in a props file";
            return false;
        }
        std::string line = std::to_string(record.kind) + " " + record.name;
        if (!AppendStageNumbers({record.x, record.y, record.rotation}, &line)) {
            if (error)
                *error = "record \"" + record.name + "\" has a number that is not finite";
            return false;
        }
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
