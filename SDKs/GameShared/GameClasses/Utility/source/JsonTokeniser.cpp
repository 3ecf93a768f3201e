/*
 * Splits UTF-16 JSON text into tokens, one for each AdvanceToken call, stopping at a given length
 * instead of a terminator. A call frees the string of the token before, skips blanks while
 * counting line feeds, and picks a reader from the first character; the cursor moves past a word,
 * number or string only once it is accepted. A string token owns its decoded block, from a heap or
 * an arena, until TakeString hands it over or the next call releases it. Construct has to run
 * first, as it sets the cursor, line count and allocator used by the rest.
 */
#include "HgxUtility/JsonTokeniser.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "HgxMemory/HeapMalloc.h"
#include "HgxUtility/JsonArena.h"
#include "HgxCore/WideStringBase.h"
#include "VyStdC/Integer.h"
#include "VyText/StringHelpers.h"

namespace HgxJson {

namespace {

bool IsJsonSpace(char16_t c)
{
    // Vertical tab and form feed pass as blanks too, beyond the four that JSON itself names.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsNumberChar(char16_t c)
{
    // Tests membership, not position, so a run such as 12+3 counts as one number.
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E';
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    // Outside the range 0 to 15, so a bad digit cannot be mistaken for a zero.
    return -1;
}

// The first '"' or '\\' from `from` on, or `end`; line feeds passed on the way are added to
// `lineFeeds`. Eight units at a time where the machine has SSE2.
const char16_t* FindQuoteOrEscape(const char16_t* from, const char16_t* end, int32_t& lineFeeds)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i backslash = _mm_set1_epi16(u'\\');
    // Loads whole groups only, so nothing past end is read; the last zero to seven units fall to
    // the plain loop below.
    for (; end - from >= 8; from += 8) {
        __m128i units;
        std::memcpy(&units, from, sizeof units);
        const int stops =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, backslash)));
        // Line feeds are rare in replies: they are counted unit by unit where a group has one.
        const int8_t feeds = static_cast<int8_t>(_mm_movemask_epi8(
            _mm_packs_epi16(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'\n')), _mm_setzero_si128())));
        // The mask has two bits for each 16-bit unit, so the lowest set bit is halved: a quote in
        // unit 3 sets bits 6 and 7, and 6 / 2 gives 3. Zero is tested first because __builtin_ctz
        // is undefined for it.
        const int before = stops != 0 ? __builtin_ctz(static_cast<unsigned>(stops)) / 2 : 8;
        if (feeds != 0) {
            // Line feeds behind the stop are left out, since they are met again when reading goes
            // on from there.
            for (int i = 0; i < before; ++i) {
                lineFeeds += from[i] == u'\n';
            }
        }
        if (stops != 0) {
            return from + before;
        }
    }
#endif
    for (; from < end && *from != u'"' && *from != u'\\'; ++from) {
        lineFeeds += *from == u'\n';
    }
    return from;
}

} // namespace

// The text is borrowed, not copied, so it must outlive the tokeniser. A string still held from
// earlier use is forgotten rather than freed: call Destruct before constructing again.
void JsonTokeniser::Construct(HgxMemory::HeapMalloc* heap, const char16_t* text, size_t length)
{
    mpHeap = heap;
    mpArena = nullptr;
    mpStart = text;
    mpCursor = text;
    mpEnd = text + length;
    miTokenType = K_TOKEN_INVALID;
    mValue.mpString = nullptr;
    miLineNumber = 1;
}

void JsonTokeniser::Construct(JsonArena* arena, const char16_t* text, size_t length)
{
    // The cast selects the heap overload, as a bare nullptr would fit both. That overload clears
    // mpArena, so the arena is stored afterwards.
    Construct(static_cast<HgxMemory::HeapMalloc*>(nullptr), text, length);
    mpArena = arena;
}

void JsonTokeniser::Destruct()
{
    // Has to precede the type change, because ReleaseString frees only while the token is still a
    // string.
    ReleaseString();
    miTokenType = K_TOKEN_INVALID;
}

char16_t* JsonTokeniser::TakeString()
{
    if (miTokenType != K_TOKEN_STRING) {
        return nullptr;
    }
    char16_t* text = mValue.mpString;
    // Ownership passes to the caller; with the pointer cleared, the next AdvanceToken has nothing
    // to free and a second TakeString returns null.
    mValue.mpString = nullptr;
    return text;
}

void JsonTokeniser::ReleaseString()
{
    if (miTokenType == K_TOKEN_STRING && mValue.mpString != nullptr) {
        FreeString(mValue.mpString);
    }
    mValue.mpString = nullptr;
}

char16_t* JsonTokeniser::AllocateString(size_t units)
{
    void* const block = mpArena != nullptr ? mpArena->Allocate(units * sizeof(char16_t), alignof(char16_t))
                                           : mpHeap->Malloc(units * sizeof(char16_t), alignof(char16_t));
    return static_cast<char16_t*>(block);
}

void JsonTokeniser::FreeString(char16_t* block)
{
    // With an arena nothing is freed singly, so released and failed strings keep their room in it.
    if (mpArena == nullptr) {
        mpHeap->Free(block);
    }
}

void JsonTokeniser::AdvanceToken()
{
    // Comes before a new value is stored, or the block of a string nobody took would be lost.
    ReleaseString();
    mValue.miInt = 0;
    for (; mpCursor < mpEnd && IsJsonSpace(*mpCursor); ++mpCursor) {
        if (*mpCursor == u'\n') {
            ++miLineNumber;
        }
    }
    if (mpCursor >= mpEnd) {
        // The cursor stays at the end, so further calls keep giving the end token.
        miTokenType = K_TOKEN_END;
        return;
    }
    const char16_t c = *mpCursor;
    switch (c) {
    case u',':
    case u':':
    case u'[':
    case u']':
    case u'{':
    case u'}':
        // The character's own code serves as the token type.
        miTokenType = c;
        ++mpCursor;
        return;
    case u'"':
        ReadString();
        return;
    case u'n':
        miTokenType = ReadWord(u"null", 4) ? K_TOKEN_NULL : K_TOKEN_INVALID;
        return;
    case u't':
        miTokenType = ReadWord(u"true", 4) ? K_TOKEN_BOOL : K_TOKEN_INVALID;
        mValue.mbBool = true;
        return;
    case u'f':
        miTokenType = ReadWord(u"false", 5) ? K_TOKEN_BOOL : K_TOKEN_INVALID;
        mValue.mbBool = false;
        return;
    default:
        // A plus or a dot may continue a number but not begin one, so +1 and .5 are invalid.
        if (c == u'-' || (c >= u'0' && c <= u'9')) {
            ReadNumber();
        } else {
            miTokenType = K_TOKEN_INVALID;
        }
        return;
    }
}

// Moves the cursor only on a full match. What follows the word is not looked at, so truex gives a
// bool and then an invalid token.
bool JsonTokeniser::ReadWord(const char16_t* word, size_t length)
{
    if (static_cast<size_t>(mpEnd - mpCursor) < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (mpCursor[i] != word[i]) {
            return false;
        }
    }
    mpCursor += length;
    return true;
}

void JsonTokeniser::ReadNumber()
{
    // Most numbers of a reply are short integers: read them here when nothing but an optional
    // minus and at most 18 digits (no overflow) make up the run, as the conversion would.
    {
        const char16_t* p = mpCursor + (*mpCursor == u'-' ? 1 : 0);
        const char16_t* const digits = p;
        uint64_t value = 0;
        // Reading a 19th digit reveals a number too long for this path; even nineteen nines stay
        // below the 64-bit unsigned limit, so value cannot wrap.
        for (; p < mpEnd && p - digits < 19 && *p >= u'0' && *p <= u'9'; ++p) {
            value = value * 10 + static_cast<uint64_t>(*p - u'0');
        }
        const ptrdiff_t count = p - digits;
        // For 12+3 the digits end at a plus, which is a number character, so the longer path below
        // takes the run.
        if (count > 0 && count <= 18 && (p == mpEnd || !IsNumberChar(*p))) {
            miTokenType = K_TOKEN_INT;
            const int64_t magnitude = static_cast<int64_t>(value);
            mValue.miInt = digits != mpCursor ? -magnitude : magnitude;
            mpCursor = p;
            return;
        }
    }
    const char16_t* run = mpCursor;
    bool isDouble = false;
    for (; run < mpEnd && IsNumberChar(*run); ++run) {
        isDouble = isDouble || *run == u'.' || *run == u'e' || *run == u'E';
    }
    const size_t length = static_cast<size_t>(run - mpCursor);
    // The sign and leading zeros count towards the limit.
    if (length > K_MAX_NUMBER_LENGTH) {
        miTokenType = K_TOKEN_INVALID;
        return;
    }
    // The run is copied out so that the conversions stop at its end, whatever follows it.
    HgxCore::FixedWideString<K_MAX_NUMBER_LENGTH + 1> number;
    HgxCore::WideStringBase::CopyString(number.getBuffer(), number.getCapacity(), mpCursor,
                                        static_cast<int32_t>(length));
    if (isDouble) {
        miTokenType = K_TOKEN_DOUBLE;
        mValue.mfDouble = Vy::Text::Atof(number.getBuffer());
    } else {
        miTokenType = K_TOKEN_INT;
        mValue.miInt = Vy::StdC::StrtoI64(number.getBuffer(), nullptr, 10);
    }
    // Passes the whole run even where the conversion used only its start: 12+3 yields 12, and +3
    // is not read again.
    mpCursor = run;
}

void JsonTokeniser::ReadString()
{
    // Find the closing quote, stepping over each escape ("\u" and its four digits as a whole)
    // without ever stepping past the end of the text.
    const char16_t* const first = mpCursor + 1;
    const char16_t* close = first;
    bool escaped = false;
    int32_t plainLineFeeds = 0;
    for (;;) {
        close = FindQuoteOrEscape(close, mpEnd, plainLineFeeds);
        if (close >= mpEnd) {
            miTokenType = K_TOKEN_INVALID;
            return;
        }
        if (*close == u'"') {
            break;
        }
        escaped = true;
        // Two units also step over an escaped quote, which must not close the string. A backslash
        // as the last unit leaves one where two are needed, and is refused.
        const size_t step = (close + 1 < mpEnd && close[1] == u'u') ? 6 : 2;
        if (static_cast<size_t>(mpEnd - close) < step) {
            miTokenType = K_TOKEN_INVALID;
            return;
        }
        close += step;
    }

    // Decoding never lengthens the text, since two or six units become one, so the raw length plus
    // a terminator is enough.
    const size_t rawLength = static_cast<size_t>(close - first);
    char16_t* const block = AllocateString(rawLength + 1);
    if (block == nullptr) {
        miTokenType = K_TOKEN_INVALID;
        return;
    }

    if (!escaped) {
        std::memcpy(block, first, rawLength * sizeof(char16_t));
        block[rawLength] = 0;
        miTokenType = K_TOKEN_STRING;
        mValue.mpString = block;
        miLineNumber += plainLineFeeds;
        mpCursor = close + 1;
        return;
    }

    char16_t* out = block;
    int32_t lineFeeds = 0;
    for (const char16_t* in = first; in < close;) {
        if (*in != u'\\') {
            // Counts raw line feeds only; an escaped one does not start a new line of the source.
            lineFeeds += *in == u'\n';
            *out++ = *in++;
            continue;
        }
        // The scan above guarantees that the whole escape lies before the closing quote.
        char16_t decoded = 0;
        switch (in[1]) {
        case u'"':
        case u'\\':
        case u'/':
            decoded = in[1];
            break;
        case u'b':
            decoded = 8;
            break;
        case u'f':
            decoded = 12;
            break;
        case u'n':
            decoded = 10;
            break;
        case u'r':
            decoded = 13;
            break;
        case u't':
            decoded = 9;
            break;
        case u'u': {
            unsigned value = 0;
            for (int i = 2; i < 6; ++i) {
                const int digit = HexValue(in[i]);
                if (digit < 0) {
                    // The block is not in mValue yet, so ReleaseString would not find it.
                    FreeString(block);
                    miTokenType = K_TOKEN_INVALID;
                    return;
                }
                value = value * 16 + static_cast<unsigned>(digit);
            }
            *out++ = static_cast<char16_t>(value);
            in += 6;
            continue;
        }
        default:
            FreeString(block);
            miTokenType = K_TOKEN_INVALID;
            return;
        }
        *out++ = decoded;
        in += 2;
    }
    *out = 0;

    miTokenType = K_TOKEN_STRING;
    mValue.mpString = block;
    miLineNumber += lineFeeds;
    mpCursor = close + 1;
}

} // namespace HgxJson
