/*
 * Keeps a fixed-capacity set of reference-counted fonts sorted by address, so the same fonts end
 * up in the same order however they were inserted.
 */
#include "VyText/FontSet.h"

#include <functional>

namespace Vy {
namespace Text {

namespace {

// std::less gives a total order even for pointers into unrelated objects, which the built-in <
// does not promise.
bool Before(const Font* a, const Font* b)
{
    return std::less<const Font*>()(a, b);
}

} // namespace

bool FontSet::contains(const Font* font) const
{
    for (unsigned i = 0; i < mnCount; ++i) {
        if (maFonts[i].get() == font) {
            return true;
        }
    }
    return false;
}

bool FontSet::insert(Font* font)
{
    if (font == nullptr || mnCount == K_CAPACITY || contains(font)) {
        return false;
    }
    unsigned at = mnCount;
    while (at > 0 && Before(font, maFonts[at - 1].get())) {
        maFonts[at] = std::move(maFonts[at - 1]);
        --at;
    }
    maFonts[at] = AutoRefCount<Font>(font);
    ++mnCount;
    return true;
}

void FontSet::clear()
{
    while (mnCount > 0) {
        maFonts[--mnCount] = AutoRefCount<Font>();
    }
}

} // namespace Text
} // namespace Vy
