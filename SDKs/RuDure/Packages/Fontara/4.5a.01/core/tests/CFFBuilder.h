#pragma once
// Writes small CFF font sets for the reader's tests: charstrings, global and local subroutines,
// raw DICT entries, charset and encoding bytes, and for CID-keyed fonts the FDArray (each FD with
// its own Private DICT and local subroutines) and FDSelect. Offsets in the Top DICT are written
// as five-byte integers so that the layout is known before the DICT is.

#include <cstdint>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace FontaraTest {

using Bytes = std::vector<uint8_t>;

// DICT and charstring tokens.
namespace cff {

inline Bytes Int(int32_t v) // a DICT integer in its five-byte form
{
    const auto u = static_cast<uint32_t>(v);
    return {29, static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8),
            static_cast<uint8_t>(u)};
}

inline Bytes Num(int32_t v) // a charstring integer (or a short DICT one, -1131 .. 1131 and 28)
{
    if (v >= -107 && v <= 107)
        return {static_cast<uint8_t>(v + 139)};
    if (v >= 108 && v <= 1131)
        return {static_cast<uint8_t>((v - 108) / 256 + 247), static_cast<uint8_t>((v - 108) % 256)};
    if (v >= -1131 && v <= -108)
        return {static_cast<uint8_t>((-v - 108) / 256 + 251), static_cast<uint8_t>((-v - 108) % 256)};
    const auto u = static_cast<uint16_t>(v);
    return {28, static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
}

inline Bytes Fixed(int32_t v16dot16) // a charstring 16.16 number
{
    const auto u = static_cast<uint32_t>(v16dot16);
    return {255, static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8),
            static_cast<uint8_t>(u)};
}

inline Bytes Real(const std::string& text) // a DICT real from text such as "-2.25" or "1E-3"
{
    std::vector<uint8_t> nib;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            nib.push_back(static_cast<uint8_t>(c - '0'));
        else if (c == '.')
            nib.push_back(0xA);
        else if (c == '-')
            nib.push_back(0xE);
        else if (c == 'E' && i + 1 < text.size() && text[i + 1] == '-') {
            nib.push_back(0xC);
            ++i;
        } else if (c == 'E')
            nib.push_back(0xB);
    }
    nib.push_back(0xF);
    if (nib.size() % 2)
        nib.push_back(0xF);
    Bytes b{30};
    for (size_t i = 0; i < nib.size(); i += 2)
        b.push_back(static_cast<uint8_t>(nib[i] << 4 | nib[i + 1]));
    return b;
}

inline Bytes Op(int op) // an operator; 1200 + n is the escaped operator n
{
    if (op >= 1200)
        return {12, static_cast<uint8_t>(op - 1200)};
    return {static_cast<uint8_t>(op)};
}

// Concatenates token lists.
inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An INDEX with offsets of offSize bytes (1 to 4).
inline Bytes Index(const std::vector<Bytes>& objects, int offSize = 4)
{
    Bytes out{static_cast<uint8_t>(objects.size() >> 8), static_cast<uint8_t>(objects.size())};
    if (objects.empty())
        return out;
    out.push_back(static_cast<uint8_t>(offSize));
    uint32_t offset = 1;
    auto put = [&](uint32_t v) {
        for (int s = 8 * (offSize - 1); s >= 0; s -= 8)
            out.push_back(static_cast<uint8_t>(v >> s));
    };
    put(offset);
    for (const Bytes& o : objects) {
        offset += static_cast<uint32_t>(o.size());
        put(offset);
    }
    for (const Bytes& o : objects)
        out.insert(out.end(), o.begin(), o.end());
    return out;
}

} // namespace cff

struct CFFFontData {
    std::string name = "TestFont";
    std::vector<Bytes> charStrings;
    std::vector<Bytes> globalSubrs;
    std::vector<std::string> strings;
    Bytes topDictExtra; // raw entries added to the Top DICT
    Bytes charset; // raw charset (format byte first); empty: predefined charsetOffset
    int32_t charsetOffset = 0;
    Bytes encoding; // raw encoding; empty: predefined encodingOffset
    int32_t encodingOffset = 0;
    struct Private {
        Bytes extra; // raw entries, such as widths
        std::vector<Bytes> localSubrs;
    };
    Private priv; // the font's own (not CID-keyed)
    bool cid = false;
    std::vector<Private> fds; // CID-keyed: one per FD
    Bytes fdSelect; // CID-keyed: raw FDSelect
};

inline Bytes BuildCFF(const CFFFontData& f)
{
    using namespace cff;
    // Private DICT: its entries, then Subrs pointing just past it, then the Subrs INDEX.
    auto privateBlock = [](const CFFFontData::Private& p, size_t* dictSize) {
        Bytes dict = p.extra;
        if (!p.localSubrs.empty()) {
            const auto size = static_cast<int32_t>(dict.size() + 6);
            dict = Cat({dict, Int(size), Op(19)});
        }
        *dictSize = dict.size();
        if (!p.localSubrs.empty()) {
            const Bytes subrs = Index(p.localSubrs);
            dict.insert(dict.end(), subrs.begin(), subrs.end());
        }
        return dict;
    };
    std::vector<Bytes> strings;
    for (const std::string& s : f.strings)
        strings.emplace_back(s.begin(), s.end());
    const Bytes header{1, 0, 4, 4};
    // One-byte name offsets, as font type detection expects of a bare CFF font.
    const Bytes names = Index({Bytes(f.name.begin(), f.name.end())}, 1);
    const Bytes stringIndex = Index(strings);
    const Bytes gsubrs = Index(f.globalSubrs);
    const Bytes charStrings = Index(f.charStrings);
    // Top DICT: extra entries plus fixed-size offset entries (charset, encoding, CharStrings,
    // Private or FDArray and FDSelect); its size does not depend on the offsets' values.
    const size_t offsetEntries = f.cid ? 6 + 6 + 7 + 7 : 6 + 6 + 6 + 11;
    const size_t rosSize = f.cid ? 2 + 2 + 1 + 2 : 0;
    const size_t topSize = f.topDictExtra.size() + offsetEntries + rosSize;
    const size_t topIndexSize = 2 + 1 + 8 + topSize;
    size_t pos = header.size() + names.size() + topIndexSize + stringIndex.size() + gsubrs.size();
    const size_t charsetPos = pos;
    pos += f.charset.size();
    const size_t encodingPos = pos;
    pos += f.encoding.size();
    const size_t fdSelectPos = pos;
    pos += f.fdSelect.size();
    const size_t charStringsPos = pos;
    pos += charStrings.size();
    Bytes tail;
    size_t privateSize = 0;
    size_t privatePos = pos;
    Bytes fdArray;
    if (!f.cid) {
        tail = privateBlock(f.priv, &privateSize);
    } else {
        std::vector<Bytes> fdDicts;
        std::vector<Bytes> blocks;
        std::vector<size_t> sizes;
        for (const auto& fd : f.fds) {
            size_t size = 0;
            blocks.push_back(privateBlock(fd, &size));
            sizes.push_back(size);
        }
        size_t at = pos;
        for (size_t i = 0; i < blocks.size(); ++i) {
            fdDicts.push_back(
                Cat({Int(static_cast<int32_t>(sizes[i])), Int(static_cast<int32_t>(at)), Op(18)}));
            at += blocks[i].size();
            tail.insert(tail.end(), blocks[i].begin(), blocks[i].end());
        }
        privatePos = at; // FDArray follows the private blocks
        fdArray = Index(fdDicts);
    }
    Bytes top = f.topDictExtra;
    if (f.cid)
        top = Cat({Num(391), Num(392), Num(0), Op(1230), top}); // ROS first, as a CID font must
    top = Cat({top, Int(f.charset.empty() ? f.charsetOffset : static_cast<int32_t>(charsetPos)), Op(15)});
    top = Cat({top, Int(static_cast<int32_t>(charStringsPos)), Op(17)});
    if (!f.cid) {
        top = Cat(
            {top, Int(f.encoding.empty() ? f.encodingOffset : static_cast<int32_t>(encodingPos)), Op(16)});
        top =
            Cat({top, Int(static_cast<int32_t>(privateSize)), Int(static_cast<int32_t>(privatePos)), Op(18)});
    } else {
        top = Cat({top, Int(static_cast<int32_t>(privatePos)), Op(1236)});
        top = Cat({top, Int(static_cast<int32_t>(fdSelectPos)), Op(1237)});
    }
    if (top.size() != topSize)
        ADD_FAILURE() << "CFF builder: Top DICT is " << top.size() << " bytes, planned " << topSize;
    return Cat({header, names, Index({top}), stringIndex, gsubrs, f.charset, f.encoding, f.fdSelect,
                charStrings, tail, fdArray});
}

} // namespace FontaraTest
