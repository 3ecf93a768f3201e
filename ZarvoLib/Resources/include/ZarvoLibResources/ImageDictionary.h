/*
 * Turns one macro list of image rows into the ids, the row count and the row layout that image
 * look-ups share. The list takes another macro as its argument and applies it to each row, so a
 * row is written once and each expansion picks out the arguments it needs. Control runs from an
 * id, used as a table index, to the row's path and from there to the sheet manager; the scale and
 * the other row values are reached through the read-only row pointer. Row order is therefore part
 * of the interface: moving a row changes the number of every row it passes.
 */
#pragma once
// The 334 images that game code draws by a fixed number (HUD pieces and messages, effects,
// features, vehicle icons, menu pieces): a static table of content paths with a display scale per
// row. The dictionary keeps no texture: it hands the row's path to the texture-sheet manager,
// which finds the image's cell among the loaded sheets, so a row answers null until the sheet
// holding its image is loaded. The rows are set up with the program's static data and never
// change. All static; main thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

// Every row: X(id name, content path, HUD-icon scale, x, y). Paths are relative, "/" between
// folders, no extension; row 160's is empty. Several paths come in more than one row, each row
// with its own scale (the later rows' names carry their row number), and rows 11 and 282 differ
// only in letter case, so they name one texture. x and y are carried by the rows and read by
// nothing.
#define ZARVO_IMAGE_DICTIONARY_ROWS(X)                                                                       \
    X(E_IMAGE_CORNER, u"Fonts/Corner", 1.0f, 0.0f, 0.0f)                                                     \
    X(E_IMAGE_BUTTON_ZUDAV, u"Screens/button_zudav", 1.0f, 0.0f, 0.0f)                                       \
    X(E_IMAGE_MENUARROWS, u"Screens/MenuArrows", 1.0f, 0.0f, 0.0f)                                           \
    X(E_IMAGE_ARROW_LARGE, u"Screens/arrow_large", 1.0f, 0.0f, 0.0f)                                         \
    X(E_IMAGE_HUDMESSAGE_BACKING, u"HUDMessage/HUDMessage_Backing", 1.0f, 0.0f, 0.0f)                        \
    X(E_IMAGE_HUDMESSAGE_GOOD_BACKING, u"HUDMessage/HUDMessage_good_backing", 1.0f, 0.0f, 0.0f)              \
    X(E_IMAGE_HUDMESSAGE_BAD_BACKING, u"HUDMessage/HUDMessage_bad_backing", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_HUDMESSAGE_GOOD_BACKING_PINK, u"HUDMessage/HUDMessage_good_backing_pink", 1.0f, 0.0f, 0.0f)    \
    X(E_IMAGE_HUDMESSAGE_AFTERMATH_BACKING, u"HUDMessage/HUDMessage_aftermath_backing", 1.0f, 0.0f, 0.0f)    \
    X(E_IMAGE_HUDICONBACK_FEATURE, u"HUDMessage/HUDIconBack_feature", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_HUD_SCORE_BLUE, u"UI/ios_style/hud/HUD_SCORE_BLUE", 1.0f, 0.0f, 0.0f)                          \
    X(E_IMAGE_HUD_SCORE_YELLOW, u"UI/ios_style/hud/HUD_SCORE_YELLOW", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_MEDAL_BRONZE, u"Medals/Medal_Bronze", 0.75f, 9.0f, 10.0f)                                      \
    X(E_IMAGE_MEDAL_SILVER, u"Medals/Medal_Silver", 0.75f, 9.0f, 10.0f)                                      \
    X(E_IMAGE_MEDAL_GOLD, u"Medals/Medal_Gold", 0.75f, 9.0f, 10.0f)                                          \
    X(E_IMAGE_TOURISTTRAP_BADBOYS, u"HUDMessage/TouristTrap_BadBoys", 0.5f, 0.0f, 0.0f)                      \
    X(E_IMAGE_TOURISTTRAP_ICEICEBABY, u"HUDMessage/TouristTrap_IceIceBaby", 0.5f, 0.0f, 0.0f)                \
    X(E_IMAGE_TOURISTTRAP_RAININGMEN, u"HUDMessage/TouristTrap_RainingMen", 0.5f, 0.0f, 0.0f)                \
    X(E_IMAGE_TOURISTTRAP_HOLE, u"HUDMessage/TouristTrap_Hole", 0.5f, 0.0f, 0.0f)                            \
    X(E_IMAGE_VEHICLE_TANKER, u"HUDMessage/vehicle_tanker", 0.5f, 0.0f, 0.0f)                                \
    X(E_IMAGE_VEHICLE_BULLDOZER, u"HUDMessage/vehicle_bulldozer", 0.5f, 0.0f, 0.0f)                          \
    X(E_IMAGE_VEHICLE_TAXI, u"HUDMessage/vehicle_taxi", 0.5f, 0.0f, 0.0f)                                    \
    X(E_IMAGE_TOURISTTRAP_MANHOLE, u"HUDMessage/TouristTrap_manhole", 0.5f, 0.0f, 0.0f)                      \
    X(E_IMAGE_METEORSHOWER, u"HUDMessage/meteorshower", 0.5f, 0.0f, 0.0f)                                    \
    X(E_IMAGE_TOURISTTRAP_UFO, u"HUDMessage/TouristTrap_UFO", 0.5f, 0.0f, 0.0f)                              \
    X(E_IMAGE_TOURISTTRAP_TORNADO, u"HUDMessage/TouristTrap_Tornado", 0.5f, 0.0f, 0.0f)                      \
    X(E_IMAGE_TOURISTTRAP_PLANE, u"HUDMessage/TouristTrap_Plane", 0.5f, 0.0f, 0.0f)                          \
    X(E_IMAGE_SUPERMETEOR, u"HUDMessage/supermeteor", 0.5f, 0.0f, 0.0f)                                      \
    X(E_IMAGE_TOURISTTRAP_TIDALWAVE, u"HUDMessage/TouristTrap_tidalwave", 0.5f, 0.0f, 0.0f)                  \
    X(E_IMAGE_TOURISTTRAP_MONSTER, u"HUDMessage/TouristTrap_Monster", 0.5f, 0.0f, 0.0f)                      \
    X(E_IMAGE_DIAMOND, u"HUDMessage/diamond", 1.0f, 0.0f, 0.0f)                                              \
    X(E_IMAGE_FEATURE_MONEY1, u"HUDMessage/Feature_Money1", 0.5f, 0.0f, 0.0f)                                \
    X(E_IMAGE_FEATURE_MONEY2, u"HUDMessage/Feature_Money2", 0.5f, 0.0f, 0.0f)                                \
    X(E_IMAGE_FEATURE_MONEY3, u"HUDMessage/Feature_Money3", 0.5f, 0.0f, 0.0f)                                \
    X(E_IMAGE_FEATURE_ADDTIME, u"HUDMessage/Feature_addtime", 0.5f, 0.0f, 0.0f)                              \
    X(E_IMAGE_FEATURE_BADCOP, u"HUDMessage/feature_badcop", 0.5f, 0.0f, 0.0f)                                \
    X(E_IMAGE_FEATURE_CLONES, u"HUDMessage/feature_clones", 0.5f, 0.0f, 0.0f)                                \
    X(E_IMAGE_FEATURE_DRIVEINAGAIN, u"HUDMessage/Feature_driveinagain", 0.5f, 0.0f, 0.0f)                    \
    X(E_IMAGE_FEATURE_FOG, u"HUDMessage/feature_fog", 0.5f, 0.0f, 0.0f)                                      \
    X(E_IMAGE_FEATURE_GOODCOP, u"HUDMessage/feature_goodcop", 0.5f, 0.0f, 0.0f)                              \
    X(E_IMAGE_FEATURE_SPEEDUP, u"HUDMessage/Feature_speedup", 0.5f, 0.0f, 0.0f)                              \
    X(E_IMAGE_FEATURE_SLOWDOWN, u"HUDMessage/Feature_slowdown", 0.5f, 0.0f, 0.0f)                            \
    X(E_IMAGE_FEATURE_STINK, u"HUDMessage/Feature_stink", 0.5f, 0.0f, 0.0f)                                  \
    X(E_IMAGE_FEATURE_MAGNET, u"HUDMessage/Feature_magnet", 0.5f, 0.0f, 0.0f)                                \
    X(E_IMAGE_VEHICLE_MISSILETRUCK, u"HUDMessage/vehicle_missiletruck", 0.5f, 0.0f, 0.0f)                    \
    X(E_IMAGE_FEATURE_SUPER_MULTIPLIER, u"HUDMessage/Feature_super_multiplier", 0.5f, 0.0f, 0.0f)            \
    X(E_IMAGE_VEHICLE_PIZZAVAN, u"HUDMessage/vehicle_pizzavan", 0.5f, 0.0f, 0.0f)                            \
    X(E_IMAGE_SUPER_SMASHBREAKER, u"HUDMessage/super_smashbreaker", 1.0f, 0.0f, 0.0f)                        \
    X(E_IMAGE_VEHICLE_BUS, u"HUDMessage/vehicle_bus", 0.7f, 0.0f, 0.0f)                                      \
    X(E_IMAGE_VEHICLE_CAR, u"HUDMessage/vehicle_car", 0.7f, 0.0f, 0.0f)                                      \
    X(E_IMAGE_VEHICLE_CLASSIC_CAR, u"HUDMessage/vehicle_classic_car", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_VEHICLE_SPORTSCAR, u"HUDMessage/vehicle_sportscar", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_VEHICLE_LIMO, u"HUDMessage/vehicle_limo", 0.7f, 0.0f, 0.0f)                                    \
    X(E_IMAGE_VEHICLE_SCHBUS, u"HUDMessage/vehicle_schbus", 0.7f, 0.0f, 0.0f)                                \
    X(E_IMAGE_VEHICLE_VAN, u"HUDMessage/vehicle_van", 0.7f, 0.0f, 0.0f)                                      \
    X(E_IMAGE_VEHICLE_BANKVAN, u"HUDMessage/vehicle_bankvan", 0.7f, 0.0f, 0.0f)                              \
    X(E_IMAGE_VEHICLE_COP_CAR, u"HUDMessage/vehicle_cop_car", 0.7f, 0.0f, 0.0f)                              \
    X(E_IMAGE_VEHICLE_ICECREAMTRUCK, u"HUDMessage/vehicle_icecreamtruck", 0.7f, 0.0f, 0.0f)                  \
    X(E_IMAGE_VEHICLE_DUMPTRUCK, u"HUDMessage/vehicle_dumptruck", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_BUGGY, u"HUDMessage/player_buggy", 0.7f, 0.0f, 0.0f)                                    \
    X(E_IMAGE_PLAYER_SPORTS, u"HUDMessage/player_sports", 0.7f, 0.0f, 0.0f)                                  \
    X(E_IMAGE_PLAYER_CAR, u"HUDMessage/player_car", 0.7f, 0.0f, 0.0f)                                        \
    X(E_IMAGE_PLAYER_TRUCK, u"HUDMessage/player_truck", 0.7f, 0.0f, 0.0f)                                    \
    X(E_IMAGE_PLAYER_VAN, u"HUDMessage/player_van", 0.7f, 0.0f, 0.0f)                                        \
    X(E_IMAGE_PLAYER_AMBULANCE, u"HUDMessage/player_ambulance", 0.7f, 0.0f, 0.0f)                            \
    X(E_IMAGE_PLAYER_GARBAGE, u"HUDMessage/player_garbage", 0.7f, 0.0f, 0.0f)                                \
    X(E_IMAGE_PLAYER_BUGGY_BLUE, u"HUDMessage/player_buggy_blue", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_SPORTS_BLUE, u"HUDMessage/player_sports_blue", 0.7f, 0.0f, 0.0f)                        \
    X(E_IMAGE_PLAYER_CAR_BLUE, u"HUDMessage/player_car_blue", 0.7f, 0.0f, 0.0f)                              \
    X(E_IMAGE_PLAYER_TRUCK_BLUE, u"HUDMessage/player_truck_blue", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_VAN_BLUE, u"HUDMessage/player_van_blue", 0.7f, 0.0f, 0.0f)                              \
    X(E_IMAGE_PLAYER_AMBULANCE_BLUE, u"HUDMessage/player_ambulance_blue", 0.7f, 0.0f, 0.0f)                  \
    X(E_IMAGE_PLAYER_GARBAGE_BLUE, u"HUDMessage/player_garbage_blue", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_BUGGY_YELLOW, u"HUDMessage/player_buggy_yellow", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_SPORTS_YELLOW, u"HUDMessage/player_sports_yellow", 0.7f, 0.0f, 0.0f)                    \
    X(E_IMAGE_PLAYER_CAR_YELLOW, u"HUDMessage/player_car_yellow", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_TRUCK_YELLOW, u"HUDMessage/player_truck_yellow", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_VAN_YELLOW, u"HUDMessage/player_van_yellow", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_AMBULANCE_YELLOW, u"HUDMessage/player_ambulance_yellow", 0.7f, 0.0f, 0.0f)              \
    X(E_IMAGE_PLAYER_GARBAGE_YELLOW, u"HUDMessage/player_garbage_yellow", 0.7f, 0.0f, 0.0f)                  \
    X(E_IMAGE_PLAYER_BUGGY_GREEN, u"HUDMessage/player_buggy_green", 0.7f, 0.0f, 0.0f)                        \
    X(E_IMAGE_PLAYER_SPORTS_GREEN, u"HUDMessage/player_sports_green", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_CAR_GREEN, u"HUDMessage/player_car_green", 0.7f, 0.0f, 0.0f)                            \
    X(E_IMAGE_PLAYER_TRUCK_GREEN, u"HUDMessage/player_truck_green", 0.7f, 0.0f, 0.0f)                        \
    X(E_IMAGE_PLAYER_VAN_GREEN, u"HUDMessage/player_van_green", 0.7f, 0.0f, 0.0f)                            \
    X(E_IMAGE_PLAYER_AMBULANCE_GREEN, u"HUDMessage/player_ambulance_green", 0.7f, 0.0f, 0.0f)                \
    X(E_IMAGE_PLAYER_GARBAGE_GREEN, u"HUDMessage/player_garbage_green", 0.7f, 0.0f, 0.0f)                    \
    X(E_IMAGE_PLAYER_BUGGY_PURPLE, u"HUDMessage/player_buggy_purple", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_SPORTS_PURPLE, u"HUDMessage/player_sports_purple", 0.7f, 0.0f, 0.0f)                    \
    X(E_IMAGE_PLAYER_CAR_PURPLE, u"HUDMessage/player_car_purple", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_TRUCK_PURPLE, u"HUDMessage/player_truck_purple", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_VAN_PURPLE, u"HUDMessage/player_van_purple", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_AMBULANCE_PURPLE, u"HUDMessage/player_ambulance_purple", 0.7f, 0.0f, 0.0f)              \
    X(E_IMAGE_PLAYER_GARBAGE_PURPLE, u"HUDMessage/player_garbage_purple", 0.7f, 0.0f, 0.0f)                  \
    X(E_IMAGE_PLAYER_BUGGY_ORANGE, u"HUDMessage/player_buggy_orange", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_SPORTS_ORANGE, u"HUDMessage/player_sports_orange", 0.7f, 0.0f, 0.0f)                    \
    X(E_IMAGE_PLAYER_CAR_ORANGE, u"HUDMessage/player_car_orange", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_TRUCK_ORANGE, u"HUDMessage/player_truck_orange", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_VAN_ORANGE, u"HUDMessage/player_van_orange", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_AMBULANCE_ORANGE, u"HUDMessage/player_ambulance_orange", 0.7f, 0.0f, 0.0f)              \
    X(E_IMAGE_PLAYER_GARBAGE_ORANGE, u"HUDMessage/player_garbage_orange", 0.7f, 0.0f, 0.0f)                  \
    X(E_IMAGE_PLAYER_BUGGY_CYAN, u"HUDMessage/player_buggy_cyan", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_SPORTS_CYAN, u"HUDMessage/player_sports_cyan", 0.7f, 0.0f, 0.0f)                        \
    X(E_IMAGE_PLAYER_CAR_CYAN, u"HUDMessage/player_car_cyan", 0.7f, 0.0f, 0.0f)                              \
    X(E_IMAGE_PLAYER_TRUCK_CYAN, u"HUDMessage/player_truck_cyan", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_VAN_CYAN, u"HUDMessage/player_van_cyan", 0.7f, 0.0f, 0.0f)                              \
    X(E_IMAGE_PLAYER_AMBULANCE_CYAN, u"HUDMessage/player_ambulance_cyan", 0.7f, 0.0f, 0.0f)                  \
    X(E_IMAGE_PLAYER_GARBAGE_CYAN, u"HUDMessage/player_garbage_cyan", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_BUGGY_PINK, u"HUDMessage/player_buggy_pink", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_SPORTS_PINK, u"HUDMessage/player_sports_pink", 0.7f, 0.0f, 0.0f)                        \
    X(E_IMAGE_PLAYER_CAR_PINK, u"HUDMessage/player_car_pink", 0.7f, 0.0f, 0.0f)                              \
    X(E_IMAGE_PLAYER_TRUCK_PINK, u"HUDMessage/player_truck_pink", 0.7f, 0.0f, 0.0f)                          \
    X(E_IMAGE_PLAYER_VAN_PINK, u"HUDMessage/player_van_pink", 0.7f, 0.0f, 0.0f)                              \
    X(E_IMAGE_PLAYER_AMBULANCE_PINK, u"HUDMessage/player_ambulance_pink", 0.7f, 0.0f, 0.0f)                  \
    X(E_IMAGE_PLAYER_GARBAGE_PINK, u"HUDMessage/player_garbage_pink", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_BUGGY_BLACK, u"HUDMessage/player_buggy_black", 0.7f, 0.0f, 0.0f)                        \
    X(E_IMAGE_PLAYER_SPORTS_BLACK, u"HUDMessage/player_sports_black", 0.7f, 0.0f, 0.0f)                      \
    X(E_IMAGE_PLAYER_CAR_BLACK, u"HUDMessage/player_car_black", 0.7f, 0.0f, 0.0f)                            \
    X(E_IMAGE_PLAYER_TRUCK_BLACK, u"HUDMessage/player_truck_black", 0.7f, 0.0f, 0.0f)                        \
    X(E_IMAGE_PLAYER_VAN_BLACK, u"HUDMessage/player_van_black", 0.7f, 0.0f, 0.0f)                            \
    X(E_IMAGE_PLAYER_AMBULANCE_BLACK, u"HUDMessage/player_ambulance_black", 0.7f, 0.0f, 0.0f)                \
    X(E_IMAGE_PLAYER_GARBAGE_BLACK, u"HUDMessage/player_garbage_black", 0.7f, 0.0f, 0.0f)                    \
    X(E_IMAGE_DUSTSTORM_UNAVAILABLE, u"UI/ios_style/DustStorm_Unavailable", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_P12_SPORT_UNAVAILABLE, u"UI/ios_style/P12_Sport_Unavailable", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_VEGASSALOON_UNAVAILABLE, u"UI/ios_style/VegasSaloon_Unavailable", 1.0f, 0.0f, 0.0f)            \
    X(E_IMAGE_QUILLROD4X4_UNAVAILABLE, u"UI/ios_style/Quillrod4x4_Unavailable", 1.0f, 0.0f, 0.0f)            \
    X(E_IMAGE_B_TEAMVAN_UNAVAILABLE, u"UI/ios_style/B-TeamVan_Unavailable", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_STRONGBOX_UNAVAILABLE, u"UI/ios_style/Strongbox_Unavailable", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_TRASHMASTER_UNAVAILABLE, u"UI/ios_style/TrashMaster_Unavailable", 1.0f, 0.0f, 0.0f)            \
    X(E_IMAGE_ESCAPECOUNTER_LIT, u"EscapeCounter/escapecounter_lit", 1.0f, 0.0f, 0.0f)                       \
    X(E_IMAGE_ESCAPECOUNTER_UNLIT, u"EscapeCounter/escapecounter_unlit", 1.0f, 0.0f, 0.0f)                   \
    X(E_IMAGE_ESCAPECOUNTER_AMBULANCE, u"EscapeCounter/escapecounter_ambulance", 1.0f, 0.0f, 0.0f)           \
    X(E_IMAGE_COPLIGHTFLARE, u"Effects/coplightflare", 1.0f, 0.0f, 0.0f)                                     \
    X(E_IMAGE_RAIN, u"Effects/rain", 1.0f, 0.0f, 0.0f)                                                       \
    X(E_IMAGE_SNOWFLAKE, u"Effects/snowflake", 1.0f, 0.0f, 0.0f)                                             \
    X(E_IMAGE_DOLLARBILL01, u"Effects/dollarbill01", 1.0f, 0.0f, 0.0f)                                       \
    X(E_IMAGE_SMASHBREAKER_SHOCKWAVE, u"Effects/smashbreaker_shockwave", 1.0f, 0.0f, 0.0f)                   \
    X(E_IMAGE_IMPACT, u"Effects/impact", 1.0f, 0.0f, 0.0f)                                                   \
    X(E_IMAGE_TOURISTTRAP_RAIN, u"HUDMessage/TouristTrap_Rain", 0.8f, 4.0f, 4.0f)                            \
    X(E_IMAGE_TOURISTTRAP_RAIN_GREY, u"HUDMessage/TouristTrap_Rain_grey", 1.0f, 0.0f, 0.0f)                  \
    X(E_IMAGE_TOURISTTRAP_ICE, u"HUDMessage/TouristTrap_Ice", 0.8f, 7.0f, 7.0f)                              \
    X(E_IMAGE_TOURISTTRAP_ICE_GREY, u"HUDMessage/TouristTrap_Ice_grey", 1.0f, 0.0f, 0.0f)                    \
    X(E_IMAGE_TOURISTTRAP_COP, u"HUDMessage/TouristTrap_Cop", 1.0f, 0.0f, 0.0f)                              \
    X(E_IMAGE_TOURISTTRAP_HOLE_143, u"HUDMessage/TouristTrap_Hole", 0.5f, 0.0f, 0.0f)                        \
    X(E_IMAGE_TOURISTTRAP_ICEICEBABY_144, u"HUDMessage/TouristTrap_IceIceBaby", 0.5f, 0.0f, 0.0f)            \
    X(E_IMAGE_TOURISTTRAP_RAININGMEN_145, u"HUDMessage/TouristTrap_RainingMen", 0.5f, 0.0f, 0.0f)            \
    X(E_IMAGE_TOURISTTRAP_BACK, u"HUDMessage/TouristTrap_Back", 1.0f, 0.0f, 0.0f)                            \
    X(E_IMAGE_TOURISTTRAP_BAR, u"HUDMessage/TouristTrap_Bar", 1.0f, 0.0f, 0.0f)                              \
    X(E_IMAGE_CRASHBUBBLE_STALK, u"HUDMessage/crashbubble_stalk", 1.0f, 0.0f, 1.0f)                          \
    X(E_IMAGE_CRASHBUBBLE_STAR, u"HUDMessage/crashbubble_star", 1.0f, 0.5f, 0.5f)                            \
    X(E_IMAGE_HUD_STAR, u"UI/ios_style/hud/HUD_star", 1.0f, 0.0f, 0.0f)                                      \
    X(E_IMAGE_HUD_BAR_TIMER_YELL, u"UI/ios_style/hud/HUD_BAR_TIMER_YELL", 1.0f, 0.0f, 0.0f)                  \
    X(E_IMAGE_INDICATOR, u"Effects/Indicator", 1.0f, 0.0f, 0.0f)                                             \
    X(E_IMAGE_GLOW, u"Effects/glow", 1.0f, 0.0f, 0.0f)                                                       \
    X(E_IMAGE_GLOW_CROSS, u"Effects/glow_cross", 1.0f, 0.0f, 0.0f)                                           \
    X(E_IMAGE_ARROW, u"Arrows/arrow", 1.0f, 0.0f, 0.0f)                                                      \
    X(E_IMAGE_ARROW_AMBER, u"Arrows/arrow_amber", 1.0f, 0.0f, 0.0f)                                          \
    X(E_IMAGE_ARROW_FAR, u"Arrows/arrow_far", 1.0f, 0.0f, 0.0f)                                              \
    X(E_IMAGE_ARROW_FAR_AMBER, u"Arrows/arrow_far_amber", 1.0f, 0.0f, 0.0f)                                  \
    X(E_IMAGE_ARROW_SMALL, u"Arrows/arrow_small", 1.0f, 0.0f, 0.0f)                                          \
    X(E_IMAGE_EMPTY, u"", 1.0f, 0.0f, 0.0f)                                                                  \
    X(E_IMAGE_CROWN, u"Medals/Crown", 1.0f, 0.0f, 0.0f)                                                      \
    X(E_IMAGE_GLINT, u"Effects/glint", 1.0f, 0.0f, 0.0f)                                                     \
    X(E_IMAGE_HUD_BAR_TALLY_BLUE, u"UI/ios_style/hud/HUD_BAR_TALLY_BLUE", 1.0f, 0.0f, 0.0f)                  \
    X(E_IMAGE_HUD_BAR_TALLY_RED, u"UI/ios_style/hud/HUD_BAR_TALLY_RED", 1.0f, 0.0f, 0.0f)                    \
    X(E_IMAGE_HUD_TRAFFICBAR_TAB_BLUE, u"UI/ios_style/hud/HUD_TRAFFICBAR_TAB_BLUE", 1.0f, 0.0f, 0.0f)        \
    X(E_IMAGE_HUD_TRAFFICBAR_TAB_RED, u"UI/ios_style/hud/HUD_TRAFFICBAR_TAB_RED", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY, u"UI/ios_style/hud/VehiclesLeftCounter_empty", 1.0f, 0.0f, 0.0f)    \
    X(E_IMAGE_VEHICLESLEFTCOUNTER_EMPTY_TINT, u"UI/ios_style/hud/VehiclesLeftCounter_empty_tint", 1.0f,      \
      0.0f, 0.0f)                                                                                            \
    X(E_IMAGE_VEHICLESLEFTCOUNTER_GREEN, u"UI/ios_style/hud/VehiclesLeftCounter_green", 1.0f, 0.0f, 0.0f)    \
    X(E_IMAGE_VEHICLESLEFTCOUNTER_RED, u"UI/ios_style/hud/VehiclesLeftCounter_red", 1.0f, 0.0f, 0.0f)        \
    X(E_IMAGE_VEHICLESLEFTCOUNTER_END2, u"UI/ios_style/hud/VehiclesLeftCounter_END2", 1.0f, 0.0f, 0.0f)      \
    X(E_IMAGE_VEHICLESLEFTCOUNTER_END, u"UI/ios_style/hud/VehiclesLeftCounter_END", 1.0f, 0.0f, 0.0f)        \
    X(E_IMAGE_VEHICLESLEFTCOUNTER_ENDGLOW, u"UI/ios_style/hud/VehiclesLeftCounter_ENDGLOW", 1.0f, 0.0f,      \
      0.0f)                                                                                                  \
    X(E_IMAGE_VEHICLESLEFTCOUNTER_ENDDARK, u"UI/ios_style/hud/VehiclesLeftCounter_ENDDark", 1.0f, 0.0f,      \
      0.0f)                                                                                                  \
    X(E_IMAGE_VEHICLESLEFTCOUNTERHILITE_GREEN, u"UI/ios_style/hud/VehiclesLeftCounterHilite_green", 1.0f,    \
      0.0f, 0.0f)                                                                                            \
    X(E_IMAGE_VEHICLESLEFTCOUNTERHILITE_RED, u"UI/ios_style/hud/VehiclesLeftCounterHilite_red", 1.0f, 0.0f,  \
      0.0f)                                                                                                  \
    X(E_IMAGE_VEHICLESLEFTCOUNTER_DARKGREEN, u"UI/ios_style/hud/VehiclesLeftCounter_darkgreen", 1.0f, 0.0f,  \
      0.0f)                                                                                                  \
    X(E_IMAGE_VEHICLESLEFTCOUNTEREND, u"UI/ios_style/hud/VehiclesLeftCounterEnd", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_VEHICLESLEFTCOUNTEREND_DANGER, u"UI/ios_style/hud/VehiclesLeftCounterEnd_Danger", 1.0f, 0.0f,  \
      0.0f)                                                                                                  \
    X(E_IMAGE_VEHICLESLEFTCOUNTEREND_FEATURE, u"UI/ios_style/hud/VehiclesLeftCounterEnd_Feature", 1.0f,      \
      0.0f, 0.0f)                                                                                            \
    X(E_IMAGE_VEHICLESLEFTCOUNTEREND_VOVARA, u"UI/ios_style/hud/VehiclesLeftCounterEnd_vovara", 1.0f, 0.0f,  \
      0.0f)                                                                                                  \
    X(E_IMAGE_SKIDMARKS, u"Effects/skidmarks", 1.0f, 0.0f, 0.0f)                                             \
    X(E_IMAGE_AFTERMATHTIMER01, u"UI/ios_style/hud/AftermathTimer01", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER02, u"UI/ios_style/hud/AftermathTimer02", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER03, u"UI/ios_style/hud/AftermathTimer03", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER04, u"UI/ios_style/hud/AftermathTimer04", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER05, u"UI/ios_style/hud/AftermathTimer05", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER06, u"UI/ios_style/hud/AftermathTimer06", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER07, u"UI/ios_style/hud/AftermathTimer07", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER08, u"UI/ios_style/hud/AftermathTimer08", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER09, u"UI/ios_style/hud/AftermathTimer09", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER10, u"UI/ios_style/hud/AftermathTimer10", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER11, u"UI/ios_style/hud/AftermathTimer11", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHTIMER12, u"UI/ios_style/hud/AftermathTimer12", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_AFTERMATHBASE, u"UI/ios_style/hud/AftermathBase", 1.0f, 0.0f, 0.0f)                            \
    X(E_IMAGE_AFTERMATH_NEEDLE, u"UI/ios_style/hud/Aftermath_needle", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_EXPLOSION4X4, u"Effects/explosion4x4", 1.0f, 0.0f, 0.0f)                                       \
    X(E_IMAGE_SMOKE, u"Effects/smoke", 1.0f, 0.0f, 0.0f)                                                     \
    X(E_IMAGE_SCORCHMARK, u"Effects/scorchmark", 1.0f, 0.0f, 0.0f)                                           \
    X(E_IMAGE_DUST_IMPACT, u"Effects/dust_impact", 1.0f, 0.0f, 0.0f)                                         \
    X(E_IMAGE_LIGHTNINGBOLT01, u"Effects/lightningbolt01", 1.0f, 0.0f, 0.0f)                                 \
    X(E_IMAGE_LIGHTNINGBOLT02, u"Effects/lightningbolt02", 1.0f, 0.0f, 0.0f)                                 \
    X(E_IMAGE_LIGHTNINGBOLT03, u"Effects/lightningbolt03", 1.0f, 0.0f, 0.0f)                                 \
    X(E_IMAGE_LIGHTNINGIMPACT, u"Effects/LightningImpact", 1.0f, 0.0f, 0.0f)                                 \
    X(E_IMAGE_SMASHBREAKERBAR_BUSTED, u"UI/ios_style/hud/smashbreakerbar_busted", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_CUFFS, u"HUDMessage/cuffs", 1.0f, 0.0f, 0.0f)                                                  \
    X(E_IMAGE_SMASHBREAKERBAR_BUSTED02, u"UI/ios_style/hud/smashbreakerbar_busted02", 1.0f, 0.0f, 0.0f)      \
    X(E_IMAGE_BUSTED, u"Effects/busted", 1.0f, 0.0f, 0.0f)                                                   \
    X(E_IMAGE_TORNADO01, u"Effects/tornado01", 1.0f, 0.0f, 0.0f)                                             \
    X(E_IMAGE_TORNADO02, u"Effects/tornado02", 1.0f, 0.0f, 0.0f)                                             \
    X(E_IMAGE_TORNADO03, u"Effects/tornado03", 1.0f, 0.0f, 0.0f)                                             \
    X(E_IMAGE_UFO_SHADOW, u"Effects/UFO_shadow", 1.0f, 0.0f, 0.0f)                                           \
    X(E_IMAGE_DEATHRAY, u"Effects/deathray", 1.0f, 0.0f, 0.0f)                                               \
    X(E_IMAGE_DEATHRAY02, u"Effects/deathray02", 1.0f, 0.0f, 0.0f)                                           \
    X(E_IMAGE_UFO_SCORCH, u"Effects/ufo_scorch", 1.0f, 0.0f, 0.0f)                                           \
    X(E_IMAGE_WATER_TILE, u"Effects/Tsunami/water_tile", 1.0f, 0.0f, 0.0f)                                   \
    X(E_IMAGE_WATER_WASH, u"Effects/Tsunami/water_wash", 1.0f, 0.0f, 0.0f)                                   \
    X(E_IMAGE_WATER_WAVE, u"Effects/Tsunami/water_wave", 1.0f, 0.0f, 0.0f)                                   \
    X(E_IMAGE_WISP, u"Effects/Tsunami/wisp", 1.0f, 0.0f, 0.0f)                                               \
    X(E_IMAGE_VEHICLE_AMBULANCE, u"HUDMessage/vehicle_ambulance", 0.6f, 0.0f, 0.0f)                          \
    X(E_IMAGE_FORCEFIELD, u"Effects/forcefield", 1.0f, 0.0f, 0.0f)                                           \
    X(E_IMAGE_NO_ENTRY, u"Effects/No_entry", 1.0f, 0.0f, 0.0f)                                               \
    X(E_IMAGE_POSTEVENTBAR_END, u"Medals/PostEventBar_End", 1.0f, 0.0f, 0.0f)                                \
    X(E_IMAGE_POSTEVENTBAR_MID, u"Medals/PostEventBar_Mid", 1.0f, 0.0f, 0.0f)                                \
    X(E_IMAGE_DEBRIS_I, u"Effects/Debris/debris_I", 1.0f, 0.0f, 0.0f)                                        \
    X(E_IMAGE_DEBRIS_L, u"Effects/Debris/Debris_L", 1.0f, 0.0f, 0.0f)                                        \
    X(E_IMAGE_DEBRIS_T, u"Effects/Debris/Debris_T", 1.0f, 0.0f, 0.0f)                                        \
    X(E_IMAGE_TREE_DEBRIS_1, u"Effects/Debris/tree_debris_1", 1.0f, 0.0f, 0.0f)                              \
    X(E_IMAGE_TREE_DEBRIS_2, u"Effects/Debris/tree_debris_2", 1.0f, 0.0f, 0.0f)                              \
    X(E_IMAGE_TREE_DEBRIS_3, u"Effects/Debris/tree_debris_3", 1.0f, 0.0f, 0.0f)                              \
    X(E_IMAGE_DEBRIS_DOLLARBILLS_1, u"Effects/Debris/debris_dollarbills_1", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_DEBRIS_DOLLARBILLS_2, u"Effects/Debris/debris_dollarbills_2", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_DEBRIS_DOLLARBILLS_3, u"Effects/Debris/debris_dollarbills_3", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_CAR_SHADOW, u"Effects/car_shadow", 1.0f, 0.0f, 0.0f)                                           \
    X(E_IMAGE_GLOW_SMASHBREAKER, u"Effects/glow_smashbreaker", 1.0f, 0.0f, 0.0f)                             \
    X(E_IMAGE_MANHOLE, u"Effects/Manhole/manhole", 1.0f, 0.0f, 0.0f)                                         \
    X(E_IMAGE_MANHOLE_COVER, u"Effects/Manhole/manhole_cover", 1.0f, 0.0f, 0.0f)                             \
    X(E_IMAGE_MANHOLE_COVER_SPRAY, u"Effects/Manhole/manhole_cover_spray", 1.0f, 0.0f, 0.0f)                 \
    X(E_IMAGE_MANHOLE_SPRAY, u"Effects/Manhole/manhole_spray", 1.0f, 0.0f, 0.0f)                             \
    X(E_IMAGE_MANHOLE_WAVE, u"Effects/Manhole/manhole_wave", 1.0f, 0.0f, 0.0f)                               \
    X(E_IMAGE_BLOB, u"Effects/blob", 1.0f, 0.0f, 0.0f)                                                       \
    X(E_IMAGE_POINTER, u"wheel_fortune/pointer", 1.0f, 0.0f, 0.0f)                                           \
    X(E_IMAGE_PIZZA_SLICE, u"Effects/Pizza_slice", 1.0f, 0.0f, 0.0f)                                         \
    X(E_IMAGE_WHEEL_FORTUNE_PIZZA, u"wheel_fortune/wheel_fortune_pizza", 1.0f, 0.0f, 0.0f)                   \
    X(E_IMAGE_ICON_BACK_GREEN, u"wheel_fortune/icon_back_green", 1.0f, 0.0f, 0.0f)                           \
    X(E_IMAGE_ICON_BACK_RED, u"wheel_fortune/icon_back_red", 1.0f, 0.0f, 0.0f)                               \
    X(E_IMAGE_ICON_BACK_GOLD, u"wheel_fortune/icon_back_gold", 1.0f, 0.0f, 0.0f)                             \
    X(E_IMAGE_WHEEL_FORTUNE_CENTRE_TIMER, u"wheel_fortune/wheel_fortune_centre_timer", 1.0f, 0.0f, 0.0f)     \
    X(E_IMAGE_WHEEL_FORTUNE_CENTRE, u"wheel_fortune/wheel_fortune_centre", 1.0f, 0.0f, 0.0f)                 \
    X(E_IMAGE_FOG, u"Effects/fog", 1.0f, 0.0f, 0.0f)                                                         \
    X(E_IMAGE_GLOW_MAGNET, u"Effects/glow_magnet", 1.0f, 0.0f, 0.0f)                                         \
    X(E_IMAGE_ICEBLOCK, u"Effects/iceblock", 1.0f, 0.0f, 0.0f)                                               \
    X(E_IMAGE_ICE_SHOCKWAVE, u"Effects/ice_shockwave", 1.0f, 0.0f, 0.0f)                                     \
    X(E_IMAGE_WHITE_SCORCHMARK, u"Effects/white_scorchmark", 1.0f, 0.0f, 0.0f)                               \
    X(E_IMAGE_MISSILE, u"Effects/missile", 1.0f, 0.0f, 0.0f)                                                 \
    X(E_IMAGE_MISSILE_SHADOW, u"Effects/missile_shadow", 1.0f, 0.0f, 0.0f)                                   \
    X(E_IMAGE_FEATURE_GOODCOP_257, u"HUDMessage/feature_goodcop", 1.0f, 0.0f, 0.0f)                          \
    X(E_IMAGE_FEATURE_CLONES_258, u"HUDMessage/feature_clones", 1.0f, 0.0f, 0.0f)                            \
    X(E_IMAGE_FEATURE_SPEEDUP_259, u"HUDMessage/Feature_speedup", 1.0f, 0.0f, 0.0f)                          \
    X(E_IMAGE_FEATURE_STINK_260, u"HUDMessage/Feature_stink", 1.0f, 0.0f, 0.0f)                              \
    X(E_IMAGE_FEATURE_MAGNET_261, u"HUDMessage/Feature_magnet", 1.0f, 0.0f, 0.0f)                            \
    X(E_IMAGE_FEATURE_SPEEDUP_262, u"HUDMessage/Feature_speedup", 1.0f, 0.0f, 0.0f)                          \
    X(E_IMAGE_FEATURE_SLOWDOWN_263, u"HUDMessage/Feature_slowdown", 1.0f, 0.0f, 0.0f)                        \
    X(E_IMAGE_FEATURE_MONEY1_264, u"HUDMessage/Feature_Money1", 1.0f, 0.0f, 0.0f)                            \
    X(E_IMAGE_FEATURE_MONEY2_265, u"HUDMessage/Feature_Money2", 1.0f, 0.0f, 0.0f)                            \
    X(E_IMAGE_FEATURE_MONEY3_266, u"HUDMessage/Feature_Money3", 1.0f, 0.0f, 0.0f)                            \
    X(E_IMAGE_FEATURE_DRIVEINAGAIN_267, u"HUDMessage/Feature_driveinagain", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_FEATURE_BADCOP_268, u"HUDMessage/feature_badcop", 1.0f, 0.0f, 0.0f)                            \
    X(E_IMAGE_YOU, u"HUDMessage/you", 1.0f, 0.0f, 0.0f)                                                      \
    X(E_IMAGE_MELTED_ICE_PUDDLE, u"Effects/melted_ice_puddle", 1.0f, 0.0f, 0.0f)                             \
    X(E_IMAGE_OVERLAY_WET, u"Effects/overlay_wet", 1.0f, 0.0f, 0.0f)                                         \
    X(E_IMAGE_OVERLAY_ICE, u"Effects/overlay_ice", 1.0f, 0.0f, 0.0f)                                         \
    X(E_IMAGE_OVERLAY_PLANE, u"Effects/overlay_plane", 1.0f, 0.0f, 0.0f)                                     \
    X(E_IMAGE_OVERLAY_SINKHOLE, u"Effects/overlay_sinkhole", 1.0f, 0.0f, 0.0f)                               \
    X(E_IMAGE_PLAYER_CIRCLE, u"HUDMessage/player_circle", 1.0f, 0.0f, 0.0f)                                  \
    X(E_IMAGE_SMASHBREAKERBACK01_SML, u"UI/ios_style/hud/smashbreakerback01_sml", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_SMASHBREAKERBACK02_SML, u"UI/ios_style/hud/smashbreakerback02_sml", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_SMASHBREAKERBACK03_SML, u"UI/ios_style/hud/smashbreakerback03_sml", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_BUBBLE, u"Effects/bubble", 1.0f, 0.0f, 0.0f)                                                   \
    X(E_IMAGE_HUD_SCORE_BLUE_280, u"UI/ios_style/hud/HUD_SCORE_BLUE", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_HUD_SCORE_RED, u"UI/ios_style/hud/HUD_SCORE_RED", 1.0f, 0.0f, 0.0f)                            \
    X(E_IMAGE_HUD_SCORE_YELLOW_282, u"UI/ios_style/hud/HUD_SCORE_yellow", 1.0f, 0.0f, 0.0f)                  \
    X(E_IMAGE_HUD_STARSCORE_TAB_BLUE, u"UI/ios_style/hud/HUD_STARSCORE_TAB_BLUE", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_HUD_STARSCORE_TAB_RED, u"UI/ios_style/hud/HUD_STARSCORE_TAB_RED", 1.0f, 0.0f, 0.0f)            \
    X(E_IMAGE_HUD_STARSCORE_TAB_YELL, u"UI/ios_style/hud/HUD_STARSCORE_TAB_YELL", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_HUD_SCORE_BASE_FRIEND_BAR_FILL_02, u"UI/ios_style/hud/HUD_score_base_friend_bar_fill_02",      \
      1.0f, 0.0f, 0.0f)                                                                                      \
    X(E_IMAGE_HUD_SCORE_BASE_FRIEND_BAR_FILL, u"UI/ios_style/hud/HUD_score_base_friend_bar_fill", 1.0f,      \
      0.0f, 0.0f)                                                                                            \
    X(E_IMAGE_HUD_SCORE_BASE_FRIEND_BAR_HUD, u"UI/ios_style/hud/HUD_score_base_friend_bar-HUD", 1.0f, 0.0f,  \
      0.0f)                                                                                                  \
    X(E_IMAGE_ALERT_SMALL, u"HUDMessage/Alert_small", 1.0f, 0.0f, 0.0f)                                      \
    X(E_IMAGE_SUPER_FEATURE_BAR_EMPTY, u"HUDMessage/Super_Feature_Bar_empty", 1.0f, 0.0f, 0.0f)              \
    X(E_IMAGE_SUPER_FEATURE_BAR_FULL, u"HUDMessage/Super_Feature_Bar_full", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_SUPER_FEATURE_BAR_STAR, u"HUDMessage/Super_Feature_Bar_star", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_IMPACT_PARTICLE, u"Effects/impact_particle", 1.0f, 0.0f, 0.0f)                                 \
    X(E_IMAGE_HUD_CAR_RADIO, u"HUDMessage/HUD_car_radio", 1.0f, 0.0f, 0.0f)                                  \
    X(E_IMAGE_MOTION_LOADINGSCREEN, u"UI/V2/MOTION/MOTION_LOADINGSCREEN", 1.0f, 0.0f, 0.0f)                  \
    X(E_IMAGE_MOTION_LOADINGSCREEN_JUMP, u"UI/V2/MOTION/MOTION_LOADINGSCREEN_JUMP", 1.0f, 0.0f, 0.0f)        \
    X(E_IMAGE_MOTION_LOADINGSCREEN_HADO, u"UI/V2/MOTION/MOTION_LOADINGSCREEN_HADO", 1.0f, 0.0f, 0.0f)        \
    X(E_IMAGE_MOTION_LOADINGSCREEN_CHEER, u"UI/V2/MOTION/MOTION_LOADINGSCREEN_CHEER", 1.0f, 0.0f, 0.0f)      \
    X(E_IMAGE_MOTION_LOADINGSCREEN_EGG, u"UI/V2/MOTION/MOTION_LOADINGSCREEN_EGG", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_MOTION_LOADINGSCREEN_CLAP, u"UI/V2/MOTION/MOTION_LOADINGSCREEN_CLAP", 1.0f, 0.0f, 0.0f)        \
    X(E_IMAGE_MOTION_LOADINGSCREEN_KICK, u"UI/V2/MOTION/MOTION_LOADINGSCREEN_KICK", 1.0f, 0.0f, 0.0f)        \
    X(E_IMAGE_WHEEL, u"UI/V2/IOS/WHEEL", 1.0f, 0.0f, 0.0f)                                                   \
    X(E_IMAGE_HAND2, u"UI/V2/IOS/HAND2", 1.0f, 0.0f, 0.0f)                                                   \
    X(E_IMAGE_HAND, u"UI/V2/IOS/HAND", 1.0f, 0.0f, 0.0f)                                                     \
    X(E_IMAGE_MOTION_DISPLAY_BACK, u"UI/V2/MOTION/MOTION_DISPLAY_BACK", 1.0f, 0.0f, 0.0f)                    \
    X(E_IMAGE_MOTION_DISPLAY_TV, u"UI/V2/MOTION/MOTION_DISPLAY_TV", 1.0f, 0.0f, 0.0f)                        \
    X(E_IMAGE_MOTION_DISPLAY_TINT, u"UI/V2/MOTION/MOTION_DISPLAY_TINT", 1.0f, 0.0f, 0.0f)                    \
    X(E_IMAGE_MOTION_DISPLAYPLAYER_AREA, u"UI/V2/MOTION/MOTION_DISPLAYPLAYER_AREA", 1.0f, 0.0f, 0.0f)        \
    X(E_IMAGE_MOTION_DISPLAY_PERSON, u"UI/V2/MOTION/MOTION_DISPLAY_PERSON", 1.0f, 0.0f, 0.0f)                \
    X(E_IMAGE_ARROW_SMALL_OUTLINED, u"Arrows/arrow_small_outlined", 1.0f, 0.0f, 0.0f)                        \
    X(E_IMAGE_MOTION_FRUSTUM, u"UI/V2/MOTION/MOTION_FRUSTUM", 1.0f, 0.0f, 0.0f)                              \
    X(E_IMAGE_MOTION_FRUSTUM_DOT, u"UI/V2/MOTION/MOTION_FRUSTUM_DOT", 1.0f, 0.0f, 0.0f)                      \
    X(E_IMAGE_GREEN_LIGHT, u"UI/V2/MOTION/GREEN_LIGHT", 1.0f, 0.0f, 0.0f)                                    \
    X(E_IMAGE_AMBER_LIGHT, u"UI/V2/MOTION/AMBER_LIGHT", 1.0f, 0.0f, 0.0f)                                    \
    X(E_IMAGE_RED_LIGHT, u"UI/V2/MOTION/RED_LIGHT", 1.0f, 0.0f, 0.0f)                                        \
    X(E_IMAGE_LIGHT_FILL, u"UI/V2/MOTION/LIGHT_FILL", 1.0f, 0.0f, 0.0f)                                      \
    X(E_IMAGE_RIGHT_HAND_MOTION_BUTTON, u"UI/V2/MOTION/RIGHT_HAND-MOTION_BUTTON", 1.0f, 0.0f, 0.0f)          \
    X(E_IMAGE_LEFT_HAND_MOTION_BUTTON, u"UI/V2/MOTION/LEFT_HAND-MOTION_BUTTON", 1.0f, 0.0f, 0.0f)            \
    X(E_IMAGE_LIGHT_FILL_ROUNDS, u"UI/V2/MOTION/LIGHT_FILL_ROUNDS", 1.0f, 0.0f, 0.0f)                        \
    X(E_IMAGE_MOTION_TICKER, u"UI/V2/MOTION/MOTION_TICKER", 1.0f, 0.0f, 0.0f)                                \
    X(E_IMAGE_MOTION_TICKER_SHEEN, u"UI/V2/MOTION/MOTION_TICKER_SHEEN", 1.0f, 0.0f, 0.0f)                    \
    X(E_IMAGE_SUPERFEATURE_EFFECTS_CRACKS_HEAVY, u"Effects/SuperFeature/superfeature_effects_cracks_heavy",  \
      1.0f, 0.0f, 0.0f)                                                                                      \
    X(E_IMAGE_SUPERFEATURE_EFFECTS_CRACKS_LIGHT, u"Effects/SuperFeature/superfeature_effects_cracks_light",  \
      1.0f, 0.0f, 0.0f)                                                                                      \
    X(E_IMAGE_SUPERFEATURE_EFFECTS_RAIN_HEAVY, u"Effects/SuperFeature/superfeature_effects_rain_heavy",      \
      1.0f, 0.0f, 0.0f)                                                                                      \
    X(E_IMAGE_SUPERFEATURE_EFFECTS_RAIN_LIGHT, u"Effects/SuperFeature/superfeature_effects_rain_light",      \
      1.0f, 0.0f, 0.0f)                                                                                      \
    X(E_IMAGE_SUPERFEATURE_EFFECTS_VIGNETTE, u"Effects/SuperFeature/superfeature_effects_vignette", 1.0f,    \
      0.0f, 0.0f)                                                                                            \
    X(E_IMAGE_WHITE_FLASH, u"UI/V2/MOTION/WHITE_FLASH", 1.0f, 0.0f, 0.0f)                                    \
    X(E_IMAGE_WHITE_CHEVRON, u"HUDMessage/white_chevron", 1.0f, 0.0f, 0.0f)                                  \
    X(E_IMAGE_ONE_RING, u"HUDMessage/ONE_RING", 1.0f, 0.0f, 0.0f)                                            \
    X(E_IMAGE_SPLINE_DASH, u"Effects/spline_dash", 1.0f, 0.0f, 0.0f)                                         \
    X(E_IMAGE_SHADOW_MONEYBAG, u"Effects/shadow_moneybag", 1.0f, 0.0f, 0.0f)                                 \
    X(E_IMAGE_SPLINE_ARROW, u"Effects/spline_arrow", 1.0f, 0.0f, 0.0f)                                       \
    X(E_IMAGE_FLCK_TRAIL, u"Effects/flck_trail", 1.0f, 0.0f, 0.0f)

// Holds no per-object state: everything is static and the table is const, so no instance is needed
// and calls can come in any order. What changes between two calls is the set of loaded sheets, so
// the same valid id can give null at one moment and a cell later. A null texture alone therefore
// does not tell a bad id from a sheet that is still to be loaded; GetImageData can, since its
// answer depends on the id alone. Ids also arrive as plain numbers read out of text, which ties
// such text to the present row order.
class ImageDictionary {
public:
// Keeps a row's first argument and drops the rest; the comma after it separates one enumerator
// from the next, and C++ accepts the one left after the last row. No enumerator is given a value,
// so the first is 0 and each later one is one more than its neighbour: E_IMAGE_CORNER is 0,
// E_IMAGE_BUTTON_ZUDAV 1, E_IMAGE_MENUARROWS 2. A row added in the middle moves all later ids up
// by one, and names that carry a number, such as E_IMAGE_TOURISTTRAP_HOLE_143, would then no
// longer match their row. A row added at the end leaves the existing ids alone.
#define ZARVO_IMAGE_ID(id, path, scale, x, y) id,
    // A row's id is its index.
    enum EImage : int32_t { ZARVO_IMAGE_DICTIONARY_ROWS(ZARVO_IMAGE_ID) };
#undef ZARVO_IMAGE_ID
// Ignores all five arguments and adds one for the row. There must be no comma or semicolon here,
// because the expansions are joined into a single arithmetic expression. Like the id helper, it is
// undefined straight after use, so only the row list itself stays visible to files that include
// this header.
#define ZARVO_IMAGE_COUNT(id, path, scale, x, y) +1
    // Expands to 0 +1 +1 and so on, one +1 for each row, which the compiler folds to 334; the
    // leading 0 keeps the expression valid even for a list with no rows. It follows the list by
    // itself, so adding a row needs no edit here. Valid ids run from 0 to KI_NUM_IMAGES - 1, that
    // is 333, and 334 is the first one past the end. The type is signed, so a range test needs
    // both ends: -1 is less than 334 and would pass a test of the upper end alone.
    static constexpr int32_t KI_NUM_IMAGES = 0 ZARVO_IMAGE_DICTIONARY_ROWS(ZARVO_IMAGE_COUNT);
#undef ZARVO_IMAGE_COUNT

    // One row of the table. The members stand in the same order as the arguments of X (id, path,
    // scale, x, y), so a brace initialiser written in that order fills them directly. Keep the two
    // orders in step: the last three are all floats, and swapping two of them would still compile
    // while putting a scale where a position value belongs. For example, row 12 carries 0.75, 9
    // and 10 in mfScale, mfX and mfY.
    struct ImageData {
        // The row's own id, equal to its index.
        int32_t meImage;
        // The key handed to the sheet manager, written in the list as a UTF-16 literal. It does
        // not identify a row: "HUDMessage/Feature_speedup" is in rows 40, 259 and 262, with scales
        // 0.5, 1 and 1, so a search by path that stops at the first match would answer row 40 and
        // its half scale. Go from id to path, not from path to id. An exact comparison would also
        // treat rows 11 and 282 as different images, since it sees their letter case.
        vystl::wstring mPath;
        // The scale at which the image is drawn as a HUD message icon (its texture's size times
        // this).
        float mfScale;
        // The fourth argument of the row. It is 0 except in the medal rows 12 to 14 (9), rows 138
        // and 140 (4 and 7) and row 149 (0.5). As no code reads it, changing it moves nothing on
        // screen.
        float mfX;
        // The fifth argument of the row, unread like mfX. It is 10 in the medal rows 12 to 14,
        // matches mfX in rows 138, 140 and 149, and is 1 in row 148, where mfX is 0; in all other
        // rows it is 0.
        float mfY;
    };

    // The cell of the row's image in the loaded texture sheets: the sheet manager's look-up of
    // the row's path, repeated on every call (nothing is cached). Null while no loaded sheet holds
    // the image, for row 160 (empty path) and for an id outside 0 to 333.
    static CGtTexture* GetTexture(EImage id);
    // The same for an id held as a plain number (image numbers read out of text).
    static CGtTexture* GetTexture(int id);
    // Row id, for reading; null for an id outside 0 to 333.
    static const ImageData* GetImageData(int id);

    // The table itself, indexed directly by id, which works only while its rows stand in the order
    // of the list: entry 12 has to be the row whose meImage is 12. It is declared without a bound,
    // so the array type is incomplete for code that sees just this declaration; sizeof and a
    // range-based for do not compile there, and loops have to run to KI_NUM_IMAGES. Indexing it
    // directly makes no range check, whereas GetImageData answers null for an id outside the
    // table. Being const, it can be shared by all readers without copying a row.
    static const ImageData maImageData[];
};

} // namespace ZarvoLib
