#pragma once
// Tag-field records: a zero-terminated text of named fields, each "name=value", in a buffer the
// caller owns. Fields are separated by control characters (1-31) or spaces; this module writes a
// line feed after every field it adds. Names compare without regard to ASCII case. A value runs
// to the next control character, or to a space that a further "name=" follows; it may be quoted
// to hold spaces and commas. String values escape 0-31, '"', '%', '=' and 127 as "%xx" (lower-case
// hex); a value starting with '$' is hexadecimal, one starting with '^' is Binary7 data. A record
// that starts with '=' takes no new fields.
//
// Nothing here allocates; setters never write at or past size, and a value that does not fit
// leaves the record as it was apart from the removal of an older field of the same name.

#include <cstdint>

// The first character of the named field's value, or null: no such field, a null or empty
// argument, or a '=' directly after a space or control character met before the field.
const char* TagFieldFind(const char* record, const char* name);
// 0 after removing the field (and trailing blanks of the record); -1 when there is none.
int32_t TagFieldDelete(char* record, const char* name);

// The setters replace a field of the same name and append name=value and a line feed. They return
// the record's new length, or -1 when the record is null, starts with '=', meets a '=' after a
// blank while looking for the old field, or the field does not fit. A null name empties the
// record and writes the bare value at its start with no '=' and no separator.
//
// Raw: value copied up to its first character below '!' (below ' ' inside double quotes); a null
// value deletes the field and returns 0.
int32_t TagFieldSetRaw(char* record, int32_t size, const char* name, const char* value);
// Escaped as above and quoted when it holds a space or ','; a null text deletes and returns 0.
int32_t TagFieldSetString(char* record, int32_t size, const char* name, const char* text);
int32_t TagFieldSetNumber(char* record, int32_t size, const char* name, int32_t value);
// Integer part, '.', then one to four decimals (2.5 -> "2.5", 3 -> "3.0"). Not-a-number and the
// infinities are written as 0.0 with their sign.
int32_t TagFieldSetFloat(char* record, int32_t size, const char* name, float value);
// '^' and the Binary7 form of length bytes; -1 for a negative length.
int32_t TagFieldSetBinary7(char* record, int32_t size, const char* name, const void* data, int32_t length);

// The number at value ('$' hexadecimal, optional '+'/'-', digits while they are digits of the
// base; none gives 0), wrapping as 32 bits; the default when value is null.
int32_t TagFieldGetNumber(const char* value, int32_t defaultValue);
// Decodes the value at value (quoted: up to the closing quote; else up to a space; always up to a
// control character): "%%" gives '%', '%' and two hex digits give that byte, any other '%' stays.
// With out null: the decoded length. Otherwise at most outSize - 1 characters, terminated, and
// their count; -1 for outSize < 1. A null value gives the default (copied the same way), or -1
// when the default is null too.
int32_t TagFieldGetString(const char* value, char* out, int32_t outSize, const char* defaultText);

// Rewrites the record in place as one line: each run of control characters between fields becomes
// separator; a trailing run is dropped (kept as one line feed when separator is a line feed). A
// line holding only '=' ends the fields: from there on the text is copied with each run of
// control characters turned into line feeds (one per repeat of the same character). Returns the
// new length.
int32_t TagFieldFormat(char* text, char separator);
