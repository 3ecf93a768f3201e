// Reading the table of heard adverts: finding one advert and listing the service items of a kind.
#include <cstring>

#include "GreltSDK/PlatStr.h"
#include "ProtoAdvtState.h"

namespace {

namespace P = ProtoAdvtPacket;

constexpr int32_t K_LINE_SIZE = 512;

bool Matches(const char* field, const char* wanted)
{
    // A null or empty wanted text accepts any field; otherwise the whole text has to match,
    // without regard to case.
    return wanted == nullptr || wanted[0] == 0 || gs_stricmp(field, wanted) == 0;
}

// Writes "name\tnote\titem\n" into line, "~1" in the item standing for the sender's address text.
// False when the item yields no line: it holds "~2", it holds "~1" while the address text is
// empty, or the line would not fit the line buffer.
bool BuildLine(const ProtoAdvtAdvertT* advert, const char* item, int32_t itemLength,
               char (&line)[K_LINE_SIZE])
{
    int32_t length = 0;
    const auto append = [&](const char* text, int32_t count) {
        // The >= keeps one byte for the terminator, so a line holds at most 511 characters. A
        // refused append leaves the line and its length as they were.
        if (length + count >= K_LINE_SIZE)
            return false;
        std::memcpy(line + length, text, static_cast<size_t>(count));
        length += count;
        return true;
    };
    const char* name = ProtoAdvtField(advert, P::K_NAME);
    const char* note = ProtoAdvtField(advert, P::K_NOTE);
    if (!append(name, static_cast<int32_t>(std::strlen(name))) || !append("\t", 1) ||
        !append(note, static_cast<int32_t>(std::strlen(note))) || !append("\t", 1))
        return false;
    const int32_t addressLength = static_cast<int32_t>(std::strlen(advert->addressText));
    // In "tcp:~1:80" the two characters "~1" give way to the address text and the rest is copied.
    // A "~" followed by anything but 1 or 2 is kept as an ordinary character.
    for (int32_t i = 0; i < itemLength; ++i) {
        if (item[i] == '~' && i + 1 < itemLength && item[i + 1] == '2')
            return false;
        if (item[i] == '~' && i + 1 < itemLength && item[i + 1] == '1') {
            if (addressLength == 0 || !append(advert->addressText, addressLength))
                return false;
            ++i;
            continue;
        }
        if (!append(item + i, 1))
            return false;
    }
    if (!append("\n", 1))
        return false;
    line[length] = 0;
    return true;
}

bool ProtocolPasses(const char* item, const char* filter)
{
    // The first three characters are looked up as a substring, so the filter "tcp,udp" passes
    // "udp:9000". An empty filter passes everything, a null one is not allowed, and the caller has
    // already made sure that the item is long enough.
    if (filter[0] == 0)
        return true;
    char protocol[4] = {item[0], item[1], item[2], 0};
    return std::strstr(filter, protocol) != nullptr;
}

} // namespace

uint32_t ProtoAdvtLocate(ProtoAdvtRefT* ref, const char* kind, const char* name, uint32_t* localAddress,
                         uint32_t defaultAddress)
{
    if (ref == nullptr)
        return defaultAddress;
    uint32_t result = defaultAddress;
    NetCritEnter(&ref->crit);
    for (const ProtoAdvtAdvertT* advert = ref->tableBegin; advert != ref->tableEnd; ++advert) {
        // Adverts sent from this host are skipped, so the search finds other machines only.
        if (!ProtoAdvtLive(advert) || advert->local != 0 || advert->senderAddress == 0)
            continue;
        if (!Matches(ProtoAdvtField(advert, P::K_KIND), kind) ||
            !Matches(ProtoAdvtField(advert, P::K_NAME), name))
            continue;
        // Written only on a match; otherwise the caller's value stays and the default address is
        // returned. The first match in table order wins.
        if (localAddress != nullptr)
            *localAddress = advert->localAddress;
        result = advert->senderAddress;
        break;
    }
    NetCritLeave(&ref->crit);
    return result;
}

int32_t ProtoAdvtQuery(ProtoAdvtRefT* ref, const char* kind, const char* filter, char* buffer, int32_t size,
                       int32_t includeOwn)
{
    // Five bytes are the least that hold the "...\n" marker with its terminator.
    if (size < 5)
        return -1;
    buffer[0] = 0;
    int32_t count = 0;
    int32_t used = 0;
    int32_t left = size;
    char line[K_LINE_SIZE];
    NetCritEnter(&ref->crit);
    for (const ProtoAdvtAdvertT* advert = ref->tableBegin; advert != ref->tableEnd; ++advert) {
        if (!ProtoAdvtLive(advert) || gs_stricmp(ProtoAdvtField(advert, P::K_KIND), kind) != 0)
            continue;
        if (advert->local != 0 && includeOwn == 0)
            continue;
        const char* item = ProtoAdvtField(advert, P::K_SERVICE);
        while (*item != 0) {
            const char* end = std::strchr(item, '\t');
            const int32_t itemLength = static_cast<int32_t>(end != nullptr ? end - item : std::strlen(item));
            // An item that is too short, has no colon after its protocol, is filtered out or
            // yields no line is passed over; the rest of the advert is still listed.
            if (itemLength >= 5 && item[3] == ':' && ProtocolPasses(item, filter) &&
                BuildLine(advert, item, itemLength, line)) {
                const int32_t lineLength = static_cast<int32_t>(std::strlen(line));
                // Keeps five bytes free after each stored line, so the marker fits at any time.
                // With size 40 and lines of 20, the first leaves 20; the second needs 25, so the
                // marker is written at offset 20 and 1 is returned.
                if (lineLength + 5 > left) {
                    std::memcpy(buffer + used, "...\n", 5);
                    NetCritLeave(&ref->crit);
                    return count;
                }
                // Copies the terminator as well, so the buffer is a complete string after each
                // line; the next line overwrites it.
                std::memcpy(buffer + used, line, static_cast<size_t>(lineLength) + 1);
                used += lineLength;
                left -= lineLength;
                ++count;
            }
            item += itemLength;
            if (*item == '\t')
                ++item;
        }
    }
    NetCritLeave(&ref->crit);
    return count;
}
