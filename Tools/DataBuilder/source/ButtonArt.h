#pragma once
// The buttons' and small widgets' images: the button sheen's three pieces, the back button, the
// paint button's backing and spray can, and the motion-gesture icons' flip-book frames.

#include <vector>

#include "SheetArt.h"

namespace DataBuilder {

std::vector<ArtImage> ButtonArt();

} // namespace DataBuilder
