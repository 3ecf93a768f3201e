// Builds the game's default data set into a bundle folder:
//   databuilder --bundle <folder>
// Each format has its own writer; this program only calls them in turn.

#include <cstdio>
#include <cstring>
#include <string>

#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/DefaultAnimations.h"
#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/DefaultFonts.h"
#include "DataBuilder/DefaultJunctions.h"
#include "DataBuilder/DefaultLighting.h"
#include "DataBuilder/DefaultModels.h"
#include "DataBuilder/DefaultSounds.h"
#include "DataBuilder/DefaultSoundTable.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "DataBuilder/KeyValueFileWriter.h"
#include "DataBuilder/LangWriter.h"
#include "DataBuilder/OutputFiles.h"

namespace {

using Step = bool (*)(const DataBuilder::BuildContext&, std::string* error);

struct NamedStep {
    const char* name;
    Step step;
};

// The default data set, one entry per writer.
const NamedStep kSteps[] = {
    {"bundle marker",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteFileText(context.DataRoot() / "DATASET.TXT",
                                           "Default data set built by the data builder\n", error);
     }},
    {"bundle information",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteDefaultBundleInfo(context.bundle, error);
     }},
    {"string files",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteDefaultLangFiles(context.DataRoot(), DataBuilder::StringIdNames(), error);
     }},
    {"character set",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteDefaultCharacterSet(context.DataRoot(), error);
     }},
    {"fonts", [](const DataBuilder::BuildContext& context,
                 std::string* error) { return DataBuilder::WriteDefaultFonts(context.DataRoot(), error); }},
    {"effects and shaders",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteDefaultEffects(context.bundle, error);
     }},
    {"models", [](const DataBuilder::BuildContext& context,
                  std::string* error) { return DataBuilder::WriteDefaultModels(context.DataRoot(), error); }},
    {"junction paths and props",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteDefaultJunctions(context.DataRoot(), error);
     }},
    {"lighting presets",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteDefaultLighting(context.DataRoot(), error);
     }},
    {"sounds", [](const DataBuilder::BuildContext& context,
                  std::string* error) { return DataBuilder::WriteDefaultSounds(context.DataRoot(), error); }},
    {"screen animations",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteDefaultAnimations(context.DataRoot(), error);
     }},
    {"sounds and the mix",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteDefaultSoundTable(context.DataRoot(), error);
     }},
    {"texture sheets",
     [](const DataBuilder::BuildContext& context, std::string* error) {
         return DataBuilder::WriteDefaultTextureSheets(context.DataRoot(), error);
     }},
};

int Usage()
{
    std::fprintf(stderr, "usage: databuilder --bundle <folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    DataBuilder::BuildContext context;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bundle") == 0 && i + 1 < argc)
            context.bundle = argv[++i];
        else
            return Usage();
    }
    if (context.bundle.empty())
        return Usage();

    for (const NamedStep& step : kSteps) {
        std::string error;
        if (!step.step(context, &error)) {
            std::fprintf(stderr, "databuilder: %s failed: %s\n", step.name, error.c_str());
            return 1;
        }
    }
    std::printf("databuilder: default data set written to %s\n", context.bundle.c_str());
    return 0;
}
