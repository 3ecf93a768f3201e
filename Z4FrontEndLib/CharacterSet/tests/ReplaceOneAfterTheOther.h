#pragma once
// The replacement rule as it reads, for checking the one-pass replacement: collect the characters
// the set lacks in the order of their first occurrence, then replace each everywhere in the text as
// it stands, resuming after every inserted replacement. Shared by the tests and the fuzz target.

#include <cstddef>

template <class String>
String ReplaceOneAfterTheOther(String text, const String& replacement, const String& supported)
{
    String illegal;
    for (auto unit : text) {
        if (supported.find(unit) == String::npos && illegal.find(unit) == String::npos)
            illegal += unit;
    }
    for (auto unit : illegal) {
        size_t at = 0;
        while ((at = text.find(unit, at)) != String::npos) {
            text.replace(at, 1, replacement);
            at += replacement.size();
        }
    }
    return text;
}
