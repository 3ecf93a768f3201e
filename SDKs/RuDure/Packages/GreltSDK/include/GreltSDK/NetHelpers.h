#pragma once
// Small helpers of the network SDK: a string hash, the comparison of user names that ignores case,
// blanks and control characters, and the text form of a machine address.

#include <cstdint>

// The text form of a machine address: "$" and the address in network order as eight lower-case
// hex digits.
struct GreltAddrT {
    char text[64];
};

// h = (h >> 27, arithmetic) ^ (h << 5) ^ byte (as a signed byte) over the text.
int32_t NetHash(const char* text);
// 0 when the names are equal ignoring case and the bytes 1-32 and 127-255; otherwise the
// difference of the first unequal upper-cased characters.
int32_t GreltUsernameCompare(const unsigned char* name1, const unsigned char* name2);
// 1 and the text of the host-order IPv4 address at hostAddr; 0 without writing when hostAddr is
// null or not aligned to 4 bytes.
int32_t GreltAddrFromHostAddr(GreltAddrT* addr, const void* hostAddr);
