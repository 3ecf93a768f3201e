/*
 * Builds the default texture sheet pages and writes them under a data root. Plans lists which art
 * makers fill each page. MakeDefaultTextureSheets first gathers their ArtImage descriptions, then
 * reserves one SheetImage per description, and only then paints them in parallel through
 * PaintImage. Label and DefaultFrameSets serve the painters and the users of numbered frames.
 */
#include "DataBuilder/DefaultTextureSheets.h"

#include "DataBuilder/BmpFontWriter.h"
#include "DataBuilder/ImageText.h"
#include "ButtonArt.h"
#include "FreeTypeFace.h"
#include "ParallelJobs.h"
#include "SheetArt.h"

namespace DataBuilder {

namespace {

// Painting is spread over this many threads at most.
constexpr unsigned K_PAINT_THREADS = 4;

struct PagePlan {
    const char* name;
    SheetFamily family;
    // Plain function pointers, so a maker that takes an argument, such as EffectArt, is wrapped in
    // a lambda without captures.
    std::vector<std::vector<ArtImage> (*)()> kinds;
};

std::vector<PagePlan> Plans()
{
    return {
        {"GLOBALHIRES_SHARED", SheetFamily::GLOBAL, {SharedInterfaceArt, VehicleIconArt, ButtonArt}},
        // The settings open from the main menu and from the pause menu of a level alike.
        {"GLOBALHIRES_SETTINGS", SheetFamily::GLOBAL, {SettingsArt}},
        {"UIHIRES_MENUS", SheetFamily::FRONT_END, {MenuArt}},
        {"UIHIRES_EVENTS", SheetFamily::FRONT_END, {EventStripArt}},
        {"UIHIRES_FERROBY", SheetFamily::FRONT_END, {FerrobyArt}},
        {"INGAMEHIRES_HUD", SheetFamily::IN_GAME, {HudArt, FeatureIconArt}},
        {"INGAMEHIRES_EXPLOSIONS", SheetFamily::IN_GAME, {ExplosionFrameArt, [] { return EffectArt(true); }}},
        {"INGAME_EFFECTS", SheetFamily::IN_GAME, {[] { return EffectArt(false); }}},
        {"INGAMEHIRES_FIRE", SheetFamily::IN_GAME, {FireAndSplashFrameArt}},
        {"GLOBAL_PICTURES", SheetFamily::GLOBAL, {TransitionPictureArt}},
    };
}

SheetImage PaintImage(const ArtImage& art)
{
    ImageCanvas canvas(art.width, art.height);
    art.paint(canvas);
    SheetImage image;
    image.name = art.name;
    image.width = art.width;
    image.height = art.height;
    image.rgba = canvas.ToRgba8(art.premultiplied);
    image.logicalWidth = art.logicalWidth;
    image.logicalHeight = art.logicalHeight;
    return image;
}

} // namespace

void Label(ImageCanvas& canvas, std::string_view text, float left, float top, float right, float bottom,
           const Rgba& colour, float maxSize)
{
    std::string ignored;
    DrawTextInBox(canvas, text, left, top, right, bottom, colour, maxSize, &ignored);
}

// Prefix, digit count, first and last number must match the names the frame painters produce: the
// last row stands for jet_flame01 to jet_flame05.
const std::vector<FrameSetName>& DefaultFrameSets()
{
    static const std::vector<FrameSetName> sets = {
        {"Effects/Explosion04/Explosion04_", 2, 0, 31},
        {"Effects/EXPLOSION_SUPERcrash/SUPERcrash_", 2, 0, 50},
        {"Effects/Building_Explosion/BUILDING_explosion_", 2, 0, 30},
        {"Effects/Fire/Fire_Alpha_", 2, 0, 90},
        {"Effects/Water_Splash/SPLASH_", 2, 1, 30},
        {"Effects/jet_flame/jet_flame", 2, 1, 5},
    };
    return sets;
}

std::vector<SheetPage> MakeDefaultTextureSheets()
{
    std::vector<SheetPage> pages;
    std::vector<const ArtImage*> jobs;
    std::vector<std::vector<ArtImage>> arts;
    for (const PagePlan& plan : Plans()) {
        pages.push_back({plan.name, plan.family, {}});
        arts.emplace_back();
        for (auto kind : plan.kinds) {
            std::vector<ArtImage> images = kind();
            arts.back().insert(arts.back().end(), images.begin(), images.end());
        }
    }
    // Pointers are taken only now that arts has stopped growing, as a later insert could move the
    // images and leave them dangling.
    for (size_t p = 0; p < pages.size(); ++p) {
        pages[p].images.resize(arts[p].size());
        for (const ArtImage& art : arts[p])
            jobs.push_back(&art);
    }
    // Each job paints one image into its place on its page.
    std::vector<SheetImage*> places;
    // Walks pages and images in the same order as the loop above, so places[i] is the target of
    // jobs[i].
    for (size_t p = 0; p < pages.size(); ++p)
        for (SheetImage& image : pages[p].images)
            places.push_back(&image);
    // Each job writes a different SheetImage, so the jobs need no lock. The lambda refers to
    // locals, so all jobs must end before this function returns.
    RunJobs(jobs.size(), K_PAINT_THREADS, [&](size_t i) { *places[i] = PaintImage(*jobs[i]); });
    return pages;
}

bool WriteDefaultTextureSheets(const std::filesystem::path& dataRoot, std::string* error)
{
    // The opened face is not used for drawing here. Opening it first turns a font failure into an
    // error before any painting, which Label would not report.
    FreeTypeFace font;
    if (!font.Open(DejaVuFontPath("DejaVuSans-Bold.ttf"), 16, error))
        return false;
    return WriteTextureSheets(dataRoot, MakeDefaultTextureSheets(), error);
}

} // namespace DataBuilder
