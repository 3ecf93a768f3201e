// Feeds arbitrary text to the run's event-script reader: it must either accept the text with
// events in non-decreasing frame order or refuse it with an error and no events, in printable
// text of bounded length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "Platform/EventScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Platform::EventScript script;
    const bool ok = script.Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!ok && (!script.GetEvents().empty() || script.GetError().empty()))
        __builtin_trap();
    // The message quotes at most 80 bytes of the line, each escaped to at most 4 characters,
    // and never a byte that is not printable.
    if (script.GetError().size() > 600)
        __builtin_trap();
    for (const char c : script.GetError()) {
        if (c < ' ' || c > '~')
            __builtin_trap();
    }
    int last = 0;
    for (const Platform::EventScript::Event& event : script.GetEvents()) {
        if (event.miFrame < last)
            __builtin_trap();
        last = event.miFrame;
    }
    while (!script.IsFinished())
        script.TakeEventsForFrame(last);
    return 0;
}
