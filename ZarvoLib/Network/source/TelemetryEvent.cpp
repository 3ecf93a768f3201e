/*
 * Collects named, typed parameters for one event and passes them to the telemetry delegates: the
 * event's codes first, then the parameters in name order, then the send call. The parameters live
 * in a storage lent from a static set, or in the event's own when none is free. Construct empties
 * the list, so it comes before the Add methods; Send leaves the list as it is.
 */
#include "ZarvoLibNetwork/TelemetryEvent.h"

#include "ZarvoLibInterfaces/TelemetryInterface.h"

namespace ZarvoLib {
namespace Network {

namespace {

struct EventCodes {
    int miEvent;
    const char16_t* mModule;
    const char16_t* mGroup;
    const char16_t* mString;
};

constexpr EventCodes KA_CODES[] = {
    {2, u"GAME", u"EVNT", u"STRT"},  {3, u"GAME", u"EVNT", u"RSTR"},  {4, u"GAME", u"EVNT", u"SPFT"},
    {5, u"GAME", u"EVNT", u"CRBK"},  {6, u"GAME", u"EVNT", u"FINI"},  {7, u"GAME", u"EVNT", u"QUIT"},
    {8, u"SETT", u"VYAC", u"ENTR"},  {9, u"SETT", u"TUTV", u"PLAY"},  {10, u"SETT", u"AUDO", u"MUVL"},
    {11, u"SETT", u"AUDO", u"EFVL"}, {12, u"SETT", u"AUDO", u"VOVL"}, {13, u"FRBY", u"RECC", u"ENTR"},
    {14, u"FRBY", u"RECC", u"LNCH"}, {15, u"FRBY", u"RECC", u"FRRC"}, {16, u"FRBY", u"RECC", u"FRST"},
    {17, u"FRBY", u"RECC", u"OPTO"}, {18, u"FRBY", u"RECC", u"EXIT"}, {19, u"FRBY", u"CHAL", u"ENTR"},
    {20, u"FRBY", u"CHAL", u"SENT"}, {21, u"FRBY", u"CHAL", u"FRFT"}, {22, u"FRBY", u"CHAL", u"INCL"},
    {23, u"FRBY", u"CHAL", u"EXIT"}, {24, u"PROG", u"ACHI", u""},     {25, u"TLM3", u"GPRG", u"MILE"},
};

} // namespace

std::array<TelemetryEvent::Storage, TelemetryEvent::KI_KEPT_STORAGES> TelemetryEvent::saKeptStorages;
// A stack of indices: the first miFreeStorages entries name the storages not on loan.
std::array<int, TelemetryEvent::KI_KEPT_STORAGES> TelemetryEvent::saiFreeStorages;
// Zero until ReserveKeptStorage has run, so an event made before that uses its own storage.
int TelemetryEvent::miFreeStorages = 0;
bool TelemetryEvent::mbStoragesReserved = false;
// After the storages above, which this translation unit makes first.
const bool TelemetryEvent::mbStoragesMadeAtStart = TelemetryEvent::ReserveKeptStorage();

// A second call returns at once, since refilling the stack would lend storages that events still
// hold. It returns a value so that a static's initialiser can call it.
bool TelemetryEvent::ReserveKeptStorage()
{
    if (mbStoragesReserved)
        return true;
    for (int i = 0; i < KI_KEPT_STORAGES; ++i) {
        Storage& storage = saKeptStorages[static_cast<std::size_t>(i)];
        // Resized, not just reserved: the slots and their text buffers must exist for Append to
        // reuse them. muCount tells how many are in use.
        storage.maParameters.resize(KU_KEPT_PARAMETERS);
        for (Parameter& parameter : storage.maParameters) {
            parameter.mName.reserve(KU_KEPT_TEXT_UNITS);
            parameter.mString.reserve(KU_KEPT_TEXT_UNITS);
        }
        storage.maOrder.reserve(KU_KEPT_PARAMETERS);
        storage.muCount = 0;
        // Lent from the first storage on.
        saiFreeStorages[static_cast<std::size_t>(i)] = KI_KEPT_STORAGES - 1 - i;
    }
    miFreeStorages = KI_KEPT_STORAGES;
    mbStoragesReserved = true;
    return true;
}

TelemetryEvent::TelemetryEvent()
{
    if (miFreeStorages > 0) {
        miLoan = saiFreeStorages[static_cast<std::size_t>(--miFreeStorages)];
        mpStorage = &saKeptStorages[static_cast<std::size_t>(miLoan)];
    } else {
        mpStorage = &mOwnStorage;
    }
    mpStorage->muCount = 0;
}

TelemetryEvent::~TelemetryEvent()
{
    // An index of zero or more marks a loan. It goes back on top of the stack, so the next event
    // gets the storage returned last.
    if (miLoan >= 0) {
        mpStorage->muCount = 0;
        saiFreeStorages[static_cast<std::size_t>(miFreeStorages++)] = miLoan;
    }
}

// Packs the low bytes of the first four units, the first one highest: "GAME" gives 0x47414D45. A
// shorter code ends in zero bytes ("AB" gives 0x41420000), and units past the fourth are ignored.
std::uint32_t TelemetryEvent::Token(std::u16string_view code)
{
    std::uint32_t token = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t unit = i < code.size() ? static_cast<std::uint32_t>(code[i]) & 0xFFu : 0u;
        token = (token << 8) | unit;
    }
    return token;
}

// An event without a row leaves all three codes empty, which Token turns into 0.
void TelemetryEvent::Codes(EEvent event, vystl::wstring& module, vystl::wstring& group,
                           vystl::wstring& string)
{
    module.clear();
    group.clear();
    string.clear();
    for (const EventCodes& row : KA_CODES)
        if (row.miEvent == event) {
            module = row.mModule;
            group = row.mGroup;
            string = row.mString;
            return;
        }
}

void TelemetryEvent::Construct(EEvent event)
{
    Destruct();
    meEvent = event;
    mSubGroupOverride.clear();
}

void TelemetryEvent::Destruct()
{
    // The slots keep their texts' memory for the next use; resetting the count is enough to empty
    // the list.
    mpStorage->muCount = 0;
}

TelemetryEvent::Parameter& TelemetryEvent::Append(std::u16string_view name, int kind)
{
    Storage& storage = *mpStorage;
    // Grows only when every slot is in use. This can move the slots, so a reference from an
    // earlier call must not be kept.
    if (storage.muCount == storage.maParameters.size())
        storage.maParameters.emplace_back();
    Parameter& parameter = storage.maParameters[storage.muCount++];
    parameter.mName.assign(name.data(), name.size());
    // The kind selects the case in Send, so the caller must fill the member that case reads. The
    // other members of a reused slot still hold old values.
    parameter.miKind = kind;
    return parameter;
}

// A name may be added more than once; the copies come in the order added. Whole names are compared
// here, not their four-unit tokens.
vystl::vector<TelemetryEvent::Parameter> TelemetryEvent::GetParameterList(std::u16string_view name) const
{
    vystl::vector<Parameter> list;
    for (std::size_t i = 0; i < mpStorage->muCount; ++i)
        if (std::u16string_view(mpStorage->maParameters[i].mName) == name)
            list.push_back(mpStorage->maParameters[i]);
    return list;
}

void TelemetryEvent::AddIntParameter(std::u16string_view name, int value)
{
    Append(name, 2).miInt = value;
}

void TelemetryEvent::AddFloatParameter(std::u16string_view name, float value)
{
    Append(name, 4).mfFloat = value;
}

void TelemetryEvent::AddUInt64Parameter(std::u16string_view name, std::uint64_t value)
{
    Append(name, 3).muUInt64 = value;
}

void TelemetryEvent::AddStringParameter(std::u16string_view name, std::u16string_view value)
{
    Append(name, 0).mString.assign(value.data(), value.size());
}

void TelemetryEvent::Send() const
{
    using TI = TelemetryInterface;
    if (!TI::mInitialiseEvent)
        return;
    vystl::wstring module, group, string;
    Codes(meEvent, module, group, string);
    // The override replaces the third code alone; module and group still come from the table.
    if (!mSubGroupOverride.empty())
        string = mSubGroupOverride;
    TI::mInitialiseEvent(Token(module), Token(group), Token(string));
    // Grouped by name in ascending name order, each name's in the order added: a stable
    // insertion sort of the slots' indices (a few dozen at most).
    Storage& storage = *mpStorage;
    const vystl::vector<Parameter>& parameters = storage.maParameters;
    vystl::vector<std::uint32_t>& order = storage.maOrder;
    order.clear();
    for (std::size_t i = 0; i < storage.muCount; ++i) {
        const std::u16string_view name = parameters[i].mName;
        std::size_t at = order.size();
        // Strictly less, so equal names keep their order: B, A, B gives the indices 1, 0, 2.
        while (at > 0 && name < std::u16string_view(parameters[order[at - 1]].mName))
            --at;
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint32_t>(i));
    }
    for (const std::uint32_t index : order) {
        const Parameter& parameter = parameters[index];
        // The sort uses the whole name but the key just its first four units, so longer names that
        // begin alike share a key.
        const unsigned key = Token(parameter.mName);
        switch (parameter.miKind) {
        case 0:
            if (TI::mAddStringParameter)
                TI::mAddStringParameter(key, parameter.mString);
            break;
        case 1:
            if (TI::mAddCharParameter)
                TI::mAddCharParameter(key, parameter.mcChar);
            break;
        case 2:
            if (TI::mAddIntParameter)
                TI::mAddIntParameter(key, parameter.miInt);
            break;
        case 3:
            if (TI::mAddUIntParameter)
                TI::mAddUIntParameter(key, parameter.muUInt64);
            break;
        case 4:
            if (TI::mAddFloatParameter)
                TI::mAddFloatParameter(key, parameter.mfFloat);
            break;
        default:
            break;
        }
    }
    if (TI::mSendEvent)
        TI::mSendEvent();
}

} // namespace Network
} // namespace ZarvoLib
