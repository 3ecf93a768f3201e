/*
 * Checks, decodes and encodes UTF-8 one sequence at a time. Utf8SequenceLength makes the strict
 * check and gives 0 for a broken or cut-off sequence, which IsValidUtf8 turns into false.
 * Utf8CodePoint checks nothing itself, so it needs a length from 1 to 4 that has passed that
 * check. The Append functions add to what the string already holds.
 */
#include "Platform/Utf8.h"

namespace Platform {

size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    // These bounds hold for the second byte only. E0 and F0 raise the lower one to refuse overlong
    // forms; ED and F4 drop the upper one to refuse surrogates and points above 0x10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

char32_t Utf8CodePoint(std::string_view text, size_t i, size_t length)
{
    // The lead byte's bits, then six from each continuation byte.
    static const unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t point = static_cast<unsigned char>(text[i]) & kLeadMask[length];
    for (size_t k = 1; k < length; ++k)
        point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return point;
}

void AppendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t point)
{
    if (point <= 0xFFFF) {
        out.push_back(static_cast<char16_t>(point));
        return;
    }
    // A surrogate pair carries 20 bits: 0x1F600 leaves 0xF600, which splits into 0xD83D and
    // 0xDE00.
    point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    ForEachUtf8CodePoint(text, [&out](char32_t point) { AppendUtf16(out, point); });
    return out;
}

} // namespace Platform
