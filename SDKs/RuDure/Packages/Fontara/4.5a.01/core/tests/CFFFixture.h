#pragma once
// Opens CFF data the way the font reader does: a memory stream on a handler of its own and the
// CFF reader on another, with glyphs built under entry points.

#include <cstdint>
#include <string>
#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/CFFClass.h"

namespace FontaraTest {

// The offset of an sfnt table, 0 when the font has none.
inline uint32_t SfntTableOffset(const std::vector<uint8_t>& f, const char* tag)
{
    auto u16 = [&](size_t p) { return p + 2 <= f.size() ? (f[p] << 8) | f[p + 1] : 0; };
    auto u32 = [&](size_t p) {
        return (static_cast<uint32_t>(u16(p)) << 16) | static_cast<uint32_t>(u16(p + 2));
    };
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const size_t rec = 12 + 16 * static_cast<size_t>(i);
        if (rec + 16 <= f.size() &&
            std::string(f.begin() + static_cast<long>(rec), f.begin() + static_cast<long>(rec) + 4) == tag)
            return u32(rec + 8);
    }
    return 0;
}

class CFFFixture : public Fixture {
protected:
    void TearDown() override
    {
        Close();
        Fixture::TearDown();
    }
    // Makes the reader over bytes (CFF data at cffOffset; bare when it is 0); returns the error
    // code (0: none).
    int Open(std::vector<uint8_t> bytes, uint32_t cffOffset = 0, int fontIndex = 0)
    {
        Close();
        mBytes = std::move(bytes);
        int err = 0;
        mStreamMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 16);
        mMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 256);
        mStream =
            Fontara::New_InputStream3(mStreamMem, mBytes.data(), static_cast<uint32_t>(mBytes.size()), &err);
        err = RunEntry(mMem, [&] {
            mCFF = cffOffset == 0 ? Fontara::tsi_NewCFFClass(mMem, mStream, fontIndex)
                                  : Fontara::tsi_NewCFFClassOTF(mMem, mStream, fontIndex,
                                                                static_cast<int32_t>(cffOffset));
        });
        if (err) {
            mMem = nullptr;
            mCFF = nullptr;
        }
        return err;
    }
    void Close()
    {
        int err = 0;
        Fontara::tsi_DeleteCFFClass(mCFF);
        Fontara::Delete_InputStream(mStream, &err);
        Fontara::tsi_DeleteMemhandler(mMem);
        Fontara::tsi_DeleteMemhandler(mStreamMem);
        mCFF = nullptr;
        mStream = nullptr;
        mMem = mStreamMem = nullptr;
    }
    // Builds a glyph (the caller deletes it with Delete_GlyphClass); null after an error.
    Fontara::GlyphClass* Glyph(int index)
    {
        Fontara::GlyphClass* g = nullptr;
        uint16_t aw = 0;
        uint16_t ah = 0;
        EXPECT_EQ(RunEntry(mMem, [&] { g = Fontara::tsi_T2GetGlyphByIndex(mCFF, index, &aw, &ah); }), 0);
        mAdvance = aw;
        return g;
    }

    std::vector<uint8_t> mBytes;
    Fontara::tsiMemhandler* mStreamMem = nullptr;
    Fontara::tsiMemhandler* mMem = nullptr;
    Fontara::InputStream* mStream = nullptr;
    Fontara::CFFClass* mCFF = nullptr;
    uint16_t mAdvance = 0;
};

} // namespace FontaraTest
