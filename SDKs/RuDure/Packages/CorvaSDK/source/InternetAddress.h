#pragma once
// An IPv4 address held as a 32-bit number in host order: the first number of its dotted text is
// the most significant byte (0xC0A80001 is 192.168.0.1).

#include <cstdint>

namespace Corva {

class InternetAddress {
public:
    explicit InternetAddress(uint32_t address = 0) : miAddress(address) { }

    uint32_t getAddress() const { return miAddress; }

    // Writes the dotted decimal text into buffer (size bytes with the terminator; 16 always fit)
    // and returns buffer. A text that does not fit is not cut, which could name another
    // address: the buffer is left empty instead (and untouched when size is 0).
    const char* asString(char* buffer, uint32_t size) const;

private:
    uint32_t miAddress;
};

} // namespace Corva
