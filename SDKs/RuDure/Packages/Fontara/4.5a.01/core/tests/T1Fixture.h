#pragma once
// Opens Type 1 font text the way the font reader does: a memory stream on a handler of its own and
// the Type 1 reader on another, and builds glyphs of it under entry points.

#include <algorithm>
#include <string>
#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/T1Class.h"

namespace FontaraTest {

// The glyph's name in the reader's text: after the last slash before its charstring.
inline std::string GlyphName(const Fontara::T1Class* t, int index)
{
    const uint8_t* p = t->charStrings[index];
    while (p > t->workData && *p != '/')
        --p;
    return reinterpret_cast<const char*>(p + 1);
}

// A test name from a font file name: its letters and digits.
template <class Info>
std::string FontParamName(const Info& info)
{
    std::string s = info.param;
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
}

class T1Fixture : public Fixture {
protected:
    void TearDown() override
    {
        Close();
        Fixture::TearDown();
    }
    // Makes the reader over bytes; returns the error code (0: none, and mT1 may still be null for
    // text without an eexec section).
    int Open(std::vector<uint8_t> bytes)
    {
        Close();
        mBytes = std::move(bytes);
        int err = 0;
        mStreamMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 16);
        mMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 256);
        mStream =
            Fontara::New_InputStream3(mStreamMem, mBytes.data(), static_cast<uint32_t>(mBytes.size()), &err);
        err = RunEntry(
            mMem, [&] { mT1 = Fontara::tsi_NewT1Class(mMem, mStream, static_cast<int32_t>(mBytes.size())); });
        if (err) {
            mMem = nullptr;
            mT1 = nullptr;
        }
        return err;
    }
    // A second reader over the same stream, on the reader's handler.
    Fontara::T1Class* OpenAgain()
    {
        Fontara::T1Class* t = nullptr;
        EXPECT_EQ(RunEntry(mMem,
                           [&] {
                               t = Fontara::tsi_NewT1Class(mMem, mStream,
                                                           static_cast<int32_t>(mBytes.size()));
                           }),
                  0);
        return t;
    }
    void Close()
    {
        int err = 0;
        Fontara::tsi_DeleteT1Class(mT1);
        Fontara::Delete_InputStream(mStream, &err);
        Fontara::tsi_DeleteMemhandler(mMem);
        Fontara::tsi_DeleteMemhandler(mStreamMem);
        mT1 = nullptr;
        mStream = nullptr;
        mMem = mStreamMem = nullptr;
    }
    // Builds a glyph (the caller deletes it with Delete_GlyphClass); null after an error.
    Fontara::GlyphClass* Glyph(Fontara::T1Class* t, int index, Fontara::FFT1HintClass* hints = nullptr,
                               int ppem = 0)
    {
        Fontara::GlyphClass* g = nullptr;
        uint16_t aw = 0;
        uint16_t ah = 0;
        EXPECT_EQ(
            RunEntry(mMem, [&] { g = Fontara::tsi_T1GetGlyphByIndex(t, index, &aw, &ah, hints, ppem); }), 0);
        mAdvance = aw;
        return g;
    }

    std::vector<uint8_t> mBytes;
    Fontara::tsiMemhandler* mStreamMem = nullptr;
    Fontara::tsiMemhandler* mMem = nullptr;
    Fontara::InputStream* mStream = nullptr;
    Fontara::T1Class* mT1 = nullptr;
    uint16_t mAdvance = 0;
};

} // namespace FontaraTest
