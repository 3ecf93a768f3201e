#include "ZarvoLibRendering/TextureSet.h"

#include <algorithm>

#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

TextureSet::~TextureSet()
{
    Destruct();
}

namespace {

// Appends the number in decimal, preceded by "0" characters up to width units in all (none for a
// number as long or longer), as StringUtils::wToString(value, width) writes it.
void AppendNumber(vystl::wstring& text, int value, unsigned width)
{
    char16_t digits[12];
    size_t length = 0;
    // Digits from the last, of the magnitude (read as unsigned, so the lowest int has one too).
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[length++] = static_cast<char16_t>(u'0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0u);
    if (value < 0)
        digits[length++] = u'-';
    if (length < width)
        text.append(width - length, u'0');
    while (length > 0)
        text.push_back(digits[--length]);
}

} // namespace

void TextureSet::Initialize(std::u16string_view prefix, int digits, int first, int last)
{
    const int count = std::max(0, last - first + 1);
    // A set loaded again with as many frames (as every fire loads the shared one) keeps its array,
    // and the names are built in the set's own buffer: loading it again makes no heap call.
    if (mpFrames == nullptr || count != miCount) {
        Destruct();
        mpFrames = new CGtTexture*[static_cast<size_t>(count)];
    }
    miCount = count;
    const unsigned width = static_cast<unsigned>(std::max(digits, 0));
    for (int i = 0; first + i <= last; ++i) {
        mName.assign(prefix.data(), prefix.size());
        AppendNumber(mName, first + i, width);
        mpFrames[i] = TextureSheetManager::GetTexture(mName);
    }
}

void TextureSet::Destruct()
{
    delete[] mpFrames;
    mpFrames = nullptr;
}

} // namespace ZarvoLib
