/*
 * Narrows a wide string into the object's own buffer, one character per unit, so a surrogate pair
 * becomes two question marks.
 */
#include "HgxCore/StringBase.h"

#include "HgxCore/WideStringBase.h"

namespace HgxCore {

void StringBase::ConvertWideStringToAscii(const WideStringBase& source)
{
    char* dest = getBuffer();
    if (miCapacity < 1)
        return;
    const char16_t* text = source.getBuffer();
    std::int32_t n = 0;
    // A source without a buffer or capacity leaves n at 0, so the old text is cleared.
    if (text && source.getCapacity() > 0) {
        for (; n < miCapacity - 1 && text[n] != 0; ++n)
            dest[n] = text[n] <= 127 ? static_cast<char>(text[n]) : '?';
    }
    dest[n] = 0;
}

} // namespace HgxCore
