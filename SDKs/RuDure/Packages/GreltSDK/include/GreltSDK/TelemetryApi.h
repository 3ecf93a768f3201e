#pragma once
// The telemetry module: the game's events become text lines ("%08X/%c;%08X/MODL/GRUP/STRG/attrs,"),
// pass the filter rules the telemetry server sent, wait in one text buffer, and go out as one
// lobby-protocol packet ('&lgr', ProtoSkarn) per batch of at most 4,096 bytes of whole lines.
// One reference serves the whole game. It owns no thread: everything happens in these calls, on
// the thread that runs the frame and the online client's idle work. No allocation per event or
// per batch: the buffers are allocated once at creation.
//
// The telemetry key travels as "AUTH" (or "ANON") over the plain lobby connection because the
// server expects it there; 'cryp' scrambles a batch with a fixed key, which hides it from a casual
// look but protects nothing. The module never logs the key or a batch.

#include <cstdint>

#include "GreltSDK/Socket.h"

struct TelemetryApiRefT; // opaque

// One event, filled by the caller. Codes are four characters, the first in the most significant
// byte, each a digit or an ASCII letter. The attributes are a tag-field record (TagField.h).
struct TelemetryApiEvent3T {
    uint32_t uModuleID;
    uint32_t uGroupID;
    uint32_t uStringID;
    char strAttributes[256];
};

// The scramble key 'cryp' uses (at most 63 characters; an empty key is taken as the default).
// Read at creation.
struct TelemetryApiSettingsT {
    char scrambleKey[64];
};
void TelemetryApiSetSettings(const TelemetryApiSettingsT& settings);
TelemetryApiSettingsT TelemetryApiGetSettings();
extern const TelemetryApiSettingsT K_TELEMETRYAPI_SETTINGS_DEFAULT;

// Results of the operations below.
enum : int32_t {
    TELEMETRY_ERR_NOROOM = -3,
    TELEMETRY_ERR_NOBUFFER = -4,
    TELEMETRY_ERR_BADTOKEN = -5,
    TELEMETRY_ERR_BADARG = -6,
    TELEMETRY_ERR_FILTERED = -7,
    TELEMETRY_ERR_SENDFAILED = -8,
    TELEMETRY_ERR_NOTCONNECTED = -9
};

// eventCount: entries of the older event queue (0 means 64; nothing adds to it); unused is kept
// and has no effect; bufferSize: the event text buffer in bytes (below 6: none, and every submit
// returns -4). Created halted, sending every 15,000 ms, in the memory group current now.
TelemetryApiRefT* TelemetryApiCreateEx(int32_t eventCount, int32_t unused, int32_t bufferSize);
TelemetryApiRefT* TelemetryApiCreate(int32_t eventCount, int32_t unused);
// text: "address,port,locale,key" (locale four letters, its last two the country). 0; -6 null
// argument; -1 empty address; 'miss' a part is missing; 'invp' a key above 256 characters.
int32_t TelemetryApiAuthent(TelemetryApiRefT* ref, const char* text);
// Stored (at most 31 characters), never sent. 0 or -6.
int32_t TelemetryApiSetSessionID(TelemetryApiRefT* ref, const char* text);
// Replaces the filter rules: "[+-]MODL/GRUP[/STRG[/&COND]]" separated by ','. The last matching
// rule decides whether an event is kept. Null or empty removes every rule. Returns the rule count.
int32_t TelemetryApiFilter(TelemetryApiRefT* ref, const char* text);

// The selectors of TelemetryApiControl: four-character codes, each with what it sets. 0 for any other code.
enum TelemetryApiControlE : int32_t {
    // value: nonzero logs in to the lobby as ANON instead of AUTH.
    TELEMETRY_CONTROL_ANONYMOUS = GRELT_CODE('a', 'n', 'o', 'n'),
    // value: nonzero sends even without an authentication key.
    TELEMETRY_CONTROL_SENDWITHOUTKEY = GRELT_CODE('a', 'u', 't', 'h'),
    // text: the countries where sending is off; null keeps the list.
    TELEMETRY_CONTROL_DISABLEDCOUNTRIES = GRELT_CODE('c', 'd', 'b', 'l'),
    // value: positive scrambles the events sent.
    TELEMETRY_CONTROL_SCRAMBLE = GRELT_CODE('c', 'r', 'y', 'p'),
    // Sends the queued events now; -1 while sending is stopped.
    TELEMETRY_CONTROL_FLUSH = GRELT_CODE('f', 'l', 's', 'h'),
    // value: nonzero stops sending (the default), zero starts it.
    TELEMETRY_CONTROL_HALT = GRELT_CODE('h', 'a', 'l', 't'),
    // value: the mode character of the event lines (0, a letter, a digit or + - = ~); else -1.
    TELEMETRY_CONTROL_MODE = GRELT_CODE('l', 'o', 'g', 'c'),
    // value: the retry count, when not negative (kept; nothing reads it).
    TELEMETRY_CONTROL_RETRY = GRELT_CODE('r', 't', 'r', 'y'),
    // value: positive lets the server stamp the events' time.
    TELEMETRY_CONTROL_SERVERTIME = GRELT_CODE('s', 't', 'i', 'm'),
    // text: \"true\" or \"false\" overrides the server-time setting; anything else follows it.
    TELEMETRY_CONTROL_SERVERTIMEOPTION = GRELT_CODE('s', 't', 'i', 'o'),
    // text: the sub-domain sent with the events (its first letters and digits, up to 4).
    TELEMETRY_CONTROL_SUBDOMAIN = GRELT_CODE('s', 'u', 'b', 'd'),
    // value: the queue fill in percent (up to 100) at which events are sent.
    TELEMETRY_CONTROL_THRESHOLD = GRELT_CODE('t', 'h', 'r', 's'),
    // value: the longest time in ms between sends, when not negative.
    TELEMETRY_CONTROL_INTERVAL = GRELT_CODE('t', 'i', 'm', 'e'),
    // value: 1 or more lets sending go on, below 1 blocks it.
    TELEMETRY_CONTROL_UNBLOCK = GRELT_CODE('u', 'n', 'b', 'l'),
};

int32_t TelemetryApiControl(TelemetryApiRefT* ref, int32_t selector, int32_t value, const void* text);
// Creates the lobby connection (8,192-byte buffers); it connects at the first send. 1, 0 when it
// cannot be created, -6 null ref.
int32_t TelemetryApiConnect(TelemetryApiRefT* ref);
// Drains the lobby connection, then sends when due: 0, the send result (-1 no key or no server,
// -8 the packet was refused), -6 null ref, -9 not connected.
int32_t TelemetryApiUpdate(TelemetryApiRefT* ref);
void TelemetryApiDisconnect(TelemetryApiRefT* ref);
void TelemetryApiDestroy(TelemetryApiRefT* ref);

// Clears the event and sets its codes; 0 or -6.
int32_t TelemetryApiInitEvent3(TelemetryApiEvent3T* event, uint32_t module, uint32_t group, uint32_t string);
// Adds or replaces an attribute (token: four digits or letters). 0; -6 null argument; -5 bad
// token or character; -3 no room. Strings keep letters, digits and "$+-._~", other characters
// become '_'.
int32_t TelemetryApiEncAttributeString(TelemetryApiEvent3T* event, const char* token, const char* text);
int32_t TelemetryApiEncAttributeChar(TelemetryApiEvent3T* event, const char* token, char character);
int32_t TelemetryApiEncAttributeInt(TelemetryApiEvent3T* event, const char* token, int32_t value);
int32_t TelemetryApiEncAttributeFloat(TelemetryApiEvent3T* event, const char* token, float value);
// Appends the event's line; the characters written, or -6, -4, -5 (a code character that is not a
// digit or letter), -7 (dropped by the filter), -3 (no room). The event is left as it was.
int32_t TelemetryApiSubmitEvent3(TelemetryApiRefT* ref, const TelemetryApiEvent3T* event);
