#pragma once
// The text handling the sign-in service's requests share: the game's UTF-16 fields as the online
// client's 8-bit texts, fixed 8-bit fields made safe to read, and secrets wiped so that no copy
// of a password outlives its use.

#include <cstddef>
#include <cstring>

namespace HgxNetwork {

// UTF-16 text as 8-bit: characters above 127 become '?'; cut to capacity - 1 (or limit) and
// terminated.
template <size_t Capacity, size_t Source>
void Narrow(char (&out)[Capacity], const char16_t (&text)[Source], size_t limit = Capacity - 1)
{
    size_t i = 0;
    for (; i < limit && i + 1 < Capacity && i < Source && text[i] != u'\0'; ++i)
        out[i] = text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    out[i] = '\0';
}

// A fixed 8-bit field copied so that it is terminated whatever the sender wrote.
template <size_t Capacity, size_t Source>
void CopyTerminated(char (&out)[Capacity], const char (&text)[Source])
{
    static_assert(Capacity >= Source);
    std::memcpy(out, text, Source);
    out[Source - 1] = '\0';
}

// Overwrites every byte of a secret held in a fixed buffer; the writes are not left out as dead
// stores.
template <size_t Capacity>
void WipeText(char (&text)[Capacity])
{
    volatile char* bytes = text;
    for (size_t i = 0; i < Capacity; ++i)
        bytes[i] = '\0';
}

} // namespace HgxNetwork
