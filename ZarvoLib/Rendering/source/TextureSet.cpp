#include "ZarvoLibRendering/TextureSet.h"

#include <algorithm>

#include "Z4Language/StringUtils.h"
#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

TextureSet::~TextureSet()
{
    Destruct();
}

void TextureSet::Initialize(vystl::wstring prefix, int digits, int first, int last)
{
    Destruct();
    miCount = std::max(0, last - first + 1);
    mpFrames = new CGtTexture*[static_cast<size_t>(miCount)];
    for (int i = 0; first + i <= last; ++i) {
        vystl::wstring name = prefix;
        name += System::StringUtils::wToString(first + i, static_cast<unsigned>(std::max(digits, 0)));
        mpFrames[i] = TextureSheetManager::GetTexture(name);
    }
}

void TextureSet::Destruct()
{
    delete[] mpFrames;
    mpFrames = nullptr;
}

} // namespace ZarvoLib
