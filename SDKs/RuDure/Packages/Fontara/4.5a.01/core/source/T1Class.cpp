/*
 * Loads a Type 1 font from a stream and hands out its glyphs, codes and names. tsi_NewT1Class
 * copies the font data, decrypts the copy in place, then fills one T1Class by searching the plain
 * text for PostScript keys; glyph requests later run the stored charstrings through
 * Type1BuildChar. The charstring and subroutine pointers, the encoding offsets and the overflow
 * names taken from the font point into that one buffer, workData, so it has to live and stay put
 * as long as the T1Class. The loading steps depend on order: decryption comes before searching,
 * encoding entries before charstrings, and the dictionary before a glyph is built to measure it.
 */
#include "Fontara/T1Class.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "T1Names.h"
#include "T1Text.h"

namespace Fontara {

namespace {

using namespace T1Text;

// Bounds the scan of an array, so that one without a closing bracket cannot run on through the
// rest of the font.
constexpr int kArrayScanBytes = 512;

// The decimal number written before position pos (spaces skipped backwards), or 0.
int32_t NumberBefore(const uint8_t* data, int32_t pos, int32_t start)
{
    int32_t i = pos - 1;
    while (i >= start && data[i] == ' ')
        --i;
    int32_t first = i;
    // Nine digits at most keep the value at 999999999 or below, which fits int32_t. For "/A 123 RD
    // " with pos at the space before RD, i stops on the 3, first on the space before the 1, and
    // the result is 123.
    while (first >= start && IsDigit(data[first]) && i - first < 9)
        --first;
    int32_t v = 0;
    for (int32_t k = first + 1; k <= i; ++k)
        v = v * 10 + (data[k] - '0');
    return v;
}

// Whether the bytes at i are " RD " or " -| ".
bool IsCharStringToken(const uint8_t* d, int32_t i, int32_t end)
{
    if (i + 3 >= end || d[i] != ' ' || d[i + 3] != ' ')
        return false;
    return (d[i + 1] == 'R' && d[i + 2] == 'D') || (d[i + 1] == '-' && d[i + 2] == '|');
}

// The cipher's key after one byte, in 16-bit arithmetic.
uint16_t NextKey(uint8_t cipher, uint16_t r)
{
    // The sum and product are unsigned 32-bit, so wrapping is well defined, and the cast keeps the
    // low 16 bits.
    return static_cast<uint16_t>((uint32_t{cipher} + r) * kT1CipherC1 + kT1CipherC2);
}

// Removes both encryption layers in one pass: eexec over the whole section, and inside it the
// charstring cipher over the binary bytes that follow each " RD " or " -| ". Writing in place
// works because each output byte uses up at least one input byte, so out never overtakes in. The
// leading filler bytes of a charstring stay in the data; tsi_T1GetGlyphByIndex skips lenIV of
// them.
void Decrypt(T1Class* t)
{
    uint8_t* d = t->workData;
    const int32_t end = t->dataEnd;
    int32_t in = t->eexecStart;
    int32_t out = in;
    // The section counts as hexadecimal only if its first four bytes are all hex digits; a section
    // shorter than four bytes is read as binary.
    bool hex = end - in >= 4;
    for (int32_t i = 0; hex && i < 4; ++i)
        hex = HexValue(d[in + i]) >= 0;
    uint16_t r = kEexecKey;
    uint16_t cr = kCharStringKey;
    int32_t charStringLeft = 0;
    for (;;) {
        uint8_t cipher;
        if (hex) {
            int digits[2];
            int k = 0;
            for (; k < 2; ++k) {
                while (in < end && IsBlank(d[in]))
                    ++in;
                // A byte that is neither blank nor a hex digit ends the section, and a single
                // digit left before it is dropped.
                if (in >= end || (digits[k] = HexValue(d[in])) < 0)
                    break;
                ++in;
            }
            if (k < 2)
                break; // the end of the hex section
            cipher = static_cast<uint8_t>(digits[0] * 16 + digits[1]);
        } else {
            if (in >= end)
                break;
            cipher = d[in++];
        }
        uint8_t plain = static_cast<uint8_t>(cipher ^ (r >> 8));
        r = NextKey(cipher, r);
        if (charStringLeft > 0) {
            // The eexec output is the cipher byte of the inner layer. The inner key must advance
            // with that byte, so plain is replaced only after NextKey has used it.
            const uint8_t p2 = static_cast<uint8_t>(plain ^ (cr >> 8));
            cr = NextKey(plain, cr);
            plain = p2;
            --charStringLeft;
            d[out++] = plain;
            // Charstring bytes skip the token test below, since binary data may happen to contain
            // " RD ".
            continue;
        }
        d[out++] = plain;
        // The token is tested when its closing space has just been written, so the next byte is
        // the first of the charstring. For "dup 5 15 RD " the next 15 bytes get the second
        // decryption, starting from a fresh key.
        if (out - 4 >= t->eexecStart && IsCharStringToken(d, out - 4, out + 1)) {
            charStringLeft = NumberBefore(d, out - 4, t->eexecStart);
            cr = kCharStringKey;
        }
    }
    // The plain text is packed at the front of the section; whatever follows it is old text.
    t->dataEnd = out;
    // out is at most the size of the font, and workData has one byte more than that, so the
    // terminator fits.
    d[out] = 0;
}

// Calls element(first, end) for up to max space-separated items between '[' (found within
// window bytes after key, the key within the dictionary region) and ']'; returns how many.
template <class Element>
int ReadArray(T1Class* t, const char* key, int window, int max, Element element)
{
    const uint8_t* d = t->workData;
    // Find returns the position just past the match, so p stands behind the key here and behind
    // the bracket after the next search. Stopping at charStringsOffset keeps binary charstring
    // data from passing for a key.
    int32_t p = Find(d, key, 0, t->charStringsOffset);
    if (p < 0)
        return 0;
    p = Find(d, "[", p, std::min(t->dataEnd, p + window));
    if (p < 0)
        return 0;
    const int32_t limit = std::min(t->dataEnd, p + kArrayScanBytes);
    int n = 0;
    while (n < max && p < limit) {
        while (p < limit && d[p] == ' ')
            ++p;
        if (p >= limit || d[p] == ']')
            break;
        int32_t next = p;
        while (next < limit && d[next] != ' ' && d[next] != ']')
            ++next;
        // The item is handed over as a range without terminator, so the callback must not read at
        // or past its end.
        element(n++, d + p, d + next);
        p = next;
    }
    return n;
}

// Up to max integers (16-bit, as every integer value of the font) of an array after key.
int GetArray(T1Class* t, const char* key, int max, int32_t* out)
{
    return ReadArray(t, key, 32, max, [out](int i, const uint8_t* first, const uint8_t* end) {
        out[i] = static_cast<int16_t>(ReadInt(first, 0, static_cast<int32_t>(end - first)));
    });
}

// Up to max reals (times 10^scale) of an array after key.
int GetRealArray(T1Class* t, const char* key, int window, int max, int scale, Fix16Dot16* out)
{
    return ReadArray(t, key, window, max, [out, scale](int i, const uint8_t* first, const uint8_t* end) {
        out[i] = ATOFixed(first, end, scale);
    });
}

// Gives def when the key is missing. The value is cut to 16 bits, so 40000 would come back as
// -25536.
int32_t GetParam(T1Class* t, const char* key, int32_t def)
{
    const int32_t p = Find(t->workData, key, 0, t->charStringsOffset);
    if (p < 0)
        return def;
    return static_cast<int16_t>(ReadInt(t->workData, p, t->dataEnd));
}

// The name's length: to its first byte below '!' or the longest kept name.
int32_t NameLength(const uint8_t* name, const uint8_t* end)
{
    int32_t n = 0;
    while (name + n < end && name[n] >= '!' && n < kT1MaxNameLength)
        ++n;
    return n;
}

// Collects the "dup code /name" lines of a font's own encoding as triples of code, name offset in
// workData and name length. "dup 65 /A put" becomes 65, the offset of the A, and 1. The names are
// not terminated, so they must be compared by length. If nothing can be read, the entry count
// stays 0 and GiveCodes finds no match.
void ReadEncodingEntries(T1Class* t)
{
    const uint8_t* d = t->workData;
    const int32_t end = Find(d, "readonly", t->encodingOffset, t->dataEnd);
    if (end < 0 || t->encodingSize <= 0)
        return;
    // Three int32_t per entry. encodingSize is clamped to 0x7FFF by the caller, so the product
    // cannot overflow.
    t->encodingEntries = static_cast<int32_t*>(tsi_AllocMem(t->mem, 12 * t->encodingSize));
    int32_t p = t->encodingOffset;
    while (t->encodingEntryCount < t->encodingSize) {
        const int32_t dup = Find(d, "dup ", p, end);
        if (dup < 0)
            break;
        int32_t next = dup;
        const int32_t code = ReadInt(d, dup, end, &next);
        const int32_t slash = Find(d, "/", next, end);
        if (slash < 0)
            break;
        int32_t* e = t->encodingEntries + 3 * t->encodingEntryCount++;
        e[0] = code;
        e[1] = slash;
        int32_t n = 0;
        while (slash + n < end && d[slash + n] >= '!')
            ++n;
        e[2] = n;
        // Searching on from behind the name keeps a "dup " from being found twice.
        p = slash + n;
    }
}

// Gives the glyph the next free code and records it in the overflow list of glyphNames. With a
// built-in encoding the same code also becomes the standard code; with the font's own encoding
// stdCode keeps what GiveCodes looked up by name.
void AddUnencoded(T1Class* t, int i, const char* name, int32_t* nextCode, int32_t* lastGiven)
{
    hashClass* h = t->glyphNames;
    if (*nextCode > 0x7FFF)
        return; // no code left: the glyph stays without one
    const auto code = static_cast<int16_t>((*nextCode)++);
    *lastGiven = code;
    t->charCode[i] = code;
    if (t->encodingKind != kT1EncodingOwn)
        t->stdCode[i] = code;
    if (!h->overflow) {
        // Allocated on first use with room for every glyph, as a glyph is added at most once.
        // ReadCharStrings trims the list at the end.
        h->overflow = static_cast<hashOverflowRecord*>(
            tsi_AllocMem(h->mem, static_cast<int32_t>(sizeof(hashOverflowRecord)) * t->numGlyphs));
        h->overflowMax = t->numGlyphs;
        h->overflowCount = 0;
    }
    if (h->overflowCount < h->overflowMax)
        h->overflow[h->overflowCount++] = {name, code, static_cast<uint16_t>(i)};
}

// Finds the character code of glyph i by its name. With the font's own encoding it searches the
// entries, and the first one with that name wins; otherwise it takes the standard or ISO Latin 1
// column of the name table. The key stored with the name is the entry index or the table row,
// which is how T1stringsAreEqual later finds the name again, so the two methods must agree on it.
void GiveCodes(T1Class* t, int i, const char* name, int32_t length, int32_t* nextCode, int32_t* lastGiven)
{
    int32_t code = -1;
    int32_t key = -2;
    const int row = T1FindNameRow(name, length);
    if (t->encodingKind == kT1EncodingOwn) {
        const uint16_t std = row >= 0 ? T1NameTableRow(row).standardCode : kT1NoCode;
        t->stdCode[i] = static_cast<int16_t>(std == kT1NoCode ? -1 : std);
        for (int32_t e = 0; e < t->encodingEntryCount; ++e) {
            const int32_t* entry = t->encodingEntries + 3 * e;
            if (entry[2] == length &&
                std::memcmp(t->workData + entry[1], name, static_cast<size_t>(length)) == 0) {
                code = static_cast<int16_t>(entry[0]);
                key = e;
                break;
            }
        }
    } else if (row >= 0) {
        const T1NameRow& r = T1NameTableRow(row);
        const uint16_t c = t->encodingKind == kT1EncodingISOLatin1 ? r.isoLatin1Code : r.standardCode;
        code = c == kT1NoCode ? -1 : c;
        key = row;
        t->stdCode[i] = static_cast<int16_t>(code);
    }
    if (code == -1 || code == -11) {
        AddUnencoded(t, i, name, nextCode, lastGiven);
        return;
    }
    t->charCode[i] = static_cast<int16_t>(code);
    put_hashClass(t->glyphNames, static_cast<uint16_t>(key), static_cast<int16_t>(code), name);
}

// Walks the charstring section once and numbers the glyphs in the order they appear. A slash marks
// a possible name, and the next " RD " or " -| " ends the header, so "/A 45 RD " gives the name A
// and 45 bytes of data. It stops at numGlyphs, the size of the arrays it fills.
void ReadCharStrings(T1Class* t)
{
    uint8_t* d = t->workData;
    const int32_t end = t->dataEnd;
    // Codes for glyphs without one start above the range of the encoding: at its size for the
    // font's own, at 256 for the built-in ones.
    int32_t nextCode = t->encodingKind == kT1EncodingOwn ? std::max<int32_t>(t->encodingSize, 0) : 256;
    int32_t lastGiven = 0;
    int32_t nameStart = -1;
    int count = 0;
    static const char kNoName[] = "";
    for (int32_t i = t->charStringsOffset; i < end && count < t->numGlyphs;) {
        if (d[i] == '/') {
            nameStart = i + 1;
            ++i;
            continue;
        }
        if (!IsCharStringToken(d, i, end)) {
            ++i;
            continue;
        }
        const int32_t start = i + 4;
        // The stated length is cut to the bytes left, so a charstring cannot reach past dataEnd.
        const int32_t length = std::min(NumberBefore(d, i, t->charStringsOffset), end - start);
        const char* name = kNoName;
        int32_t nameLength = 0;
        if (nameStart >= 0) {
            nameLength = NameLength(d + nameStart, d + i);
            // Ends the name inside the buffer, overwriting the byte after it, so that it can be
            // kept as a C string without a copy.
            d[nameStart + nameLength] = 0;
            name = reinterpret_cast<const char*>(d + nameStart);
        }
        t->charStrings[count] = d + start;
        t->charStringLength[count] = length;
        GiveCodes(t, count, name, nameLength, &nextCode, &lastGiven);
        ++count;
        // Forgotten after use, so a charstring without a name of its own does not inherit the
        // previous one.
        nameStart = -1;
        // Jumps over the binary data, where a chance slash or token would be taken for a new
        // glyph.
        i = start + length;
    }
    hashClass* h = t->glyphNames;
    if (h->overflow) {
        h->overflow = static_cast<hashOverflowRecord*>(
            tsi_ReAllocMem(h->mem, h->overflow,
                           static_cast<int32_t>(sizeof(hashOverflowRecord)) * std::max(h->overflowCount, 1)));
        h->overflowMax = h->overflowCount;
    }
    // The default of 255 is only ever raised here, when glyphs were given codes beyond it.
    if (lastGiven > 255)
        t->lastCharCode = static_cast<uint16_t>(lastGiven);
}

// Records where each subroutine starts in workData and how long it is. The arrays are cleared
// first, so a list that breaks off early leaves null and 0 for the numbers it did not reach.
// Numbers come from the font and may be in any order; one outside the array is ignored, but its
// data is still stepped over.
void ReadSubrs(T1Class* t)
{
    const uint8_t* d = t->workData;
    const int32_t end = t->dataEnd;
    int32_t p = Find(d, "/Subrs ", t->eexecStart, end);
    if (p < 0)
        return;
    t->numSubrs = static_cast<int16_t>(ReadInt(d, p, end, &p));
    if (t->numSubrs < 1)
        return;
    t->subrs = static_cast<const uint8_t**>(
        tsi_AllocMem(t->mem, static_cast<int32_t>(sizeof(uint8_t*)) * t->numSubrs));
    t->subrLength = static_cast<int32_t*>(tsi_AllocMem(t->mem, 4 * t->numSubrs));
    for (int i = 0; i < t->numSubrs; ++i) {
        t->subrs[i] = nullptr;
        t->subrLength[i] = 0;
    }
    for (int k = 0; k < t->numSubrs; ++k) {
        const int32_t after = Find(d, "dup ", p, end);
        if (after < 0)
            return;
        // Find stops behind the four characters of "dup ", so this is where the word begins.
        const int32_t dup = after - 4;
        const int32_t number = ReadInt(d, after, end);
        // The token has to follow closely, or a "dup " that belongs to something else would be
        // paired with a distant one. "dup 5 123 RD " takes 13 of the 19 bytes.
        const int32_t window = std::min(end, dup + 16 + 3);
        int32_t token = Find(d, "RD ", dup, window);
        if (token < 0)
            token = Find(d, "-| ", dup, window);
        if (token < 0)
            return;
        const int32_t start = token;
        // token lies behind "RD ", so token - 3 is the R or the dash, and the number is read
        // backwards from there.
        const int32_t length = std::min(NumberBefore(d, token - 3, dup), end - start);
        if (number >= 0 && number < t->numSubrs) {
            t->subrs[number] = d + start;
            t->subrLength[number] = length;
        }
        p = start + length;
    }
}

// The highest (or lowest) outline point of the glyph with this code, or unset.
int32_t ExtremeOfCode(T1Class* t, uint32_t code, bool highest)
{
    // Index 0 means both "not found" and the first glyph, and both are treated as unset here.
    const uint16_t index = tsi_T1GetGlyphIndex(t, code);
    if (index == 0)
        return kT1Unset;
    uint16_t aw;
    uint16_t ah;
    GlyphClass* g = tsi_T1GetGlyphByIndex(t, index, &aw, &ah, nullptr, 0);
    const int32_t v = g->pointCount > 0 ? ExtremeY(g, highest) : kT1Unset;
    // The glyph belongs to the caller of tsi_T1GetGlyphByIndex, so it is released once measured.
    Delete_GlyphClass(g);
    return v;
}

// Reads the font-wide values, with a default for those that are missing. It needs
// charStringsOffset, which bounds the searches, and has to run before any glyph is built, because
// building uses lenIV and upem.
void ReadDictionary(T1Class* t)
{
    t->lenIV = static_cast<int16_t>(GetParam(t, "/lenIV ", 4));
    t->weightCount = GetRealArray(t, "/WeightVector", 32, kT1MaxWeights, 0, t->weights);
    t->blueCount = static_cast<int16_t>(GetArray(t, "/BlueValues", kT1MaxBlueValues, t->blueValues));
    t->blueFuzz = GetParam(t, "/BlueFuzz ", 1);
    const int32_t scale = Find(t->workData, "/BlueScale ", 0, t->charStringsOffset);
    // The default 2869 is about 0.0438 in 16.16.
    t->blueScale = scale < 0 ? 2869 : ATOFixed(t->workData + scale, t->workData + t->dataEnd, 0);
    t->blueShift = GetParam(t, "/BlueShift ", 7);
    t->stemSnapHCount = static_cast<int16_t>(GetArray(t, "/StemSnapH", kT1MaxStemSnaps, t->stemSnapH));
    t->stemSnapVCount = static_cast<int16_t>(GetArray(t, "/StemSnapV", kT1MaxStemSnaps, t->stemSnapV));
    t->stdHW = GetParam(t, "/StdHW ", 0);
    t->stdVW = GetParam(t, "/StdVW ", 0);
    t->upem = GetParam(t, "/em ", 1000);
    if (t->upem <= 0)
        t->upem = 1000; // units per em divide every scale
    t->ascent = GetParam(t, "/ascent ", kT1Unset);
    // The font states descent as a positive depth, so 200 is stored as -200. The default is
    // negated as well, so that a missing key ends up as exactly kT1Unset.
    t->descent = -GetParam(t, "/descent ", -kT1Unset);
    t->underlinePosition = GetParam(t, "/UnderlinePosition ", 0);
    t->underlineThickness = GetParam(t, "/UnderlineThickness ", 0);
    Fix16Dot16 m[4];
    // Scale 3 multiplies by 1000, so the usual 0.001 becomes 0x10000, or 1.0. The matrix is
    // replaced only if all four values were read; otherwise the identity set by tsi_NewT1Class
    // remains.
    if (GetRealArray(t, "/FontMatrix ", 256, 4, 3, m) == 4) {
        t->fontMatrix[0] = m[0];
        // The second and third values change places between the font's order and the order of
        // fontMatrix.
        t->fontMatrix[2] = m[1];
        t->fontMatrix[1] = m[2];
        t->fontMatrix[3] = m[3];
    }
    const int32_t angle = Find(t->workData, "/ItalicAngle ", 0, t->charStringsOffset);
    if (angle >= 0)
        t->italicAngle = ATOFixed(t->workData + angle, t->workData + t->dataEnd, 0);
    const int32_t fixed = Find(t->workData, "/isFixedPitch ", 0, t->charStringsOffset);
    t->isFixedPitch = fixed >= 0 && fixed < t->dataEnd && t->workData[fixed] == 't';
}

// Fills in ascent and descent from the top and bottom of the bounding box, but only those still
// unset, so values from the dictionary take precedence. The box may stand in square or curly
// brackets, and fewer than four numbers leave everything as it was.
void ReadFontBBox(T1Class* t)
{
    const uint8_t* d = t->workData;
    int32_t p = Find(d, "/FontBBox", 0, t->dataEnd);
    if (p < 0)
        return;
    const int32_t window = std::min(t->dataEnd, p + 32);
    while (p < window && d[p] != '[' && d[p] != '{')
        ++p;
    if (p >= window)
        return;
    ++p;
    const int32_t limit = std::min(t->dataEnd, p + kArrayScanBytes);
    int32_t v[4];
    int n = 0;
    while (n < 4 && p < limit) {
        while (p < limit && d[p] == ' ')
            ++p;
        if (p >= limit || d[p] == ']' || d[p] == '}' || (!IsDigit(d[p]) && d[p] != '-'))
            break;
        v[n++] = static_cast<int16_t>(ReadInt(d, p, limit, &p)); // 16-bit, as every integer value
    }
    if (n < 4)
        return;
    if (t->ascent == kT1Unset)
        t->ascent = v[3];
    if (t->descent == kT1Unset)
        t->descent = v[1];
}

} // namespace

// Reads the first number in the range as 16.16, multiplied by 10^scale, rounded to nearest and
// limited to the int32_t range. Digits gather in an integer mantissa while the decimal point is
// tracked in exponent: "1.5" gives 15 and -1, then 983040 / 10 = 98304, which is 0x18000. A range
// without digits gives 0.
Fix16Dot16 ATOFixed(const uint8_t* p, const uint8_t* end, int scale)
{
    while (p < end && !IsDigit(*p) && *p != '-' && *p != '.')
        ++p;
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    int64_t mantissa = 0;
    int exponent = scale;
    int digits = 0;
    for (; p < end && IsDigit(*p); ++p) {
        // Stopping at 2^40 leaves the mantissa below about 1.1e13, so the product with 65536 and
        // one further factor of 10 still fit in 64 bits.
        if (mantissa < (int64_t{1} << 40))
            mantissa = mantissa * 10 + (*p - '0');
        else
            ++exponent; // digits beyond the precision kept only scale the value
        ++digits;
    }
    if (p < end && *p == '.') {
        ++p;
        int fraction = 0;
        for (; p < end && IsDigit(*p); ++p) {
            if (fraction < 8 && mantissa < (int64_t{1} << 40)) {
                mantissa = mantissa * 10 + (*p - '0');
                --exponent;
            }
            ++fraction;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            while (p < end && !IsDigit(*p) && *p != '-')
                ++p;
            bool expNegative = false;
            if (p < end && *p == '-') {
                expNegative = true;
                ++p;
            }
            int e = 0;
            // Capped so that a very long exponent cannot overflow; 1000 is already far beyond what
            // the result can hold.
            for (; p < end && IsDigit(*p); ++p)
                e = std::min(e * 10 + (*p - '0'), 1000);
            exponent += expNegative ? -e : e;
        }
    }
    int64_t v = mantissa * 65536;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    for (; exponent > 0 && v != 0; --exponent) {
        v *= 10;
        if (v > kMax) {
            v = kMax;
            break;
        }
    }
    // v is below 10^18, so a division by 10^19 or more would round to 0 anyway, and such a divisor
    // may not fit in int64_t.
    if (exponent < -18)
        v = 0;
    else if (exponent < 0) {
        int64_t div = 1;
        for (int i = 0; i < -exponent; ++i)
            div *= 10;
        // The sign is applied afterwards, so halves round away from zero for negative numbers too.
        v = (v + div / 2) / div;
    }
    v = std::min(v, kMax);
    return static_cast<Fix16Dot16>(negative ? -v : v);
}

// Builds the whole font object, or returns null if there is no eexec section, before the first
// tsi_AllocMem here. The caller releases the result with tsi_DeleteT1Class.
T1Class* tsi_NewT1Class(tsiMemhandler* mem, InputStream* in, int32_t size)
{
    const uint8_t* src = GetEntireStreamIntoMemory(in);
    size = std::max<int32_t>(0, std::min<int32_t>(size, static_cast<int32_t>(SizeInStream(in))));
    const int32_t keyword = Find(src, "ntfile eexec", 0, size);
    if (keyword < 0)
        return nullptr;
    auto* t = static_cast<T1Class*>(tsi_AllocMem(mem, sizeof(T1Class)));
    // Zero is the starting state the readers rely on: counts are 0 and optional arrays are null
    // until something is found.
    std::memset(t, 0, sizeof(*t));
    t->mem = mem;
    t->dataInStream = src;
    t->dataEnd = size;
    t->workData = static_cast<uint8_t*>(tsi_AllocMem(mem, size + 1));
    std::memcpy(t->workData, src, static_cast<size_t>(size));
    t->workData[size] = 0;
    int32_t start = keyword;
    // Only line ends are skipped; the next byte already belongs to the encrypted data.
    while (start < size && (src[start] == '\r' || src[start] == '\n'))
        ++start;
    t->eexecStart = start;
    t->encodingOffset = -1;
    t->fontMatrix[0] = t->fontMatrix[3] = 0x10000;
    t->firstCharCode = 0;
    t->lastCharCode = 255;
    // Has to come before the searches below, since /CharStrings and the private keys are readable
    // only afterwards. It also moves dataEnd to the end of the plain text.
    Decrypt(t);

    const uint8_t* d = t->workData;
    t->encodingOffset = Find(d, "/Encoding ", 0, t->dataEnd);
    t->encodingKind = kT1EncodingStandard;
    if (t->encodingOffset >= 0 && t->encodingOffset < t->dataEnd) {
        if (IsDigit(d[t->encodingOffset])) {
            t->encodingKind = kT1EncodingOwn;
            t->encodingSize = std::clamp<int32_t>(ReadInt(d, t->encodingOffset, t->dataEnd), 0, 0x7FFF);
        } else if (d[t->encodingOffset] == 'I') {
            t->encodingKind = kT1EncodingISOLatin1;
        }
    }

    const int32_t cs = Find(d, "/CharStrings ", 0, t->dataEnd);
    if (cs < 0)
        tsi_Error(mem, kErrReadPastEnd);
    t->charStringsOffset = cs;
    t->numGlyphs =
        static_cast<int16_t>(std::max<int32_t>(0, static_cast<int16_t>(ReadInt(d, cs, t->dataEnd))));
    // At least one element, so the arrays are never allocated with size 0.
    const int32_t n = std::max<int32_t>(t->numGlyphs, 1);
    t->charCode = static_cast<int16_t*>(tsi_AllocMem(mem, 2 * n));
    t->stdCode = static_cast<int16_t*>(tsi_AllocMem(mem, 2 * n));
    t->charStrings =
        static_cast<const uint8_t**>(tsi_AllocMem(mem, static_cast<int32_t>(sizeof(uint8_t*)) * n));
    t->charStringLength = static_cast<int32_t*>(tsi_AllocMem(mem, 4 * n));
    for (int32_t i = 0; i < n; ++i) {
        t->charCode[i] = t->stdCode[i] = -1;
        t->charStrings[i] = nullptr;
        t->charStringLength[i] = 0;
    }
    t->glyphNames = New_hashClass(mem, t->numGlyphs, T1stringsAreEqual, t);
    // The entries must be there before ReadCharStrings, which matches each glyph name against
    // them.
    if (t->encodingKind == kT1EncodingOwn)
        ReadEncodingEntries(t);
    ReadCharStrings(t);
    ReadSubrs(t);
    ReadDictionary(t);

    // Ascent and descent fall back step by step: dictionary, bounding box, the top of 'f' and the
    // bottom of 'g', and finally 750 and -250. The letters can be measured only now, with
    // charstrings, subroutines and dictionary loaded.
    if (t->ascent == kT1Unset || t->descent == kT1Unset)
        ReadFontBBox(t);
    if (t->ascent == kT1Unset)
        t->ascent = ExtremeOfCode(t, 'f', true);
    if (t->descent == kT1Unset)
        t->descent = ExtremeOfCode(t, 'g', false);
    t->maxAdvanceWidth = t->upem;
    t->fixed32 = 32;
    if (t->ascent == kT1Unset)
        t->ascent = 750;
    if (t->descent == kT1Unset)
        t->descent = -250;
    // What the em leaves beyond ascent and descent, never negative: 1000 with 700 and -200 gives
    // 100. The sum is 64-bit, so extreme values cannot overflow.
    t->lineGap =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{t->upem} + t->descent - t->ascent, 0, INT32_MAX));
    return t;
}

// Accepts null. The charstring and subroutine arrays hold pointers into workData, so only the
// arrays themselves are released. dataInStream is left alone.
void tsi_DeleteT1Class(T1Class* t)
{
    if (!t)
        return;
    // Kept aside because t itself is released last, through the same handler.
    tsiMemhandler* mem = t->mem;
    Delete_GlyphClass(t->glyph);
    tsi_DeAllocMem(mem, t->workData);
    tsi_DeAllocMem(mem, t->charCode);
    tsi_DeAllocMem(mem, t->stdCode);
    tsi_DeAllocMem(mem, t->charStrings);
    tsi_DeAllocMem(mem, t->charStringLength);
    tsi_DeAllocMem(mem, t->subrs);
    tsi_DeAllocMem(mem, t->subrLength);
    tsi_DeAllocMem(mem, t->encodingEntries);
    if (t->glyphNames) {
        tsi_DeAllocMem(mem, t->glyphNames->overflow);
        t->glyphNames->overflow = nullptr;
        Delete_hashClass(t->glyphNames);
    }
    tsi_DeAllocMem(mem, t);
}

// Gives 0 for a glyph without points. Phantom points lie beyond pointCount and do not count.
int32_t ExtremeY(const GlyphClass* g, bool highest)
{
    if (g->pointCount < 2)
        return g->pointCount == 1 ? g->origY[0] : 0;
    int32_t v = g->origY[0];
    for (int i = 1; i < g->pointCount; ++i)
        v = highest ? std::max<int32_t>(v, g->origY[i]) : std::min<int32_t>(v, g->origY[i]);
    return v;
}

// Writes the phantom points behind the outline without raising pointCount, so the coordinate
// arrays need room for kPhantomPoints more. The vertical pair spans one em, starting a tenth of an
// em above the highest point: with upem 1000 and a top of 700 they lie at 800 and -200.
void SetCharstringPhantomPoints(GlyphClass* g, int32_t advanceX, int32_t advanceY, int32_t upem)
{
    const int n = g->pointCount;
    const int32_t top = ExtremeY(g, true) + upem / 10;
    const int16_t xs[4] = {0, static_cast<int16_t>(advanceX), static_cast<int16_t>(advanceX / 2),
                           static_cast<int16_t>(advanceX / 2)};
    const int16_t ys[4] = {0, static_cast<int16_t>(advanceY), static_cast<int16_t>(top),
                           static_cast<int16_t>(top - upem)};
    for (int i = 0; i < kPhantomPoints; ++i) {
        g->origX[n + i] = xs[i];
        g->origY[n + i] = ys[i];
        g->onCurve[n + i] = 1;
    }
}

// Reverses each contour but leaves its start point in place. For points 0 to 4 it swaps 1 with 4
// and 2 with 3; with an even number of points the middle one stays.
void FlipContourDirection(GlyphClass* g)
{
    for (int c = 0; c < g->contourCount; ++c) {
        const int s = g->startPoint[c];
        const int e = g->endPoint[c];
        for (int j = 0; j < (e - s) / 2; ++j) {
            const int a = s + 1 + j;
            const int b = e - j;
            std::swap(g->origX[a], g->origX[b]);
            std::swap(g->origY[a], g->origY[b]);
            std::swap(g->onCurve[a], g->onCurve[b]);
        }
    }
}

// Builds the glyph by running its charstring and passes ownership to the caller. An index out of
// range or without a charstring gives an empty glyph that still has phantom points. The font keeps
// the current point, stack and glyph of the run in t, so two glyphs of one font must not be built
// at the same time.
GlyphClass* tsi_T1GetGlyphByIndex(T1Class* t, int32_t index, uint16_t* aw, uint16_t* ah, FFT1HintClass* hints,
                                  int ppem)
{
    GlyphClass* g = New_EmptyGlyph(t->mem, 0, 0, 0, 0);
    g->curveType = 3;
    t->glyph = g;
    t->stackCount = 0;
    if (t->seacDepth == 0)
        t->tokensLeft = kT1MaxTokensPerGlyph; // a seac component shares its composite's allowance
    if (index >= 0 && index < t->numGlyphs && t->charStrings[index]) {
        // A negative lenIV means there are no filler bytes to skip.
        const int32_t skip = std::max<int32_t>(t->lenIV, 0);
        const int32_t length = t->charStringLength[index] - skip;
        t->currentX = t->currentY = 0;
        t->inFlex = 0;
        if (length > 0)
            Type1BuildChar(t, t->charStrings[index] + skip, length, 0, hints, hints ? ppem : 0);
        // Read back from t, in case the run has put another glyph object there.
        g = t->glyph;
        glyph_CloseContour(g);
    }
    SetCharstringPhantomPoints(g, t->advanceX, t->advanceY, t->upem);
    *aw = static_cast<uint16_t>(t->advanceX);
    *ah = static_cast<uint16_t>(t->upem);
    // Cleared because the glyph now belongs to the caller; otherwise tsi_DeleteT1Class would
    // delete it a second time.
    t->glyph = nullptr;
    FlipContourDirection(g);
    return g;
}

// The advance width is known only after the charstring has run, so each call builds a complete
// glyph and throws it away.
uint16_t FF_GetAW_T1Class(void* reader, int32_t index)
{
    auto* t = static_cast<T1Class*>(reader);
    uint16_t aw = 0;
    uint16_t ah = 0;
    Delete_GlyphClass(tsi_T1GetGlyphByIndex(t, index, &aw, &ah, nullptr, -1));
    return aw;
}

// Returns the first glyph with this code. A miss returns 0, which is also a valid index, so
// callers that must tell them apart check lastLookupFound.
uint16_t tsi_T1GetGlyphIndex(T1Class* t, uint32_t charCode)
{
    t->lastLookupFound = true;
    for (int i = 0; i < t->numGlyphs; ++i) {
        // The sign test comes first, as a glyph without a code holds -1, which would equal
        // 0xFFFFFFFF once unsigned.
        if (t->charCode[i] >= 0 && static_cast<uint32_t>(t->charCode[i]) == charCode)
            return static_cast<uint16_t>(i);
    }
    const hashClass* h = t->glyphNames;
    for (int32_t i = 0; h->overflow && i < h->overflowCount; ++i) {
        if (h->overflow[i].value >= 0 && static_cast<uint32_t>(h->overflow[i].value) == charCode)
            return h->overflow[i].glyphIndex;
    }
    t->lastLookupFound = false;
    return 0;
}

// Comparison callback for glyphNames: tells whether name is the one that key stands for. The key
// is a name table row for the built-in encodings and an entry index for the font's own, as
// GiveCodes stored it.
int T1stringsAreEqual(void* reader, const char* name, uint16_t key)
{
    auto* t = static_cast<T1Class*>(reader);
    if (key == 0xFFFE)
        return 0;
    const char* found = nullptr;
    int32_t length = 0;
    if (t->encodingKind != kT1EncodingOwn) {
        if (key < kT1NameRows) {
            found = T1NameTableRow(key).name;
            length = static_cast<int32_t>(std::strlen(found));
        }
    } else if (key < t->encodingEntryCount) {
        found = reinterpret_cast<const char*>(t->workData + t->encodingEntries[3 * key + 1]);
        length = t->encodingEntries[3 * key + 2];
    }
    if (!found) {
        int16_t value;
        return t->glyphNames->overflow ? get_using_uint16_hashClass(t->glyphNames, key, &value) : 0;
    }
    // Lengths are compared first because names in the encoding entries have no terminator.
    return static_cast<int32_t>(std::strlen(name)) == length &&
           std::memcmp(name, found, static_cast<size_t>(length)) == 0;
}

// Returns a copy of the family name (3) or full name (4), or null for other ids and missing keys.
// The copy comes from t->mem and is not kept in t, so releasing it is up to the caller.
uint8_t* GetT1NameProperty(T1Class* t, uint16_t /*languageID*/, uint16_t nameID)
{
    const char* key = nameID == 3 ? "/FamilyName" : nameID == 4 ? "/FullName" : nullptr;
    if (!key)
        return nullptr;
    const uint8_t* d = t->workData;
    const int32_t p = Find(d, key, 0, t->charStringsOffset);
    if (p < 0)
        return nullptr;
    // The string must open within four bytes of the key, so that a parenthesis of some later entry
    // is not picked up.
    const int32_t open = Find(d, "(", p, std::min(t->dataEnd, p + 4));
    if (open < 0)
        return nullptr;
    int32_t n = 0;
    // At most 80 bytes are taken, and the first closing parenthesis ends the text.
    while (open + n < t->dataEnd && d[open + n] != ')' && n < 80)
        ++n;
    auto* out = static_cast<uint8_t*>(tsi_AllocMem(t->mem, n + 1));
    std::memcpy(out, d + open, static_cast<size_t>(n));
    out[n] = 0;
    return out;
}

} // namespace Fontara
