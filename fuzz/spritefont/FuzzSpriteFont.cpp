// Reads arbitrary bytes as a font descriptor. Every input must read without fault, and what it
// gives must hold together: a path of at most 255 bytes, hardware-specific (no lower-case letter,
// back-slash or carriage return), called a bitmap font exactly when it holds ".BMPFONT"; a family
// of at most 31 units; a size only when it is a finite number above 0.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Check.h"
#include "CsFontManager/FontDescriptor.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    CsFontManager::FontDescriptor descriptor;
    const char* reason = nullptr;
    if (!CsFontManager::ReadFontDescriptor(data, size, &descriptor, &reason)) {
        Check(reason != nullptr && *reason != 0, "a refusal without a reason");
        return 0;
    }
    const size_t pathLength = strnlen(descriptor.macFontPath, sizeof descriptor.macFontPath);
    Check(pathLength > 0 && pathLength < sizeof descriptor.macFontPath, "path length");
    for (size_t i = 0; i < pathLength; ++i) {
        const char c = descriptor.macFontPath[i];
        Check(!(c >= 'a' && c <= 'z') && c != '\\' && c != '\r' && c != '\n',
              "path is not hardware-specific");
    }
    Check(descriptor.mbBitmapFont == (std::strstr(descriptor.macFontPath, ".BMPFONT") != nullptr),
          "bitmap font decided wrongly");
    size_t familyLength = 0;
    while (familyLength < Vy::Text::K_FAMILY_NAME_CAPACITY && descriptor.maFamily[familyLength] != 0)
        ++familyLength;
    Check(familyLength < Vy::Text::K_FAMILY_NAME_CAPACITY, "family not terminated");
    Check(!descriptor.mbHasSize || (std::isfinite(descriptor.mfSize) && descriptor.mfSize > 0.0f), "size");
    Check(descriptor.mbHasSize || descriptor.mfSize == 0.0f, "a size without its flag");
    return 0;
}
