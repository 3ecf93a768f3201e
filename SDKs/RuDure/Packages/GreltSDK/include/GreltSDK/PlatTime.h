#pragma once
// Dates for the network SDK: seconds since 1970-01-01 00:00:00 UTC (unsigned 32-bit, so 1970 to
// 2106) to the calendar record and back from the date texts HTTP servers send. Always UTC: no
// time zone is read or applied.

#include <cstdint>
#include <ctime>

// Fills seconds, minutes, hours, day of month, month (0-11), years since 1900, day of year and a
// daylight-saving flag of 0; the weekday is left as it was. Returns record.
struct tm* gs_secstotime(struct tm* record, uint32_t seconds);
// The date and time in text as seconds since 1970 (UTC), or 0 when the text does not give a whole
// date and time in range. Shapes: "Sun, 06 Nov 1994 08:49:37 GMT", "Sun Nov 6 08:49:37 1994",
// "Nov 6 1994 08:49:37", "6 Nov 1994 08:49:37", "11/06/1994 08:49:37", two-digit years before the
// time ("06 Nov 94 08:49:37" is 1994, below 50 is 20xx).
uint32_t gs_strtotime(const char* text);
