#pragma once
// IPv4 address text and byte-order helpers of the socket module. Host order means the first
// dotted number in the top byte; the 16-byte socket addresses hold the port and the address in
// network order at bytes 2-3 and 4-7.

#include <sys/socket.h>

#include <cstdint>

// Dotted quad to a host-order address; 0 when malformed. Each part is taken modulo 256; an empty
// part is 0; anything may follow the fourth part.
uint32_t SocketInTextGetAddr(const char* text);
// The same parse into the address bytes: 0, or -1 with the address bytes cleared.
int32_t SockaddrInSetAddrText(sockaddr* address, const char* text);
// Dotted decimal text without leading zeros. The buffer must hold 16 bytes (any address fits):
// with a smaller one the result is null, and the empty text when size is at least 1.
char* SocketInAddrGetText(uint32_t address, char* buffer, int32_t size);
char* SockaddrInGetAddrText(const sockaddr* address, char* buffer, int32_t size);
// "address:port:port2" with any part missing; flags 1 address (nonzero) read, 2 port read,
// 4 second port read (only with a second-port pointer).
int32_t SockaddrInParse2(uint32_t* address, int32_t* port, int32_t* port2, const char* text);
// An IPv4 socket address of a host-order address and port.
sockaddr SockaddrInMake(uint32_t address, uint16_t port);
// Orders two addresses: by family, then by port and address bytes.
int32_t SockaddrCompare(const sockaddr* address1, const sockaddr* address2);

uint32_t SocketHtonl(uint32_t value);
uint32_t SocketNtohl(uint32_t value);
uint16_t SocketHtons(uint16_t value);
uint16_t SocketNtohs(uint16_t value);
