/*
 * Describes and implements a plug-in without parameters, events or signals whose processing step
 * leaves the mixer untouched. The descriptor ties the size, creation and module entries together,
 * and the registration record hands it to the registry along with its display text.
 */
#include "core/UserMusicArbiter.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kUserMusicArbiterChannelMaps[] = {{-2, -4}, {-1, -1}};
const PlugInModule kUserMusicArbiterModule = {nullptr, nullptr, &UserMusicArbiter::Process, nullptr};
const PlugInDescToolSide kUserMusicArbiterToolSide = {
    "User Music Arbiter", "Lets the user's own music silence the title's music track."};

} // namespace

// The null tables go with counts of 0, so the registry's loops over parameters, events and signals
// never reach them.
PlugInDescRunTime UserMusicArbiter::sPlugInDescRunTime = {"UserMusicArbiter",
                                                          &UserMusicArbiter::GetSize,
                                                          &UserMusicArbiter::CreateInstance,
                                                          &kUserMusicArbiterModule,
                                                          kUserMusicArbiterChannelMaps,
                                                          nullptr,
                                                          nullptr,
                                                          nullptr,
                                                          nullptr,
                                                          nullptr,
                                                          FourCC("Uma0"),
                                                          PLUGINTYPE_STANDARD,
                                                          0,
                                                          0,
                                                          0,
                                                          0,
                                                          {0, 0},
                                                          0,
                                                          0};

// The last flag keeps it out of RegisterStandardRunTimePlugIns; only RegisterAllPlugIns adds it.
const PlugInRegistration UserMusicArbiter::sRegistration = {
    &sPlugInDescRunTime, &kUserMusicArbiterToolSide, nullptr, nullptr, nullptr, false, false};

// The configuration is ignored, since the instance has a fixed size.
uint32_t UserMusicArbiter::GetSize(const PlugInConfig1*)
{
    return sizeof(UserMusicArbiter);
}

bool UserMusicArbiter::CreateInstance(PlugIn* instance, const Param*)
{
    Initialize<UserMusicArbiter>(instance);
    return true;
}

// Returns 1 without using its arguments, so it works the same on the first call and on later ones.
int UserMusicArbiter::Process(PlugIn*, Mixer*, bool)
{
    return 1;
}

} // namespace Vy::Audio::Core
