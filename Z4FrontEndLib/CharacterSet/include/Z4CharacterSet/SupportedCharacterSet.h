#pragma once
// The characters the game's fonts can draw. A static class on the main thread: Construct loads
// the list once, when the game starts; ReplaceIllegalCharacters then keeps every other character
// of a text that comes from outside the game (a player's name, typed text, a document from the
// online services) out of the text frames.
//
// The character-set file ("IOS/FONTS/EFIGS_CHARACTERSET.BIN" under the data root on this platform,
// read through the API layer's file stream) is a raw sequence of UTF-16 code units, little-endian,
// with no header, count or terminator. It is read in blocks of 1,024 bytes; a unit 0 ends the
// units taken from its block (the next block is read as usual), and an odd last byte is dropped.

#include <cstddef>
#include <cstdint>

#include "VySTL/string.h"

namespace ZarvoLib {

class SupportedCharacterSet {
public:
    // Chooses the file by the platform name the host's platform hook answers, and loads it; the set is empty when the file is
    // missing or the platform has none of its own.
    static void Construct();
    // Loads the set from a character-set file's bytes in memory, block by block as from the file.
    static void ConstructFromBytes(const uint8_t* data, size_t size);

    // A copy of text in which every character outside the set is replaced by replacement (an
    // empty replacement deletes them). The characters are replaced one after the other, in the
    // order of their first occurrence in text: a replacement holding the very character it
    // replaces stays as given, and characters replaced later are replaced inside earlier
    // replacements too. With an empty set every character of text is replaced.
    static vystl::wstring ReplaceIllegalCharacters(vystl::wstring text, vystl::wstring replacement);
    // The same text written into out, whose storage is reused: a text the set holds whole makes no
    // heap call once out has room (a row of names filled again on each visit). out may be text.
    static void ReplaceIllegalCharacters(const vystl::wstring& text, const vystl::wstring& replacement,
                                         vystl::wstring* out);

    // Every supported UTF-16 unit, in the order of the file (duplicates are harmless).
    static const vystl::wstring& getSupportedCharacters() { return mSupportedCharacters; }

private:
    static vystl::wstring mSupportedCharacters;
};

} // namespace ZarvoLib
