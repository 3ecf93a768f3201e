/*
 * Macros that give an effect plug-in class its static interface and, for types built on a
 * templated base, the bodies of GetSize and CreateInstance. Process, sPlugInDescRunTime and
 * sRegistration are only declared here, so each type that uses the member list needs its own
 * definitions of them in a source file. The forwarding macro expects Size<T> and Create<T> to be
 * reachable by name from the class, and its CreateInstance ignores the constructor parameters.
 */
#pragma once
// The static members every effect plug-in type publishes (its descriptor, registration and
// module functions), declared once for the families of types that differ only in them.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

// The list carries no access specifier, so it takes the access in force where it is expanded; the
// classes here expand it under public. It already ends in a semicolon and is used without one. The
// descriptor is a mutable object handed out by address, so a change made through
// GetPlugInDescRunTime is seen by all users of that type, while the registration is const.
#define VY_AUDIO_EFFECT_TYPE_MEMBERS                                                                         \
    static PlugInDescRunTime* GetPlugInDescRunTime()                                                         \
    {                                                                                                        \
        return &sPlugInDescRunTime;                                                                          \
    }                                                                                                        \
    static uint32_t GetSize(const PlugInConfig1* config);                                                    \
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);                            \
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);                                        \
    static PlugInDescRunTime sPlugInDescRunTime;                                                             \
    static const PlugInRegistration sRegistration;

// A type that adds only its own descriptor to a shared base.
#define VY_AUDIO_EFFECT_TYPE(Name, Base)                                                                     \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        VY_AUDIO_EFFECT_TYPE_MEMBERS                                                                         \
    };

// GetSize and CreateInstance through the base's Size<T> and Create<T>.
#define VY_AUDIO_EFFECT_SIZE_AND_CREATE(Name)                                                                \
    uint32_t Name::GetSize(const PlugInConfig1* config)                                                      \
    {                                                                                                        \
        return Size<Name>(config);                                                                           \
    }                                                                                                        \
    bool Name::CreateInstance(PlugIn* instance, const Param*)                                                \
    {                                                                                                        \
        return Create<Name>(instance);                                                                       \
    }
