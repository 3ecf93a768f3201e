/*
 * Keeps the list of known plug-in descriptors, looked up by id. Registration takes the table from
 * GetAllPlugInRegistrations, may tie tool-side records to a descriptor, turns its parameter
 * defaults from doubles into typed values and then links it into the list. The parameter walks
 * rely on one layout of mpParameters: constructor parameters first, then attributes, then the
 * parameters of the events in event order.
 */
#include "VyAudioCore/core/PlugInRegistry.h"

#include "core/DescriptorChain.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

int PlugInDescRunTime::NumEventParams() const
{
    int count = 0;
    for (int event = 0; event < mNumEvents; ++event)
        count += mpEvents[event].mNumParams;
    return count;
}

int PlugInDescRunTime::FirstEventParam(unsigned event) const
{
    // With 1 constructor parameter, 18 attributes and two events of 2 and 3 parameters, event 1
    // starts at 19 + 2 = 21. An event number past the last event gives the total, 24, one past the
    // final record.
    int index = mNumConstructorParams + mNumAttributes;
    for (unsigned k = 0; k < event && k < mNumEvents; ++k)
        index += mpEvents[k].mNumParams;
    return index;
}

PlugInDescRunTime* PlugInRegistry::RegisterPlugInRunTime(PlugInDescRunTime* desc)
{
    // The first descriptor with a given id wins: a later one is neither converted nor linked, and
    // its caller gets the earlier one back.
    if (PlugInDescRunTime* registered = GetPlugInHandle(desc->mId))
        return registered;
    OptimizeDefaultValues(desc);
    return DescriptorChain::LinkAtHead(mpHead, mpTail, mCount, desc);
}

PlugInDescRunTime* PlugInRegistry::GetPlugInHandle(uint32_t id) const
{
    return DescriptorChain::Find(mpHead, id);
}

void PlugInRegistry::OptimizeDefaultValues(PlugInDescRunTime* desc)
{
    if (desc->mbDefaultsConverted)
        return;
    // The conversion overwrites its own source, so a second pass would read an already typed value
    // as a double. The flag makes a repeated call harmless to the defaults.
    desc->mbDefaultsConverted = 1;
    const int n = desc->mNumConstructorParams + desc->mNumAttributes + desc->NumEventParams();
    for (int i = 0; i < n; ++i) {
        ParameterDescRunTime& record = desc->mpParameters[i];
        const double value = record.mDefault.mDouble;
        const ParamType type = ParamFlagsType(record.mFlags);
        switch (type) {
        case PARAMTYPE_DOUBLE:
            break;
        case PARAMTYPE_ENUM:
        case PARAMTYPE_INT:
            record.mDefault = Param::Int(FloatToIntSaturated(value));
            break;
        case PARAMTYPE_FLOAT:
            record.mDefault = Param::Float(static_cast<float>(value));
            break;
        case PARAMTYPE_STRING:
            record.mDefault = Param::String(nullptr);
            break;
        case PARAMTYPE_POINTER:
            record.mDefault = Param::Pointer(nullptr);
            break;
        case PARAMTYPE_UNSIGNED:
            record.mDefault = Param::Unsigned(FloatToUnsignedSaturated(value));
            break;
        case PARAMTYPE_BOOL:
            record.mDefault = Param::Bool(value != 0.0);
            break;
        default:
            // An unknown code keeps the double's bits under a tag that reads as no value.
            record.mDefault.mTag = Param::K_TAG_BASE | (type & 0xF);
            break;
        }
    }
}

void PlugInRegistry::RegisterParameterDescToolSide(PlugInDescRunTime* desc,
                                                   const ParameterDescToolSide* params,
                                                   const EventDescToolSide* events,
                                                   const SignalDescToolSide* signals)
{
    const int n = desc->mNumConstructorParams + desc->mNumAttributes + desc->NumEventParams();
    // The table runs parallel to mpParameters, event parameters included, so it must hold n
    // records. A null table leaves the links as they are.
    if (params)
        for (int i = 0; i < n; ++i)
            desc->mpParameters[i].mpToolSide = params + i;
    if (events)
        for (int k = 0; k < desc->mNumEvents; ++k)
            desc->mpEvents[k].mpToolSide = events + k;
    if (signals)
        for (int k = 0; k < desc->mNumSignals; ++k)
            desc->mpSignals[k].mpToolSide = signals + k;
}

void PlugInRegistry::RegisterAllPlugIns()
{
    int count = 0;
    const PlugInRegistration* const* registrations = GetAllPlugInRegistrations(&count);
    for (int i = 0; i < count; ++i) {
        const PlugInRegistration& registration = *registrations[i];
        registration.mpDesc->mpToolSide = registration.mpToolSide;
        if (registration.mbLinkParameters)
            RegisterParameterDescToolSide(registration.mpDesc, registration.mpParams, registration.mpEvents,
                                          registration.mpSignals);
        RegisterPlugInRunTime(registration.mpDesc);
    }
}

void PlugInRegistry::RegisterStandardRunTimePlugIns()
{
    int count = 0;
    const PlugInRegistration* const* registrations = GetAllPlugInRegistrations(&count);
    // Unlike RegisterAllPlugIns, this path sets no tool-side links.
    for (int i = 0; i < count; ++i)
        if (registrations[i]->mbStandard)
            RegisterPlugInRunTime(registrations[i]->mpDesc);
}

} // namespace Vy::Audio::Core
