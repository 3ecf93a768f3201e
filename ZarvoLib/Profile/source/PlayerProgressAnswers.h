#pragma once
// The profile's and the progression's answers to what the HUD asks of the player's progress
// (IPlayerProgressQuery); Profile.cpp gives them to the HUD when the program starts.

#include "ZarvoLibHUD/IPlayerProgressQuery.h"

namespace ZarvoLib {

const IPlayerProgressQuery& PlayerProgressAnswers();

} // namespace ZarvoLib
