// The telemetry module: events to lines, lines to batches, batches to '&lgr' packets.
#include "GreltSDK/TelemetryApi.h"

#include "GreltSDK/NetMem.h"
#include "GreltSDK/NetTick.h"
#include "GreltSDK/PlatStr.h"
#include "protossl/ProtoSkarn.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/TagField.h"
#include "telemetry/TelemetryApiState.h"
#include "telemetry/TelemetryScramble.h"

#include <cstring>

namespace {

constexpr int32_t kTelemetryMemId = GRELT_CODE('t', 'e', 'l', 'm');
constexpr int32_t kSendBufferSize = 1192; // the packet's fields before "TLM3="
constexpr int32_t kBatchLimit = 4096; // bytes of lines in one packet
constexpr int32_t kFreeBytes = 5; // of the event text buffer, never filled with lines
constexpr int32_t kLobbyBufferSize = 8192;
constexpr int32_t kLineOverhead = 36; // "%08X/%c;%08X/MODL/GRUP/STRG/" and the terminator
constexpr uint32_t kPacketKind = static_cast<uint32_t>(GRELT_CODE('&', 'l', 'g', 'r'));
// The packet: send fields, "TLM3=", a batch (scrambled: 12 more bytes) and "AUTH=" with an
// escaped key of up to 255 characters (three bytes each at worst).
constexpr int32_t kPacketSize = kSendBufferSize + 5 + kBatchLimit + 12 + 800;

} // namespace

const TelemetryApiSettingsT K_TELEMETRYAPI_SETTINGS_DEFAULT = {"Quiet rivers hold old maps."};

namespace {
TelemetryApiSettingsT g_telemetrySettings = K_TELEMETRYAPI_SETTINGS_DEFAULT;
} // namespace

namespace {

bool IsAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool ValidToken(const char* token)
{
    return token != nullptr && IsAlnum(token[0]) && IsAlnum(token[1]) && IsAlnum(token[2]) &&
           IsAlnum(token[3]) && token[4] == 0;
}

bool CodeToText(uint32_t code, char text[5])
{
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>(code >> (24 - 8 * i));
    text[4] = 0;
    return IsAlnum(text[0]) && IsAlnum(text[1]) && IsAlnum(text[2]) && IsAlnum(text[3]);
}

// Seconds since creation, carried across the 32-bit millisecond tick's wrap.
uint32_t ReadClock(TelemetryApiRefT* ref)
{
    const uint32_t now = NetTick() / 1000;
    if (now < ref->uLastSec) {
        ref->uCarrySec += 4294967u - ref->uStartSec;
        ref->uStartSec = 0;
    }
    ref->uLastSec = now;
    return now - ref->uStartSec + ref->uCarrySec;
}

// The disabled list holds two-letter entries three characters apart ("US,GB").
void UpdateCountryDisabled(TelemetryApiRefT* ref)
{
    ref->bCountryDisabled = 0;
    const size_t length = std::strlen(ref->strDisabled);
    for (size_t i = 0; i < length && !ref->bCountryDisabled; i += 3) {
        char entry[3];
        if (TagFieldGetString(ref->strDisabled + i, entry, sizeof(entry), nullptr) < 2)
            continue;
        if ((ref->strCountry[0] != 0 && gs_strnicmp(entry, ref->strCountry, 2) == 0) ||
            (ref->strLocCountry[0] != 0 && gs_strnicmp(entry, ref->strLocCountry, 2) == 0))
            ref->bCountryDisabled = 1;
    }
}

bool SendingStopped(const TelemetryApiRefT* ref)
{
    return ref->bHalted || ref->bCountryDisabled || ref->bBlocked;
}

// Where the batch ends: whole lines up to kBatchLimit bytes (a first line longer than that goes
// with everything). The result excludes the ',' that ends the batch's last line.
int32_t BatchEnd(const TelemetryApiRefT* ref)
{
    if (ref->iEventLen - 1 <= kBatchLimit)
        return ref->iEventLen - 1;
    int32_t end = -1;
    for (int32_t i = 0; i < ref->iEventLen; ++i) {
        if (ref->pEvents[i] != ',')
            continue;
        if (i > kBatchLimit)
            return end < 0 ? ref->iEventLen - 1 : end;
        end = i;
    }
    return ref->iEventLen - 1;
}

// Queues the packet on the lobby connection, (re)connecting it first when it is down or the last
// send failed; a new connection carries the key. length: the packet text without "AUTH".
int32_t SendPacket(TelemetryApiRefT* ref, int32_t length)
{
    if (ProtoSkarnStatus(ref->pLobby, PROTOSKARN_QUERY_STATE, nullptr, 0) != PROTOSKARN_ST_CONNECTED ||
        ref->bLastSendFailed) {
        ProtoSkarnConnect(ref->pLobby, ref->strServer, 0, ref->iPort);
        char* field = ref->pPacket + length + 1;
        field[0] = 0;
        const int32_t added =
            TagFieldSetString(field, kPacketSize - length - 1, ref->bAnon ? "ANON" : "AUTH", ref->strKey);
        if (added < 0)
            return -1;
        ref->pPacket[length] = '\n';
        length += 1 + added;
    }
    const int32_t result = ProtoSkarnSend(ref->pLobby, kPacketKind, 0, ref->pPacket, length + 1);
    ref->bLastSendFailed = result < 0 ? 1 : 0;
    return result;
}

int32_t TrySend(TelemetryApiRefT* ref)
{
    if (ref->strKey[0] == 0 && !ref->bSendWithoutKey)
        return -1;
    if (ref->iLineCount == 0 && ref->iEventLen == 0) {
        ref->uLastSendTick = NetTick();
        return 0;
    }
    if (ref->strServer[0] == 0 || ref->iPort == 0)
        return -1;
    if (!ref->bConnected || ref->pLobby == nullptr)
        return TELEMETRY_ERR_NOTCONNECTED;

    char* packet = ref->pPacket;
    packet[0] = 0;
    if (ref->strSubDomain[0] != 0)
        TagFieldSetString(packet, kSendBufferSize, "SUB", ref->strSubDomain);
    char time[12];
    gs_snzprintf(time, sizeof(time), "%08X", ref->uAuthTime);
    TagFieldSetRaw(packet, kSendBufferSize, "T", time);
    if (ref->bScramble) {
        char scrambled[sizeof(ref->strQueue) + 12];
        const int32_t length =
            TelemetryScramble(scrambled, sizeof(scrambled), ref->strQueue,
                              static_cast<int32_t>(std::strlen(ref->strQueue)), ref->strScrambleKey);
        TagFieldSetBinary7(packet, kSendBufferSize, "STR", scrambled, length);
    } else {
        TagFieldSetString(packet, kSendBufferSize, "STR", ref->strQueue);
    }
    int32_t length = static_cast<int32_t>(std::strlen(packet));
    std::memcpy(packet + length, "TLM3=", 5);
    length += 5;

    const int32_t batchEnd = BatchEnd(ref);
    if (ref->bScramble) {
        const int32_t written = TelemetryScramble(packet + length, kPacketSize - length - 1, ref->pEvents,
                                                  batchEnd, ref->strScrambleKey);
        if (written < 0)
            return TELEMETRY_ERR_SENDFAILED;
        length += written;
    } else {
        std::memcpy(packet + length, ref->pEvents, static_cast<size_t>(batchEnd));
        length += batchEnd;
        packet[length] = 0;
    }
    if (SendPacket(ref, length) < 0)
        return TELEMETRY_ERR_SENDFAILED; // the lines stay pending: the event text is untouched

    // Lines held back by a split move to the start and go out at the next due update.
    const int32_t rest = ref->iEventLen - (batchEnd + 1);
    std::memmove(ref->pEvents, ref->pEvents + batchEnd + 1, static_cast<size_t>(rest));
    ref->iEventLen = rest;
    ref->pEvents[rest] = 0;
    ref->iLineCount = 0;
    for (int32_t i = 0; i < rest; ++i)
        ref->iLineCount += ref->pEvents[i] == ',' ? 1 : 0;
    ref->uLastSendTick = NetTick();
    return 0;
}

} // namespace

void TelemetryApiSetSettings(const TelemetryApiSettingsT& settings)
{
    g_telemetrySettings = settings;
    g_telemetrySettings.scrambleKey[sizeof(g_telemetrySettings.scrambleKey) - 1] = 0;
}

TelemetryApiSettingsT TelemetryApiGetSettings()
{
    return g_telemetrySettings;
}

TelemetryApiRefT* TelemetryApiCreateEx(int32_t eventCount, int32_t unused, int32_t bufferSize)
{
    int32_t group = 0;
    void* user = nullptr;
    GreltMemGroupQuery(&group, &user);
    auto* ref =
        static_cast<TelemetryApiRefT*>(GreltMemAlloc(sizeof(TelemetryApiRefT), kTelemetryMemId, group, user));
    if (ref == nullptr)
        return nullptr;
    std::memset(static_cast<void*>(ref), 0, sizeof(*ref));
    ref->iMemGroup = group;
    ref->pMemGroupUser = user;
    if (bufferSize >= 6) {
        ref->pEvents = static_cast<char*>(GreltMemAlloc(bufferSize, kTelemetryMemId, group, user));
        ref->pPacket = static_cast<char*>(GreltMemAlloc(kPacketSize, kTelemetryMemId, group, user));
        if (ref->pEvents == nullptr || ref->pPacket == nullptr) {
            TelemetryApiDestroy(ref);
            return nullptr;
        }
        ref->pEvents[0] = 0;
        ref->iEventSize = bufferSize;
    }
    ref->iQueueSize = eventCount == 0 ? 64 : eventCount;
    ref->iUnused = unused;
    ref->bHalted = 1;
    ref->iInterval = 15000;
    ref->iThreshold = ref->iQueueSize * 60 / 100 > 0 ? ref->iQueueSize * 60 / 100 : 1;
    ref->iRetry = 1;
    ref->uStartSec = ref->uLastSec = NetTick() / 1000;
    std::memcpy(ref->strScrambleKey, g_telemetrySettings.scrambleKey, sizeof(ref->strScrambleKey));
    if (ref->strScrambleKey[0] == 0)
        std::memcpy(ref->strScrambleKey, K_TELEMETRYAPI_SETTINGS_DEFAULT.scrambleKey,
                    sizeof(ref->strScrambleKey));
    return ref;
}

TelemetryApiRefT* TelemetryApiCreate(int32_t eventCount, int32_t unused)
{
    return TelemetryApiCreateEx(eventCount, unused, 0);
}

int32_t TelemetryApiAuthent(TelemetryApiRefT* ref, const char* text)
{
    if (ref == nullptr || text == nullptr)
        return TELEMETRY_ERR_BADARG;
    const char* comma1 = std::strchr(text, ',');
    if (text[0] == 0 || comma1 == text)
        return -1;
    if (comma1 == nullptr)
        return GRELT_CODE('m', 'i', 's', 's');
    const char* comma2 = std::strchr(comma1 + 1, ',');
    if (comma2 == nullptr)
        return GRELT_CODE('m', 'i', 's', 's');
    const char* comma3 = std::strchr(comma2 + 1, ',');
    if (comma3 == nullptr)
        return GRELT_CODE('m', 'i', 's', 's');
    const int32_t keyLength = TagFieldGetString(comma3 + 1, nullptr, 0, nullptr);
    if (keyLength > 256)
        return GRELT_CODE('i', 'n', 'v', 'p');

    gs_strsubzcpy(ref->strServer, sizeof(ref->strServer), text, static_cast<int32_t>(comma1 - text));
    ref->iPort = TagFieldGetNumber(comma1 + 1, 0);
    // The locale's last two letters are its country ("enGB" -> "GB").
    const char* country = comma2 + 1;
    const int32_t localeLength = static_cast<int32_t>(comma3 - country);
    ref->strCountry[0] = 0;
    if (localeLength >= 4)
        gs_strsubzcpy(ref->strCountry, sizeof(ref->strCountry), country + 2, 2);
    UpdateCountryDisabled(ref);
    ref->uAuthTime = ReadClock(ref);
    TagFieldGetString(comma3 + 1, ref->strKey, sizeof(ref->strKey), nullptr);
    return 0;
}

int32_t TelemetryApiSetSessionID(TelemetryApiRefT* ref, const char* text)
{
    if (ref == nullptr || text == nullptr)
        return TELEMETRY_ERR_BADARG;
    gs_strnzcpy(ref->strSession, text, sizeof(ref->strSession));
    return 0;
}

int32_t TelemetryApiFilter(TelemetryApiRefT* ref, const char* text)
{
    if (ref == nullptr)
        return TELEMETRY_ERR_BADARG;
    return TelemetryFilterParse(&ref->Filter, text);
}

int32_t TelemetryApiControl(TelemetryApiRefT* ref, int32_t selector, int32_t value, const void* data)
{
    if (ref == nullptr)
        return TELEMETRY_ERR_BADARG;
    const char* text = static_cast<const char*>(data);
    switch (static_cast<TelemetryApiControlE>(selector)) {
    case TELEMETRY_CONTROL_ANONYMOUS:
        ref->bAnon = value != 0;
        return 0;
    case TELEMETRY_CONTROL_SENDWITHOUTKEY:
        ref->bSendWithoutKey = value != 0;
        return 0;
    case TELEMETRY_CONTROL_DISABLEDCOUNTRIES:
        if (text != nullptr) {
            gs_strnzcpy(ref->strDisabled, text, sizeof(ref->strDisabled));
            UpdateCountryDisabled(ref);
        }
        return 0;
    case TELEMETRY_CONTROL_SCRAMBLE:
        ref->bScramble = value > 0;
        return 0;
    case TELEMETRY_CONTROL_FLUSH:
        return SendingStopped(ref) ? -1 : TrySend(ref);
    case TELEMETRY_CONTROL_HALT:
        ref->bHalted = value != 0;
        return 0;
    case TELEMETRY_CONTROL_MODE:
        if (value == 0 || IsAlnum(static_cast<char>(value)) || value == '+' || value == '-' || value == '=' ||
            value == '~') {
            if (value != 0 && (value < 0 || value > 127))
                return -1;
            ref->cMode = static_cast<char>(value);
            return 0;
        }
        return -1;
    case TELEMETRY_CONTROL_RETRY:
        if (value >= 0)
            ref->iRetry = value;
        return 0;
    case TELEMETRY_CONTROL_SERVERTIME:
        ref->bServerTime = value > 0;
        return 0;
    case TELEMETRY_CONTROL_SERVERTIMEOPTION:
        ref->iServerTimeOption = text == nullptr                                            ? 0
                                 : gs_stricmp(text, "true") == 0 && std::strlen(text) == 4  ? 1
                                 : gs_stricmp(text, "false") == 0 && std::strlen(text) == 5 ? -1
                                                                                            : 0;
        return 0;
    case TELEMETRY_CONTROL_SUBDOMAIN: {
        int32_t length = 0;
        while (text != nullptr && length < 4 && IsAlnum(text[length])) {
            ref->strSubDomain[length] = text[length];
            ++length;
        }
        ref->strSubDomain[length] = 0;
        return 0;
    }
    case TELEMETRY_CONTROL_THRESHOLD:
        if (value <= 100) {
            const int32_t threshold = ref->iQueueSize * value / 100;
            ref->iThreshold = threshold > 0 ? threshold : 1;
        }
        return 0;
    case TELEMETRY_CONTROL_INTERVAL:
        if (value >= 0)
            ref->iInterval = value;
        return 0;
    case TELEMETRY_CONTROL_UNBLOCK:
        ref->bBlocked = value < 1;
        return 0;
    default:
        return 0;
    }
}

int32_t TelemetryApiConnect(TelemetryApiRefT* ref)
{
    if (ref == nullptr)
        return TELEMETRY_ERR_BADARG;
    if (ref->pLobby == nullptr) {
        GreltMemGroupEnter(ref->iMemGroup, ref->pMemGroupUser);
        ref->pLobby = ProtoSkarnCreate(kLobbyBufferSize);
        GreltMemGroupLeave();
        if (ref->pLobby == nullptr)
            return 0;
    }
    ref->bConnected = 1;
    return 1;
}

int32_t TelemetryApiUpdate(TelemetryApiRefT* ref)
{
    if (ref == nullptr)
        return TELEMETRY_ERR_BADARG;
    if (!ref->bConnected || ref->pLobby == nullptr)
        return TELEMETRY_ERR_NOTCONNECTED;
    // The server's packets ('&beg' with its IDENT, echoes, connection changes) carry nothing the
    // module uses.
    while (ProtoSkarnRecv(ref->pLobby, nullptr, nullptr, nullptr, 0) >= 0) { }
    ProtoSkarnUpdate(ref->pLobby);
    if (SendingStopped(ref))
        return 0;
    if (NetTickDiff(NetTick(), ref->uLastSendTick) > ref->iInterval || ref->iLineCount > 0)
        return TrySend(ref);
    return 0;
}

void TelemetryApiDisconnect(TelemetryApiRefT* ref)
{
    if (ref == nullptr)
        return;
    ref->uLastSendTick = 0;
    TelemetryApiUpdate(ref);
    ref->bConnected = 0;
    if (ref->pLobby != nullptr) {
        ProtoSkarnUnconnect(ref->pLobby);
        ProtoSkarnDestroy(ref->pLobby);
        ref->pLobby = nullptr;
    }
}

void TelemetryApiDestroy(TelemetryApiRefT* ref)
{
    if (ref == nullptr)
        return;
    if (ref->pLobby != nullptr)
        TelemetryApiDisconnect(ref);
    if (ref->pPacket != nullptr)
        GreltMemFree(ref->pPacket, kTelemetryMemId, ref->iMemGroup, ref->pMemGroupUser);
    if (ref->pEvents != nullptr)
        GreltMemFree(ref->pEvents, kTelemetryMemId, ref->iMemGroup, ref->pMemGroupUser);
    // The key is wiped before the block goes back to the host's heap.
    volatile char* key = ref->strKey;
    for (size_t i = 0; i < sizeof(ref->strKey); ++i)
        key[i] = 0;
    GreltMemFree(ref, kTelemetryMemId, ref->iMemGroup, ref->pMemGroupUser);
}

int32_t TelemetryApiInitEvent3(TelemetryApiEvent3T* event, uint32_t module, uint32_t group, uint32_t string)
{
    if (event == nullptr)
        return TELEMETRY_ERR_BADARG;
    std::memset(event, 0, sizeof(*event));
    event->uModuleID = module;
    event->uGroupID = group;
    event->uStringID = string;
    return 0;
}

int32_t TelemetryApiEncAttributeString(TelemetryApiEvent3T* event, const char* token, const char* text)
{
    if (event == nullptr || text == nullptr)
        return TELEMETRY_ERR_BADARG;
    if (!ValidToken(token))
        return TELEMETRY_ERR_BADTOKEN;
    char clean[sizeof(event->strAttributes)];
    const size_t length = std::strlen(text);
    if (length >= sizeof(clean)) {
        TagFieldDelete(event->strAttributes, token);
        return TELEMETRY_ERR_NOROOM;
    }
    for (size_t i = 0; i <= length; ++i) {
        const char c = text[i];
        clean[i] = (c == 0 || IsAlnum(c) || std::strchr("$+-._~", c) != nullptr) ? c : '_';
    }
    if (TagFieldSetRaw(event->strAttributes, sizeof(event->strAttributes), token, clean) < 0) {
        TagFieldDelete(event->strAttributes, token);
        return TELEMETRY_ERR_NOROOM;
    }
    return 0;
}

int32_t TelemetryApiEncAttributeChar(TelemetryApiEvent3T* event, const char* token, char character)
{
    if (event == nullptr)
        return TELEMETRY_ERR_BADARG;
    if (!ValidToken(token) || character == 0 ||
        (!IsAlnum(character) && std::strchr(".$+-_~", character) == nullptr))
        return TELEMETRY_ERR_BADTOKEN;
    const char value[2] = {character, 0};
    return TagFieldSetRaw(event->strAttributes, sizeof(event->strAttributes), token, value) < 0
               ? TELEMETRY_ERR_NOROOM
               : 0;
}

int32_t TelemetryApiEncAttributeInt(TelemetryApiEvent3T* event, const char* token, int32_t value)
{
    if (event == nullptr)
        return TELEMETRY_ERR_BADARG;
    if (!ValidToken(token))
        return TELEMETRY_ERR_BADTOKEN;
    return TagFieldSetNumber(event->strAttributes, sizeof(event->strAttributes), token, value) < 0
               ? TELEMETRY_ERR_NOROOM
               : 0;
}

int32_t TelemetryApiEncAttributeFloat(TelemetryApiEvent3T* event, const char* token, float value)
{
    if (event == nullptr)
        return TELEMETRY_ERR_BADARG;
    if (!ValidToken(token))
        return TELEMETRY_ERR_BADTOKEN;
    return TagFieldSetFloat(event->strAttributes, sizeof(event->strAttributes), token, value) < 0
               ? TELEMETRY_ERR_NOROOM
               : 0;
}

int32_t TelemetryApiSubmitEvent3(TelemetryApiRefT* ref, const TelemetryApiEvent3T* event)
{
    if (ref == nullptr || event == nullptr)
        return TELEMETRY_ERR_BADARG;
    if (ref->pEvents == nullptr)
        return TELEMETRY_ERR_NOBUFFER;
    char codes[3][5];
    if (!CodeToText(event->uModuleID, codes[0]) || !CodeToText(event->uGroupID, codes[1]) ||
        !CodeToText(event->uStringID, codes[2]))
        return TELEMETRY_ERR_BADTOKEN;
    // A copy: the caller's record is not changed, and one not terminated within its 256 bytes is
    // cut there.
    char attributes[sizeof(event->strAttributes) + 2];
    gs_strnzcpy(attributes, event->strAttributes, sizeof(event->strAttributes));
    if (!TelemetryFilterKeeps(ref->Filter, codes, attributes))
        return TELEMETRY_ERR_FILTERED;
    if (attributes[0] == 0) {
        std::strcpy(attributes, "-");
    } else {
        TagFieldFormat(attributes, '&');
    }
    // Every line ends with ','; the last value keeps all its characters.
    std::strcat(attributes, ",");
    const int32_t attributeLength = static_cast<int32_t>(std::strlen(attributes));
    if (ref->iEventLen + attributeLength + kLineOverhead > ref->iEventSize - kFreeBytes)
        return TELEMETRY_ERR_NOROOM;

    const uint32_t seconds = ReadClock(ref);
    const bool serverTime = ref->iServerTimeOption == 1 || (ref->iServerTimeOption == 0 && ref->bServerTime);
    const int32_t written = gs_snzprintf(
        ref->pEvents + ref->iEventLen, ref->iEventSize - kFreeBytes - ref->iEventLen,
        "%08X/%c;%08X/%s/%s/%s/%s", serverTime ? 0xFFFFFFFFu : seconds, ref->cMode != 0 ? ref->cMode : '-',
        ref->uSequence, codes[0], codes[1], codes[2], attributes);
    if (written <= 0)
        return TELEMETRY_ERR_NOROOM;
    ++ref->uSequence;
    ref->iEventLen += written;
    ++ref->iLineCount;
    return written;
}
