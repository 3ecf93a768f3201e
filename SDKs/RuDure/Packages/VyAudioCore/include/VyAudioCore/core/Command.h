#pragma once
// A record of the system's command buffer: the handler, then its arguments. There is no length
// field: the handler returns the record's length in bytes, and that alone says where the next
// record starts. Records lie back to back, each a multiple of 8 bytes long so that the pointers
// inside every record stay aligned. Record structs derive from Command and are written in place
// by System::QueueCommand.

#include <cstdint>

namespace Vy::Audio::Core {

struct Command;
using CommandHandler = uint32_t (*)(const Command* command);

struct Command {
    CommandHandler mpHandler;
};

// The record lengths are multiples of this.
inline constexpr uint32_t K_COMMAND_ALIGNMENT = 8;

constexpr uint32_t CommandLength(uint32_t bytes)
{
    return (bytes + K_COMMAND_ALIGNMENT - 1) & ~(K_COMMAND_ALIGNMENT - 1);
}

// The common record of one object: a voice creation or release, a signal disconnection, a
// system release, an event without parameters.
struct ObjectCommand : Command {
    void* mpObject;
};
static_assert(sizeof(ObjectCommand) == 16);

// A record of one object and a text (a name, a file path): the record's own length, then the
// text and its terminator, padded to the record alignment. Its handler returns mSize.
struct StringCommand : Command {
    void* mpObject;
    uint32_t mSize;
    char mText[4]; // the text runs on past the struct

    // The text, addressed through the whole record (it is longer than mText).
    char* Text() { return reinterpret_cast<char*>(this) + (mText - reinterpret_cast<char*>(this)); }
    const char* Text() const { return const_cast<StringCommand*>(this)->Text(); }
};

} // namespace Vy::Audio::Core
