/*
 * Assembles a small Type 1 font in memory from charstrings that a test writes operator by
 * operator. A test fills T1FontText with glyphs, subroutines and dictionary text, and Build
 * returns the font's bytes. Each charstring is encrypted on its own first, then the whole private
 * section around it is encrypted again under the eexec key. Position in the glyphs or subrs vector
 * is the index in the font.
 */
#pragma once
// Writes small Type 1 fonts for tests: clear text, then an eexec section (binary) holding the
// Private dictionary, the Subrs and the CharStrings, each charstring encrypted with 4 leading
// bytes. Charstrings are written with Op and Num.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Fontara/T1Class.h"

namespace FontaraTest {

using CharString = std::vector<uint8_t>;

// Appends a charstring number.
inline void Num(CharString* cs, int32_t v)
{
    // Each range takes its shortest form: 50 becomes the byte 189, and 600 is 492 above 108,
    // written as 248 (247 + 1) and 236.
    if (v >= -107 && v <= 107) {
        cs->push_back(static_cast<uint8_t>(v + 139));
    } else if (v >= 108 && v <= 1131) {
        cs->push_back(static_cast<uint8_t>(247 + ((v - 108) >> 8)));
        cs->push_back(static_cast<uint8_t>((v - 108) & 0xFF));
    } else if (v <= -108 && v >= -1131) {
        // The range test runs before the negation, so -v cannot overflow, even for INT32_MIN.
        cs->push_back(static_cast<uint8_t>(251 + ((-v - 108) >> 8)));
        cs->push_back(static_cast<uint8_t>((-v - 108) & 0xFF));
    } else {
        cs->push_back(255);
        for (int s = 24; s >= 0; s -= 8)
            cs->push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
    }
}

// Appends numbers then an operator (escape operators as 12, n).
inline void Op(CharString* cs, std::vector<int32_t> args, std::vector<uint8_t> op)
{
    for (int32_t a : args)
        Num(cs, a);
    cs->insert(cs->end(), op.begin(), op.end());
}

inline std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& plain, uint16_t key)
{
    std::vector<uint8_t> out;
    uint16_t r = key;
    for (uint8_t p : plain) {
        const auto c = static_cast<uint8_t>(p ^ (r >> 8));
        // The state advances on the cipher byte, which a decryptor also has; the unsigned product
        // is cut to its low 16 bits.
        r = static_cast<uint16_t>((uint32_t{c} + r) * Fontara::kT1CipherC1 + Fontara::kT1CipherC2);
        out.push_back(c);
    }
    return out;
}

struct T1FontText {
    std::string clearText =
        "/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n/Encoding StandardEncoding def\n";
    std::string privateText; // extra Private dictionary entries
    std::vector<CharString> subrs;
    std::vector<std::pair<std::string, CharString>> glyphs;

    std::vector<uint8_t> Build() const
    {
        std::string plain = "dup /Private 8 dict dup begin\n/lenIV 4 def\n" + privateText;
        // Filler that a reader drops after decrypting the section; each charstring gets its own
        // four below, matching lenIV 4.
        std::vector<uint8_t> bytes(4, 0);
        auto text = [&bytes](const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); };
        auto charString = [&bytes](const CharString& cs) {
            std::vector<uint8_t> p(4, 0);
            p.insert(p.end(), cs.begin(), cs.end());
            const auto c = Encrypt(p, Fontara::kCharStringKey);
            bytes.insert(bytes.end(), c.begin(), c.end());
        };
        text(plain);
        if (!subrs.empty()) {
            text("/Subrs " + std::to_string(subrs.size()) + " array\n");
            for (size_t i = 0; i < subrs.size(); ++i) {
                // The length counts the four leading bytes, and exactly one space separates RD
                // from the binary data.
                text("dup " + std::to_string(i) + " " + std::to_string(subrs[i].size() + 4) + " RD ");
                charString(subrs[i]);
                text(" NP\n");
            }
            text("ND\n");
        }
        text("2 index /CharStrings " + std::to_string(glyphs.size()) + " dict dup begin\n");
        for (const auto& [name, cs] : glyphs) {
            text("/" + name + " " + std::to_string(cs.size() + 4) + " RD ");
            charString(cs);
            text(" ND\n");
        }
        text("end\nend\nmark currentfile closefile\n");
        std::string head =
            "%!PS-AdobeFont-1.0: Test 1.0\n/FontName /Test def\n" + clearText + "currentfile eexec\n";
        std::vector<uint8_t> out(head.begin(), head.end());
        const auto cipher = Encrypt(bytes, Fontara::kEexecKey);
        out.insert(out.end(), cipher.begin(), cipher.end());
        return out;
    }
};

// A closed square glyph: hsbw sb 600, a 100-unit box at (sb, 0).
inline CharString Box(int sb = 50, int top = 100)
{
    // hsbw already sets the current point to (sb, 0), so no moveto is needed. Three lines are
    // drawn and closepath supplies the fourth side, which gives four points.
    CharString cs;
    Op(&cs, {sb, 600}, {13});
    Op(&cs, {100}, {6});
    Op(&cs, {top}, {7});
    Op(&cs, {-100}, {6});
    Op(&cs, {}, {9});
    Op(&cs, {}, {14});
    return cs;
}

} // namespace FontaraTest
