/*
 * Turns an event and its parameters into two parallel records: the SDK event held by the current
 * instance, and a readable line of text such as "GAME EVNT FINI KEY1=5". InitialiseEvent starts
 * both, the Add functions extend both, and SendEvent sends the first and files the second in a
 * ring of recent texts. The building state is static, so one event is built at a time and a new
 * start drops the unfinished text. Parameters and sends outside a started event have no effect.
 */
#include "CSNetwork/TelemetryInterface.h"

#include <cinttypes>
#include <cstdio>

#include "SignedOut.h"

namespace CSNetwork {

TelemetryInterface* TelemetryInterface::spInstance = nullptr;
// The number of slots is fixed here; Push reuses them and does not add more.
KeptEventTexts TelemetryInterface::saKeptEvents(TelemetryInterface::KU_KEPT_EVENTS);
std::string TelemetryInterface::sPendingEvent;
std::string TelemetryInterface::sUtf8;
bool TelemetryInterface::sbEventStarted = false;

namespace {

// "GAME" from its token (the first character in the most significant byte), appended; zero
// bytes dropped.
void AppendTelemetryCode(std::string& text, unsigned token)
{
    // Goes from the top byte down, so 0x41420000 appends "AB" and its two zero bytes append
    // nothing.
    for (int shift = 24; shift >= 0; shift -= 8)
        if (const char c = static_cast<char>((token >> shift) & 0xFFu))
            text += c;
}

} // namespace

void KeptEventTexts::Reserve(std::size_t bytes)
{
    // Gives each slot its capacity up front, so that a later assign of a text within that size
    // needs no allocation.
    for (std::string& text : maTexts)
        text.reserve(bytes);
}

// Adds a text as the newest. While slots are free it goes behind the last one; once full it
// replaces the oldest, and the next slot becomes the oldest. With three slots holding A, B, C,
// pushing D overwrites A and leaves B as the oldest.
void KeptEventTexts::Push(std::string_view text)
{
    // With no slots the modulo below would divide by zero.
    if (maTexts.empty())
        return;
    if (muCount < maTexts.size()) {
        maTexts[(muOldest + muCount) % maTexts.size()].assign(text);
        ++muCount;
        return;
    }
    maTexts[muOldest].assign(text);
    muOldest = (muOldest + 1) % maTexts.size();
}

void TelemetryInterface::Construct(NetworkManager* manager)
{
    mpManager = manager;
    mbEventPending = false;
    // The static functions reach the SDK event through this pointer, so the object constructed
    // last receives the events.
    spInstance = this;
    mEvent.Reserve(KU_KEPT_EVENT_ATTRIBUTES, KU_KEPT_ATTRIBUTE_BYTES);
    saKeptEvents.Reserve(KU_KEPT_EVENT_BYTES);
    sPendingEvent.reserve(KU_KEPT_EVENT_BYTES);
    sUtf8.reserve(KU_KEPT_ATTRIBUTE_BYTES);
}

void TelemetryInterface::InitialiseEvent(unsigned module, unsigned group, unsigned string)
{
    if (spInstance != nullptr) {
        spInstance->mEvent.Construct(module, group, string, spInstance->mpManager);
        spInstance->mbEventPending = true;
    }
    // The text is built even without an instance, which is why it has its own started flag beside
    // mbEventPending.
    sPendingEvent.clear();
    AppendTelemetryCode(sPendingEvent, module);
    sPendingEvent += ' ';
    AppendTelemetryCode(sPendingEvent, group);
    sPendingEvent += ' ';
    AppendTelemetryCode(sPendingEvent, string);
    sbEventStarted = true;
}

// Writes " KEY=" and returns true, or returns false and leaves the text alone when no event is
// started. Callers append the value only on true.
bool TelemetryInterface::BeginParameter(unsigned key)
{
    if (!sbEventStarted)
        return false;
    sPendingEvent += ' ';
    AppendTelemetryCode(sPendingEvent, key);
    sPendingEvent += '=';
    return true;
}

void TelemetryInterface::AddParameter(unsigned key, std::string_view value)
{
    if (BeginParameter(key))
        sPendingEvent.append(value);
}

void TelemetryInterface::AddStringParameter(unsigned key, const vystl::wstring& value)
{
    if (spInstance != nullptr && spInstance->mbEventPending) {
        // sUtf8 is shared scratch space: its content lasts until the next string parameter is
        // converted.
        WideToUtf8(value.c_str(), value.size(), sUtf8);
        spInstance->mEvent.AddStringParameter(key, sUtf8.c_str());
    }
    // Printable ASCII as it is, every other unit as '?'.
    if (BeginParameter(key))
        for (const char16_t c : value)
            sPendingEvent += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
}

void TelemetryInterface::AddCharParameter(unsigned key, char value)
{
    if (spInstance != nullptr && spInstance->mbEventPending)
        spInstance->mEvent.AddCharParameter(key, value);
    AddParameter(key, std::string_view(&value, 1));
}

void TelemetryInterface::AddIntParameter(unsigned key, int value)
{
    if (spInstance != nullptr && spInstance->mbEventPending)
        spInstance->mEvent.AddIntParameter(key, value);
    // The longest int, -2147483648, takes 11 characters and the terminator, so the text is not
    // cut.
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%d", value);
    AddParameter(key, std::string_view(text, static_cast<std::size_t>(length)));
}

void TelemetryInterface::AddUInt64Parameter(unsigned key, uint64_t value)
{
    if (spInstance != nullptr && spInstance->mbEventPending)
        spInstance->mEvent.AddUInt64Parameter(key, value);
    // The largest value has 20 digits, which with the terminator fits in 24 bytes.
    char text[24];
    const int length = std::snprintf(text, sizeof(text), "%" PRIu64, value);
    AddParameter(key, std::string_view(text, static_cast<std::size_t>(length)));
}

void TelemetryInterface::AddFloatParameter(unsigned key, float value)
{
    if (spInstance != nullptr && spInstance->mbEventPending)
        spInstance->mEvent.AddFloatParameter(key, value);
    // As std::to_string writes a float ("%f"); the largest float takes 46 characters.
    char text[64];
    const int length = std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    AddParameter(key, std::string_view(text, static_cast<std::size_t>(length)));
}

void TelemetryInterface::SendEvent()
{
    if (!sbEventStarted)
        return;
    // Cleared first, so a second call without a new InitialiseEvent returns above and keeps no
    // duplicate text.
    sbEventStarted = false;
    if (spInstance != nullptr && spInstance->mbEventPending) {
        spInstance->mbEventPending = false;
        spInstance->mEvent.Send();
    }
    saKeptEvents.Push(sPendingEvent);
    sPendingEvent.clear();
}

void TelemetryInterface::SendBootTelemetry()
{
    // Moves the state from 0 to 1 and leaves other values as they are, so repeated calls change
    // nothing more.
    if (spInstance != nullptr && spInstance->mpBootTelemetryState != nullptr &&
        *spInstance->mpBootTelemetryState == 0)
        *spInstance->mpBootTelemetryState = 1;
}

} // namespace CSNetwork
