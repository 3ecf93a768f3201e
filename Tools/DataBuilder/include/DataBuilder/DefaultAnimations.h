#pragma once
// The game's 23 animated screen layouts (our own), written under the data root as
// "UI/IOS_STYLE/<FILE NAME>.ANIMBIN" in upper case, and the images they draw (64 x 64), which
// the texture sheets' writer packs (DefaultTextureSheets.h).
//
// A screen layout plays in during its first second, idles from 1.0 s to 3.0 s and plays out until
// 4.0 s. Its layers, top first: a sheen sweeping over the button during the idle section
// ({button_sheen_mid}); a star that pops in, turns once per idle loop and shrinks away
// ({STARS_BUTTON}); a button that rises from below, pulses darker during the idle section and
// sinks away ({green_button_mid}); a title that slides in from the left and out to the right
// ({title_name_mid}); a panel that grows in and fades out (source "UI\ios_style\POP_UP_SIDE");
// and a darkening backdrop over the whole screen ({ios_vignette}). Names written {KEY} take their
// image from the game's UI image table. The panel's size and tilt vary from layout to layout.
// "BUS", the about screens' layout, is only the dark backdrop and the texture pass, with the same
// timing; "GLINT" is a lone sheen crossing the screen's centre in one second. "QUENLARIS_GAMES", the studio splash, holds a faint vignette over
// the start-up still for KF_SPLASH_LENGTH. "EVENT_instruction", the instruction card's
// layout, plays straight through (no idle section) and holds a dark panel, the card's picture (source
// "UI\ios_style\EVENT_FLICK-INSTRUCTIONS.png") and the places the card's title and continue
// button follow ("UI\ios_style\EVENT_TITLE_INSTRUCTIONS.png", "UI\ios_style\CONTINUE_END.png").

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "DataBuilder/AnimbinWriter.h"

namespace DataBuilder {

// The folder of the layouts under the data root.
constexpr const char* K_ANIMATION_FOLDER = "UI/IOS_STYLE";
constexpr int K_ANIMATION_IMAGE_SIZE = 64;
// The screen layouts' timing, in seconds.
constexpr float KF_LAYOUT_IDLE_IN = 1.0f;
constexpr float KF_LAYOUT_IDLE_OUT = 3.0f;
constexpr float KF_LAYOUT_LENGTH = 4.0f;
// The event page's unlock animation: the screen stops it at this time.
constexpr float KF_EVENT_UNLOCK_LENGTH = 2.5f;
// The event page's vehicle: quicker than the screens' layouts, it plays once per swipe.
constexpr float KF_EVENT_VEHICLE_IDLE_IN = 0.6f;
constexpr float KF_EVENT_VEHICLE_IDLE_OUT = 1.4f;
constexpr float KF_EVENT_VEHICLE_LENGTH = 2.0f;
// The studio splash's length, in seconds; the player may tap it away.
constexpr float KF_SPLASH_LENGTH = 10.0f;

struct NamedAnimbin {
    // As the game names the file (the path rule upper-cases it).
    std::string fileName;
    AnimbinSet set;
};

// The 23 layouts in the game's id order.
std::vector<NamedAnimbin> MakeDefaultAnimations();

// Texture paths of the images the layouts draw, spelled as the game names them.
std::vector<std::string> DefaultAnimationImagePaths();
// The shared interface pictures (DefaultTextureSheets.h) that layouts draw besides their own.
std::vector<std::string> DefaultAnimationSharedImagePaths();
// The event strip's junction sign of a page (0 to 17): "UI/ios_style/JUNCTION_SIGNS_01" to "_18",
// each showing its junction's name.
std::string EventStripSignPath(int page);
// RGBA pixels (rows from the top) of one of those images; empty for any other path.
std::vector<uint8_t> BuildDefaultAnimationImage(std::string_view path);

// dataRoot / "UI/IOS_STYLE" / the file name in upper case.
std::filesystem::path AnimbinFilePath(const std::filesystem::path& dataRoot, std::string_view fileName);

// Writes the layouts.
bool WriteDefaultAnimations(const std::filesystem::path& dataRoot, std::string* error);

} // namespace DataBuilder
