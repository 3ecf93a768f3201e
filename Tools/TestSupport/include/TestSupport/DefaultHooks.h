#pragma once
// The whole hook table bound to harmless stand-ins, as the host binds it in the program, so code
// under test calls its hooks as the game does: without testing them for null.
//
// Every stand-in does nothing and returns nothing much: false, 0, an empty text, a zero-length
// string for a text result. Where 0 would mean something (a valid handle, a showing keyboard) it
// returns "none" instead: -1 for texture, font, sound, instance, file and monitor handles and
// for the keyboard's state, a stopped state for a sound instance. The user name is the platform's
// "nobody named yet", and the real-time count is the platform timer (so the stepped clock drives
// it), as in the program.
//
// DefaultHooks binds the table for a scope and puts back the table it found; a fixture that needs
// hooks of its own binds them over it and leaves the putting back to it. The recording and sound
// fixtures bind their own hooks and the stand-ins only where nothing is bound, so over a host's
// table (a prepared game) they change only their own hooks.

#include <type_traits>

#include "HgxSystem/SystemTimer.h"
#include "XnaHardware/HardwareInterface.h"

namespace TestSupport {

namespace DefaultHookDetail {

template <class Hook>
struct StandIn;

template <class Result, class... Arguments>
struct StandIn<Result (*)(Arguments...)> {
    static Result Call(Arguments...)
    {
        if constexpr (std::is_same_v<Result, const char*>)
            return "";
        else
            return Result();
    }
};

template <class Hook>
constexpr Hook StandInOf(Hook /*hook*/)
{
    return &StandIn<Hook>::Call;
}

} // namespace DefaultHookDetail

// Every hook of the table, as one value: what DefaultHooks saves and puts back.
struct HookTable {
#define ZARVO_HOOK_TABLE_MEMBER(result, name, parameters)                                                    \
    decltype(Microsoft::Xna::Framework::HardwareInterface::name) name = nullptr;
    ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_HOOK_TABLE_MEMBER)
#undef ZARVO_HOOK_TABLE_MEMBER

    static HookTable Bound()
    {
        using HI = Microsoft::Xna::Framework::HardwareInterface;
        HookTable table;
#define ZARVO_HOOK_TABLE_READ(result, name, parameters) table.name = HI::name;
        ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_HOOK_TABLE_READ)
#undef ZARVO_HOOK_TABLE_READ
        return table;
    }

    void Bind() const
    {
        using HI = Microsoft::Xna::Framework::HardwareInterface;
#define ZARVO_HOOK_TABLE_WRITE(result, name, parameters) HI::name = name;
        ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_HOOK_TABLE_WRITE)
#undef ZARVO_HOOK_TABLE_WRITE
    }
};

// The table of stand-ins.
inline HookTable DefaultHookTable()
{
    using State = Microsoft::Xna::Framework::Audio::SoundState::ESoundState;
    HookTable table;
#define ZARVO_DEFAULT_HOOK(result, name, parameters) table.name = DefaultHookDetail::StandInOf(table.name);
    ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_DEFAULT_HOOK)
#undef ZARVO_DEFAULT_HOOK

    table.TextureLoadFunction = [](const vystl::wstring&) { return -1; };
    table.TextureCreateFunction = [](int, int) { return -1; };
    table.TextureCreateWithNameFunction = [](const vystl::string&, int, int) { return -1; };
    table.FOpenAFunction = [](const vystl::string&) { return -1; };
    table.FontLoadFunction = [](const vystl::wstring&) { return -1; };
    table.SoundLoadFunction = [](const vystl::wstring&, bool) { return -1; };
    table.CreateSoundEffectInstanceFunction = [](int) { return -1; };
    table.GetSoundEffectInstanceStateFunction = [](int) {
        return State(Microsoft::Xna::Framework::Audio::SoundState::Stopped);
    };
    table.CreateWebCamFrameTexture = [] { return -1; };
    table.GetVirtualKeyboardStateFunction = [] { return -1; };
    table.AddPerformanceMonitorPage = [](const vystl::string&) { return -1; };
    table.AddPerformanceMonitor = [](const vystl::string&, int, float) { return -1; };
    table.GetCurrentUserName = [] { return vystl::wstring(u"NOT_YET_SET"); };
    table.GetRealTimeFunction = [] { return static_cast<uint64_t>(HgxSystem::GetSystemTimerBaseTime()); };
    table.GetRealTimeFrequencyFunction = [] {
        return static_cast<uint64_t>(HgxSystem::GetSystemTimerFrequency());
    };
    return table;
}

// Binds every hook of the table to its stand-in.
inline void BindDefaultHooks()
{
    DefaultHookTable().Bind();
}

// Binds the stand-in of every hook that nothing is bound to, leaving the others as they are.
inline void BindDefaultHooksWhereUnbound()
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    const HookTable defaults = DefaultHookTable();
#define ZARVO_FILL_HOOK(result, name, parameters)                                                            \
    if (HI::name == nullptr)                                                                                 \
        HI::name = defaults.name;
    ZARVO_HARDWARE_INTERFACE_HOOKS(ZARVO_FILL_HOOK)
#undef ZARVO_FILL_HOOK
}

// Saves the table on construction and puts it back on destruction.
class SavedHooks {
public:
    SavedHooks() : mSaved(HookTable::Bound()) { }
    ~SavedHooks() { mSaved.Bind(); }
    SavedHooks(const SavedHooks&) = delete;
    SavedHooks& operator=(const SavedHooks&) = delete;

private:
    HookTable mSaved;
};

// The stand-ins for a scope, over every hook or (a fixture that other fixtures' hooks may
// precede) only where nothing is bound; the table found is put back at the end.
class DefaultHooks {
public:
    enum EBind { E_BIND_ALL, E_BIND_WHERE_UNBOUND };

    explicit DefaultHooks(EBind bind = E_BIND_ALL)
    {
        if (bind == E_BIND_ALL)
            BindDefaultHooks();
        else
            BindDefaultHooksWhereUnbound();
    }

private:
    SavedHooks mSaved;
};

} // namespace TestSupport
