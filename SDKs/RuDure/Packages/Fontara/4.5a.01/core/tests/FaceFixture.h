#pragma once
// Opens font bytes of any type the way the text engine does: a memory stream on a handler of its
// own, type detection, the font reader and the scaler object on another handler (which an error
// shuts down), Windows Unicode names preferred.

#include <cstdint>
#include <string>
#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/SfntClass.h"
#include "Fontara/T2K.h"

namespace FontaraTest {

class FaceFixture : public Fixture {
protected:
    void TearDown() override
    {
        CloseFace();
        Fixture::TearDown();
    }
    // Returns the error code (0: the reader and the scaler are open).
    int OpenFace(std::vector<uint8_t> bytes)
    {
        CloseFace();
        mBytes = std::move(bytes);
        int err = 0;
        mStreamMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 16);
        mMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 256);
        mStream =
            Fontara::New_InputStream3(mStreamMem, mBytes.data(), static_cast<uint32_t>(mBytes.size()), &err);
        mType = Fontara::FF_FontTypeFromStream(mStream, &err);
        if (err) {
            mStream = nullptr; // gone with its handler
            mStreamMem = nullptr;
            return err;
        }
        mSfnt = Fontara::FF_New_sfntClass(mMem, mType, 0, mStream, nullptr, nullptr, &err);
        if (!err)
            mT2K = Fontara::NewT2K(mMem, mSfnt, &err);
        if (err) {
            ForgetReader();
            return err;
        }
        mSfnt->preferedPlatformID = 3;
        mSfnt->preferedPlatformSpecificID = 1;
        return 0;
    }
    void CloseFace()
    {
        int err = 0;
        if (mT2K)
            Fontara::DeleteT2K(mT2K, &err);
        Fontara::FF_Delete_sfntClass(mSfnt, &err);
        Fontara::Delete_InputStream(mStream, &err);
        Fontara::tsi_DeleteMemhandler(mMem);
        Fontara::tsi_DeleteMemhandler(mStreamMem);
        mT2K = nullptr;
        mSfnt = nullptr;
        mStream = nullptr;
        mMem = mStreamMem = nullptr;
    }
    // After an error the reader's handler and everything on it are gone.
    void ForgetReader()
    {
        mT2K = nullptr;
        mSfnt = nullptr;
        mMem = nullptr;
    }
    int SetPixels(int ppem)
    {
        const Fontara::Fix16Dot16 matrix[4] = {ppem << 16, 0, 0, ppem << 16};
        int err = 0;
        Fontara::T2K_NewTransformation(mT2K, true, 72, 72, matrix, true, &err);
        return err;
    }
    int Render(uint32_t code, int cmd = Fontara::T2K_SCAN_CONVERT)
    {
        int err = 0;
        Fontara::T2K_RenderGlyph(mT2K, code, 0, 0, 0, cmd, &err);
        return err;
    }

    std::vector<uint8_t> mBytes;
    Fontara::tsiMemhandler* mStreamMem = nullptr;
    Fontara::tsiMemhandler* mMem = nullptr;
    Fontara::InputStream* mStream = nullptr;
    int mType = Fontara::kFontTypeNone;
    Fontara::sfntClass* mSfnt = nullptr;
    Fontara::T2K* mT2K = nullptr;
};

} // namespace FontaraTest
