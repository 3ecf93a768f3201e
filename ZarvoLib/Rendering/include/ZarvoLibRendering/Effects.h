#pragma once
// The visual effects a world object owns and deletes: explosion, fires, smoke (also the landing
// puff), splash, debris and twinkles.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibRendering/Debris.h"
#include "ZarvoLibRendering/Explosion.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/Impacts.h"
#include "ZarvoLibRendering/Twinkles.h"
