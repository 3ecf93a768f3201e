/*
 * Maps the short image names used by animation layers to texture paths, and fetches the texture
 * for a name. LoadContent fills one static map from a table chosen by platform and then from a
 * table common to all. GetTexture looks a name up there and passes the path to
 * TextureSheetManager, so LoadContent has to run first; until then every lookup gives null.
 */
#include "ZarvoLibAnimation/UIImageDictionary.h"

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

// std::less<> lets find take a string view directly, without building a wstring for each lookup.
// Names are compared exactly, so case matters.
vystl::map<vystl::wstring, vystl::wstring, std::less<>> UIImageDictionary::maImagePaths;

namespace {

// Both pointers refer to string literals, which last for the whole program, and Insert copies the
// text into the map. A table can therefore be constant data with no strings to build at startup.
struct ImagePath {
    const char16_t* name;
    const char16_t* path;
};

// One picture stands for nearly every button and stick name. A button that needs its own picture
// gets its own path in the table, as HUDPAUSE has in the phone table.
constexpr const char16_t* K_STAR = u"UI/ios_style/STAR";

// The phone's button and stick names; "L1" and "R1" come twice (the second time changes nothing).
const ImagePath K_PHONE_IMAGES[] = {
    {u"A", K_STAR},
    {u"B", K_STAR},
    {u"HUDPAUSE", u"UI/ios_style/hud/PAUSE"},
    {u"AVert", K_STAR},
    {u"AHorz", K_STAR},
    {u"ADDFRIEND", K_STAR},
    {u"HISTORY", K_STAR},
    {u"IGNORE", K_STAR},
    {u"PAINT", K_STAR},
    {u"RETRY", K_STAR},
    {u"TUTORIAL", K_STAR},
    {u"TELLAFRIEND", K_STAR},
    {u"STARS_BUTTON", K_STAR},
    {u"L2", K_STAR},
    {u"R2", K_STAR},
    {u"L1", K_STAR},
    {u"R1", K_STAR},
    {u"X", K_STAR},
    {u"Y", K_STAR},
    {u"LeftLR", K_STAR},
    {u"LeftUD", K_STAR},
    {u"RightLR", K_STAR},
    {u"RightUD", K_STAR},
    {u"L1", K_STAR},
    {u"R1", K_STAR},
};

// Every name here is also in the phone table with the same path, but not the reverse. HUDPAUSE or
// RETRY, for example, is known only on iOS, and elsewhere GetTexture gives null for it. A layout
// meant for all platforms has to keep to the names in this table or in the shared one.
const ImagePath K_OTHER_PLATFORM_IMAGES[] = {
    {u"A", K_STAR},      {u"B", K_STAR},       {u"X", K_STAR},       {u"Y", K_STAR},  {u"LeftLR", K_STAR},
    {u"LeftUD", K_STAR}, {u"RightLR", K_STAR}, {u"RightUD", K_STAR}, {u"L1", K_STAR}, {u"R1", K_STAR},
    {u"AVert", K_STAR},  {u"AHorz", K_STAR},   {u"L2", K_STAR},      {u"R2", K_STAR},
};

// The name is the key that code and layouts use, and the path may look quite different, as
// elite_logo shows; a picture can be moved by changing only its path. The intersection signs go in
// groups of three numbers for each street name: sign 7 is the second of the group 6 to 8,
// SEACREST&2.
const ImagePath K_SHARED_IMAGES[] = {
    {u"glow_smashbreaker", u"UI/V2/_COMMON/glow_smashbreaker"},
    {u"Alert_small", u"UI/V2/_COMMON/Alert_small"},
    {u"Alert_small_highlight", u"UI/V2/_COMMON/Alert_small_highlight"},
    {u"elite_logo", u"UI/V2/VEHICLESELECT/Backing_texture_Elite_text"},
    {u"FERROBY_RING", u"UI/V2/AUTOSAVE/FERROBY_RING"},
    {u"FERROBY_BRIGHT", u"UI/V2/AUTOSAVE/FERROBY_BRIGHT"},
    {u"FERROBY_DARK", u"UI/V2/AUTOSAVE/FERROBY_DARK"},
    {u"FERROBY_DIAMOND", u"UI/V2/AUTOSAVE/FERROBY_DIAMOND"},
    {u"AUTOSAVE_ARROW", u"UI/V2/AUTOSAVE/AUTOSAVE_ARROW"},
    {u"FERROBY_BRACKET_END", u"UI/V2/AUTOSAVE/FERROBY_BRACKET_END"},
    {u"FERROBY_BRACKET_MID", u"UI/V2/AUTOSAVE/FERROBY_BRACKET_MID"},
    {u"tutorial_drive_in_pop_up", u"UI/ios_style/EVENT_DRIVE IN-INSTRUCTIONS"},
    {u"tutorial_escape_vovara_pop_up", u"UI/ios_style/EVENT_TRAFFIC_ESCAPE_VOVARA-INSTRUCTIONS"},
    {u"tutorial_escape_zerurezi_pop_up", u"UI/ios_style/EVENT_TRAFFIC_ESCAPE_ROADBLOCK-INSTRUCTIONS"},
    {u"tutorial_flick_pop_up", u"UI/ios_style/EVENT_FLICK-INSTRUCTIONS"},
    {u"green_button_end", u"UI/ios_style/CONTINUE_END"},
    {u"green_button_mid", u"UI/ios_style/CONTINUE_MID"},
    {u"button_sheen_end", u"UI/ios_style/SHEEN_END_CONTINUE"},
    {u"button_sheen_mid", u"UI/ios_style/SHEEN_MID_CONTINUE"},
    {u"new_name_mid", u"UI/ios_style/NEW_NAME_MID"},
    {u"new_name_end", u"UI/ios_style/NEW_NAME_ENDpng"},
    {u"title_name_mid_shading", u"UI/ios_style/TITLE_NAME_MID_SHADING"},
    {u"title_name_end_shading", u"UI/ios_style/TITLE_NAME_END_SHADING"},
    {u"title_name_end", u"UI/ios_style/TITLE_NAME_END"},
    {u"title_name_mid", u"UI/ios_style/TITLE_NAME_MID"},
    {u"white_button_end", u"UI/ios_style/WHITE_BUTTON_END"},
    {u"white_button_mid", u"UI/ios_style/WHITE_BUTTON_MID"},
    {u"red_button_end", u"UI/ios_style/RED_BUTTON_END"},
    {u"red_button_mid", u"UI/ios_style/RED_BUTTON_MID"},
    {u"black_button_end", u"UI/ios_style/VEHICLE_NAME_END"},
    {u"black_button_mid", u"UI/ios_style/VEHICLE_NAME_MID"},
    {u"intersection_sign0", u"UI/ios_style/WINDRUSH&1st"},
    {u"intersection_sign1", u"UI/ios_style/WINDRUSH&2"},
    {u"intersection_sign2", u"UI/ios_style/WINDRUSH&3"},
    {u"intersection_sign3", u"UI/ios_style/SKYWING&1"},
    {u"intersection_sign4", u"UI/ios_style/SKYWING&2"},
    {u"intersection_sign5", u"UI/ios_style/SKYWING&3"},
    {u"intersection_sign6", u"UI/ios_style/SEACREST&1"},
    {u"intersection_sign7", u"UI/ios_style/SEACREST&2"},
    {u"intersection_sign8", u"UI/ios_style/SEACREST&3"},
    {u"intersection_sign9", u"UI/ios_style/ROSWELL&1"},
    {u"intersection_sign10", u"UI/ios_style/ROSWELL&2"},
    {u"intersection_sign11", u"UI/ios_style/ROSWELL&3"},
    {u"intersection_sign12", u"UI/ios_style/ROCKHAM&1"},
    {u"intersection_sign13", u"UI/ios_style/ROCKHAM&2"},
    {u"intersection_sign14", u"UI/ios_style/ROCKHAM&3"},
    {u"intersection_sign15", u"UI/ios_style/BLUECLAW&1"},
    {u"intersection_sign16", u"UI/ios_style/BLUECLAW&2"},
    {u"intersection_sign17", u"UI/ios_style/BLUECLAW&3"},
    {u"ios_popup_top_corner", u"UI/ios_style/POP_UP_TOP_CORNER"},
    {u"ios_popup_top", u"UI/ios_style/POP_UP_TOP"},
    {u"ios_popup_bottom_corner", u"UI/ios_style/POP_UP_BOT_CORNER"},
    {u"ios_popup_bottom", u"UI/ios_style/POP_UP_BOTTOM"},
    {u"ios_popup_side", u"UI/ios_style/POP_UP_SIDE"},
    {u"POST", u"UI/ios_style/POST"},
    {u"ios_vignette", u"UI/ios_style/VIGNETTE"},
    {u"profile_button", u"UI/ios_style/ONLINE_AC_BUTTON"},
    {u"checkbox_tick", u"UI/ios_style/TICK"},
    {u"ios_Ferroby_logo_large_off", u"UI/ios_style/Ferroby_logo_large_off"},
    {u"ios_Ferroby_logo_large_on", u"UI/ios_style/Ferroby_logo_large_on"},
    // The terms display's scroll arrows and marker.
    {u"vy_sign_in_arrow", u"UI/ios_style/SIGN_IN_ARROW"},
    {u"TRAFFIC_LIGHT_BULBS_AMBER", u"UI/ios_style/TRAFFIC_LIGHT_BULBS_AMBER"},
};

// N is deduced from the array, so a row can be added to a table without changing a count anywhere.
template <size_t N>
void Insert(const ImagePath (&images)[N])
{
    // insert leaves an existing name alone, so the first path given for a name stays. That makes a
    // repeated row harmless, but it also means a later row cannot replace an earlier one.
    for (const ImagePath& image : images)
        UIImageDictionary::maImagePaths.insert({image.name, image.path});
}

} // namespace

// Calling this again adds nothing, since all the names are already in the map.
void UIImageDictionary::LoadContent()
{
    // The comparison is exact: any platform string other than "iOS" gets the smaller table.
    if (Microsoft::Xna::Framework::HardwareInterface::GetPlatform() == "iOS")
        Insert(K_PHONE_IMAGES);
    else
        Insert(K_OTHER_PLATFORM_IMAGES);
    // This goes last, so if a name were in both tables the platform's path would win.
    Insert(K_SHARED_IMAGES);
}

// Null means that the name is unknown here. For a known name the result is whatever
// TextureSheetManager returns for the path, so a caller has to be ready for null in both cases.
CGtTexture* UIImageDictionary::GetTexture(std::u16string_view name)
{
    const auto found = maImagePaths.find(name);
    // The end iterator has no path to read, so it is tested before found->second is used.
    return found == maImagePaths.end() ? nullptr : TextureSheetManager::GetTexture(found->second);
}

} // namespace ZarvoLib
