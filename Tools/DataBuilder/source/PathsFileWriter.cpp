/*
 * Turns paths into text, a "[path]" line with the name followed by one line of six numbers per
 * point, and writes it to a file. The text is built in full first, so a bad name or number leaves
 * an existing file untouched.
 */
#include "DataBuilder/PathsFileWriter.h"

#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/StageTextFormat.h"

namespace DataBuilder {

bool BuildPathsText(const std::vector<PathsFilePath>& paths, std::string* text, std::string* error)
{
    text->clear();
    for (const PathsFilePath& path : paths) {
        // Text already added for earlier paths stays in *text when a later one fails, so callers
        // should use it only on success.
        if (!IsStageFileName(path.name)) {
            if (error)
                *error = "path name \"" + path.name + "\" cannot be written in a paths file";
            return false;
        }
        *text += "[path] " + path.name + "\n";
        for (const PathsFilePoint& point : path.points) {
            std::string line;
            if (!AppendStageNumbers({point.x1, point.y1, point.x2, point.y2, point.x3, point.y3}, &line)) {
                if (error)
                    *error = "path \"" + path.name + "\" has a point that is not a finite number";
                return false;
            }
            *text += line + "\n";
        }
    }
    return true;
}

bool WritePathsFile(const std::filesystem::path& path, const std::vector<PathsFilePath>& paths,
                    std::string* error)
{
    std::string text;
    return BuildPathsText(paths, &text, error) && WriteFileText(path, text, error);
}

} // namespace DataBuilder
