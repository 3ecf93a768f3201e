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

std::uint32_t TelemetryEvent::Token(const vystl::wstring& code)
{
    std::uint32_t token = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t unit = i < code.size() ? static_cast<std::uint32_t>(code[i]) & 0xFFu : 0u;
        token = (token << 8) | unit;
    }
    return token;
}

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
    maParameters.clear();
}

vystl::vector<TelemetryEvent::Parameter>& TelemetryEvent::GetParameterList(const vystl::wstring& name)
{
    return maParameters[name];
}

void TelemetryEvent::AddIntParameter(const vystl::wstring& name, int value)
{
    Parameter parameter;
    parameter.miKind = 2;
    parameter.miInt = value;
    GetParameterList(name).push_back(parameter);
}

void TelemetryEvent::AddFloatParameter(const vystl::wstring& name, float value)
{
    Parameter parameter;
    parameter.miKind = 4;
    parameter.mfFloat = value;
    GetParameterList(name).push_back(parameter);
}

void TelemetryEvent::AddUInt64Parameter(const vystl::wstring& name, std::uint64_t value)
{
    Parameter parameter;
    parameter.miKind = 3;
    parameter.muUInt64 = value;
    GetParameterList(name).push_back(parameter);
}

void TelemetryEvent::AddStringParameter(const vystl::wstring& name, const vystl::wstring& value)
{
    Parameter parameter;
    parameter.miKind = 0;
    parameter.mString = value;
    GetParameterList(name).push_back(parameter);
}

void TelemetryEvent::Send() const
{
    using TI = TelemetryInterface;
    if (!TI::mInitialiseEvent)
        return;
    vystl::wstring module, group, string;
    Codes(meEvent, module, group, string);
    if (!mSubGroupOverride.empty())
        string = mSubGroupOverride;
    TI::mInitialiseEvent(Token(module), Token(group), Token(string));
    for (const auto& [name, list] : maParameters) {
        const unsigned key = Token(name);
        for (const Parameter& parameter : list) {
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
    }
    if (TI::mSendEvent)
        TI::mSendEvent();
}

} // namespace Network
} // namespace ZarvoLib
