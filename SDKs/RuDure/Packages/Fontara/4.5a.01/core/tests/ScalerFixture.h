#pragma once
// A scaler object over DejaVu Sans (or the font a test names): the font's stream on a handler of
// its own (as a face shares one), the reader and the scaler on another, which an error shuts down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/T2K.h"

namespace FontaraTest {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class ScalerFixture : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        mBytes = ReadFile(FontPath());
        ASSERT_FALSE(mBytes.empty()) << FontPath();
        int err = 0;
        mStreamMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 16);
        mMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 96);
        ASSERT_TRUE(mStreamMem && mMem);
        mStream =
            Fontara::New_InputStream3(mStreamMem, mBytes.data(), static_cast<uint32_t>(mBytes.size()), &err);
        ASSERT_EQ(err, 0);
        const int type = Fontara::FF_FontTypeFromStream(mStream, &err);
        ASSERT_EQ(err, 0);
        mSfnt = Fontara::FF_New_sfntClass(mMem, type, 0, mStream, nullptr, nullptr, &err);
        ASSERT_EQ(err, 0);
        mT2K = Fontara::NewT2K(mMem, mSfnt, &err);
        ASSERT_EQ(err, 0);
    }
    void TearDown() override
    {
        int err = 0;
        if (mT2K)
            Fontara::DeleteT2K(mT2K, &err);
        if (mSfnt)
            Fontara::FF_Delete_sfntClass(mSfnt, &err);
        if (mMem)
            Fontara::tsi_DeleteMemhandler(mMem);
        Fontara::Delete_InputStream(mStream, &err);
        Fontara::tsi_DeleteMemhandler(mStreamMem);
        Fixture::TearDown();
    }
    virtual std::string FontPath() const { return kDejaVuSans; }
    // After an error the handler and everything on it are gone.
    void Forget()
    {
        mT2K = nullptr;
        mSfnt = nullptr;
        mMem = nullptr;
    }
    int SetSize(int32_t points, int32_t dpi)
    {
        const Fontara::Fix16Dot16 matrix[4] = {points << 16, 0, 0, points << 16};
        int err = 0;
        Fontara::T2K_NewTransformation(mT2K, true, dpi, dpi, matrix, true, &err);
        if (err)
            Forget();
        return err;
    }
    int Render(uint32_t code, uint8_t level, int cmd, int8_t dx = 0, int8_t dy = 0)
    {
        int err = 0;
        Fontara::T2K_RenderGlyph(mT2K, code, dx, dy, level, cmd, &err);
        if (err)
            Forget();
        return err;
    }
    void Purge(int level)
    {
        int err = 0;
        Fontara::T2K_PurgeMemory(mT2K, level, &err);
        ASSERT_EQ(err, 0);
    }

    std::vector<uint8_t> mBytes;
    Fontara::tsiMemhandler* mStreamMem = nullptr;
    Fontara::tsiMemhandler* mMem = nullptr;
    Fontara::InputStream* mStream = nullptr;
    Fontara::sfntClass* mSfnt = nullptr;
    Fontara::T2K* mT2K = nullptr;
};

} // namespace FontaraTest
