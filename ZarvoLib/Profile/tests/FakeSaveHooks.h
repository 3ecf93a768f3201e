#pragma once
// A stand-in for the platform's save hooks: every operation finishes inside its hook unless the
// test says the platform is busy; answers are set by the test and every call is recorded.

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport/NarrowText.h"
#include "VySTL/string.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"

namespace SaveTest {

struct FakePlatform {
    bool busy = false;
    bool attached = true;
    bool found = true;
    bool space = true;
    bool otherUser = false;
    // Reported once by the next HasDeviceJustBeenRemoved.
    bool removed = false;
    bool wantsMessage = false;
    int messageResponse = 0;
    // Handed to the deserialiser by Load (a copy each time); empty: no save file.
    std::vector<std::uint8_t> file;
    // Each hook call, "Save <name> <size>" and the like.
    std::vector<std::string> calls;
    std::vector<std::vector<std::uint8_t>> saves;

    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& call : calls)
            n += call.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
};

inline FakePlatform gPlatform;

using TestSupport::Narrow;

// Binds every hook of the save interface to gPlatform, which starts afresh.
inline void BindFakePlatform()
{
    using Save = ZarvoLib::SaveGameInterface;
    gPlatform = FakePlatform();
    Save::Initialise = [](int32_t, vystl::wstring, vystl::wstring, vystl::wstring, vystl::wstring) {
        gPlatform.calls.push_back("Initialise");
    };
    Save::Load = [](vystl::wstring name, uint32_t size, Save::DeserialiseFunction deserialise) {
        gPlatform.calls.push_back("Load " + Narrow(name) + " " + std::to_string(size));
        auto* bytes = new uint8_t[gPlatform.file.size()];
        std::copy(gPlatform.file.begin(), gPlatform.file.end(), bytes);
        deserialise(bytes, static_cast<int32_t>(gPlatform.file.size()));
    };
    Save::Save = [](vystl::wstring name, uint8_t* data, uint32_t size) {
        gPlatform.calls.push_back("Save " + Narrow(name) + " " + std::to_string(size));
        gPlatform.saves.emplace_back(data, data + size);
    };
    Save::SaveCheck = [](vystl::wstring name, uint32_t size) {
        gPlatform.calls.push_back("SaveCheck " + Narrow(name) + " " + std::to_string(size));
    };
    Save::ShowDeviceSelector = [](bool show) { gPlatform.calls.push_back(show ? "Select 1" : "Select 0"); };
    Save::FindEntry = [](vystl::wstring name) { gPlatform.calls.push_back("FindEntry " + Narrow(name)); };
    Save::SetAutosave = [](bool on) { gPlatform.calls.push_back(on ? "SetAutosave 1" : "SetAutosave 0"); };
    Save::IsBusy = [] { return gPlatform.busy; };
    Save::FoundEntry = [] { return gPlatform.found; };
    Save::IsDeviceAttached = [] { return gPlatform.attached; };
    Save::IsEnoughSpaceForSaveGame = [] { return gPlatform.space; };
    Save::IsSaveFileCorrupt = [] { return false; };
    Save::IsSaveFileOwnedByAnotherUser = [] { return gPlatform.otherUser; };
    Save::HasDeviceJustBeenRemoved = [] {
        const bool removed = gPlatform.removed;
        gPlatform.removed = false;
        return removed;
    };
    Save::WantsToShowMessage = [] { return gPlatform.wantsMessage; };
    Save::GetMessage = [] { return vystl::wstring(u"Storage full"); };
    Save::GetMessageOptionCount = [] { return int32_t(3); };
    Save::GetMessageOption = [](int32_t option) {
        const char16_t* options[] = {u"Retry", u"Delete", u"Cancel"};
        return vystl::wstring(options[option]);
    };
    Save::SetMessageResponse = [](int32_t option) {
        gPlatform.messageResponse = option;
        gPlatform.wantsMessage = false;
    };
}

} // namespace SaveTest
