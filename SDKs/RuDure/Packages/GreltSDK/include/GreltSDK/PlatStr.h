#pragma once
// The network SDK's own text helpers: a bounded formatter with conversions of its own (%a an IPv4
// address in host order, %C a four-character code, %p "$" and eight hex digits), bounded copy and
// append, and ASCII case-insensitive comparison and search. Texts are 8-bit and zero-terminated;
// sizes are whole buffer sizes in bytes, terminator included. Nothing here allocates, takes a lock
// or calls the C library's formatter, so every thread of the SDK may use it.

#include <cstdarg>
#include <cstdint>

// Formats into buffer. When the text fits with its terminator its length is returned; when it
// does not, the buffer holds the empty text and 0 is returned (all or nothing). size < 1: 0.
int32_t gs_snzprintf(char* buffer, int32_t size, const char* format, ...);
// As gs_snzprintf, but a text that does not fit is cut at size - 1 characters; the full length
// it would have had is returned, so a result >= size means the text was cut.
int32_t gs_snzprintf2(char* buffer, int32_t size, const char* format, ...);
// The common engine: truncate 0 is gs_snzprintf's all-or-nothing, 1 gs_snzprintf2's cut.
int32_t _gs_vsnprintf(char* buffer, int32_t size, const char* format, va_list args, int32_t truncate);
// Writes one field at position (see the formatter's field rules) and returns the new position;
// characters at or past size are counted, not stored. prefix 0 means none.
int32_t _gs_printstr(char* buffer, int32_t size, const char* text, int32_t position, int32_t width,
                     int32_t rightJustify, char pad, char prefix);

// Copies at most size bytes of source, zero-filling the rest of them, and always terminates at
// size - 1. A size below 1 writes nothing.
char* gs_strnzcpy(char* destination, const char* source, int32_t size);
// Copies at most min(size - 1, sourceLength) characters (stopping at source's end), terminates,
// and returns the count. size < 1: nothing written, 0.
int32_t gs_strsubzcpy(char* destination, int32_t size, const char* source, int32_t sourceLength);
// Appends source while the length is below size - 1, terminates, returns the new length. A
// destination with no terminator in its first size - 1 bytes is cut there. size < 1: 0.
int32_t gs_strnzcat(char* destination, const char* source, int32_t size);
// Folded ('A'-'Z' to 'a'-'z') comparison up to the first difference or text1's end; the result is
// the difference of the folded characters taken as signed bytes.
int32_t gs_stricmp(const char* text1, const char* text2);
// The same over at most count characters; count 0 gives 0.
int32_t gs_strnicmp(const char* text1, const char* text2, uint32_t count);
// First case-insensitive occurrence of pattern in text; null when either is null or empty or
// there is none.
const char* gs_stristr(const char* text, const char* pattern);
