// The default data set: every writer in turn.
#include "DataBuilder/DefaultDataSet.h"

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
#include "DataBuilder/StartUpStill.h"
#include "DataBuilder/MobileSdkResources.h"
#include "DataBuilder/SocialUiTexts.h"
#include "DataBuilder/TrackingTemplate.h"

namespace DataBuilder {

namespace {

using Step = bool (*)(const BuildContext&, std::string* error);

// Pairs a writer with the name reported when it fails. The lambdas in the table below capture
// nothing, so each converts to the plain function pointer that Step is; a lambda with a capture
// would not compile there.
struct NamedStep {
    // Starts the error text: a failure in the "fonts" step reads "fonts failed: " followed by the
    // writer's own reason.
    const char* name;
    // Returns false on failure, with the reason in the string it was given. The lambdas bring
    // writers with different parameters to this one signature, choosing the folder each one gets.
    Step step;
};

// The default data set, one entry per writer.
const NamedStep kSteps[] = {
    {"bundle marker",
     [](const BuildContext& context, std::string* error) {
         // Written first, so the marker's presence shows that a build began, not that the later
         // steps succeeded.
         return WriteFileText(context.DataRoot() / "DATASET.TXT",
                              "Default data set built by the data builder\n", error);
     }},
    {"bundle information", [](const BuildContext& context,
                              std::string* error) { return WriteDefaultBundleInfo(context.bundle, error); }},
    {"string files",
     [](const BuildContext& context, std::string* error) {
         return WriteDefaultLangFiles(context.DataRoot(), StringIdNames(), error);
     }},
    {"character set", [](const BuildContext& context,
                         std::string* error) { return WriteDefaultCharacterSet(context.DataRoot(), error); }},
    {"fonts", [](const BuildContext& context,
                 std::string* error) { return WriteDefaultFonts(context.DataRoot(), error); }},
    {"effects and shaders", [](const BuildContext& context,
                               std::string* error) { return WriteDefaultEffects(context.bundle, error); }},
    {"models", [](const BuildContext& context,
                  std::string* error) { return WriteDefaultModels(context.DataRoot(), error); }},
    {"junction paths and props",
     [](const BuildContext& context, std::string* error) {
         return WriteDefaultJunctions(context.DataRoot(), error);
     }},
    {"lighting presets", [](const BuildContext& context,
                            std::string* error) { return WriteDefaultLighting(context.DataRoot(), error); }},
    {"sounds", [](const BuildContext& context,
                  std::string* error) { return WriteDefaultSounds(context.DataRoot(), error); }},
    {"screen animations",
     [](const BuildContext& context, std::string* error) {
         return WriteDefaultAnimations(context.DataRoot(), error);
     }},
    {"sounds and the mix",
     [](const BuildContext& context, std::string* error) {
         return WriteDefaultSoundTable(context.DataRoot(), error);
     }},
    {"texture sheets",
     [](const BuildContext& context, std::string* error) {
         return WriteDefaultTextureSheets(context.DataRoot(), error);
     }},
    {"telemetry store template",
     [](const BuildContext& context, std::string* error) {
         // This step and the next two write to the bundle folder itself, among the SDK's
         // resources, and not to the data root.
         return WriteTrackingTemplate(context.bundle, error);
     }},
    {"social UI text tables",
     [](const BuildContext& context, std::string* error) {
         return WriteSocialUiTextTables(context.bundle, error);
     }},
    {"mobile SDK resources",
     [](const BuildContext& context, std::string* error) {
         return WriteMobileSdkResources(context.bundle, error);
     }},
    {"start-up still", [](const BuildContext& context,
                          std::string* error) { return WriteStartUpStill(context.DataRoot(), error); }},
};

} // namespace

// The error must point to a string: it is assigned when a step fails and left untouched on
// success.
bool WriteDefaultDataSet(const BuildContext& context, std::string* error)
{
    // Table order is run order, and the first failure ends the run. If "models" fails, the six
    // steps before it have already written their output and none of the later ones is tried.
    for (const NamedStep& step : kSteps) {
        // A new string for each step, so the message can hold only the failing writer's reason.
        std::string why;
        if (!step.step(context, &why)) {
            *error = std::string(step.name) + " failed: " + why;
            return false;
        }
    }
    return true;
}

} // namespace DataBuilder
