#pragma once
// The default data set's texture sheets (our own images, painted here) and their index, written
// under the data root by WriteTextureSheets:
//   GLOBALHIRES_SHARED      global: buttons, pop-up pieces, the screen layouts' pictures, medals,
//                           tutorial cards, the player vehicles' icons, motion-control pictures
//   GLOBALHIRES_SETTINGS    global: the settings pages' panels, sliders' knobs and backdrop (the
//                           settings open from the pause menu during play too)
//   UIHIRES_MENUS           front end: junction signs, the rivalry feature's logos and autosave
//                           spinner, badges and name plates of the menus alone
//   UIHIRES_FERROBY         front end: the Ferroby lists' player pictures, boxes and trophies
//   INGAMEHIRES_HUD         in game: HUD pieces, HUD message backings and icons, arrows, escape
//                           counters, the wheel of fortune
//   INGAMEHIRES_EXPLOSIONS  in game: the three explosions' frames and the effect images with
//                           hard edges (debris, lightning, cracks, manhole covers, ...)
//   INGAMEHIRES_FIRE        in game: the fire's and the splash's frames
//   INGAME_EFFECTS          in game, PVRTC: the soft effect images (glows, smoke, marks, ...)
//   GLOBAL_PICTURES         global, PVRTC: the pictures of the loads between the menus and play
// Only images that keep well compressed (soft, painted small and shown large) go on the PVRTC
// sheets, and encoding takes most of the build's time, so the others stay uncompressed.
// So every image of the game's fixed image table is resident during play, and in the menus all
// but the in-game ones. Effect images are stored premultiplied by alpha (the world's 3D sprites
// blend them so), the others straight.

#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/TextureSheetWriter.h"

namespace DataBuilder {

// A numbered frame set as the game asks for it: prefix, then the number padded with zeros to
// digits, for first to last.
struct FrameSetName {
    std::string prefix;
    int digits;
    int first;
    int last;
};

// Explosion04_00-31, SUPERcrash_00-50, BUILDING_explosion_00-30, Fire_Alpha_00-90, SPLASH_01-30.
const std::vector<FrameSetName>& DefaultFrameSets();

// Every page with its images painted (on a few threads).
std::vector<SheetPage> MakeDefaultTextureSheets();

// Paints and writes the sheets and the index; false, saying why, when the label font cannot be
// read or a sheet cannot be written.
bool WriteDefaultTextureSheets(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
