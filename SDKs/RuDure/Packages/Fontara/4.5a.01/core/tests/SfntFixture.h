#pragma once
// Opens font bytes the way the text engine does: a stream handler with a memory stream, type
// detection, and a reader on a handler of its own.

#include "FontaraTestSupport.h"
#include "Fontara/SfntClass.h"
#include "SfntBuilder.h"

namespace FontaraTest {

class SfntFixture : public Fixture {
protected:
    void TearDown() override
    {
        Close();
        Fixture::TearDown();
    }
    // Detects the type and, for a font, makes the reader; returns the error code (0: none).
    int Open(Bytes bytes, int32_t fontIndex = 0)
    {
        Close();
        mBytes = std::move(bytes);
        int err = 0;
        mStreamMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 16);
        mMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 96);
        mStream =
            Fontara::New_InputStream3(mStreamMem, mBytes.data(), static_cast<uint32_t>(mBytes.size()), &err);
        mType = Fontara::FF_FontTypeFromStream(mStream, &err);
        if (err) {
            mStream = nullptr;
            mStreamMem = nullptr;
            return err;
        }
        if (mType == Fontara::kFontTypeNone)
            return 0;
        mSfnt = Fontara::FF_New_sfntClass(mMem, mType, fontIndex, mStream, nullptr, nullptr, &err);
        if (err)
            mMem = nullptr; // shut down by the error
        return err;
    }
    void Close()
    {
        int err = 0;
        Fontara::FF_Delete_sfntClass(mSfnt, &err);
        Fontara::Delete_InputStream(mStream, &err);
        Fontara::tsi_DeleteMemhandler(mMem);
        Fontara::tsi_DeleteMemhandler(mStreamMem);
        mSfnt = nullptr;
        mStream = nullptr;
        mMem = mStreamMem = nullptr;
    }
    // Runs a lookup of the reader under an entry point; after an error nothing is left open.
    template <class Body>
    int Lookup(Body&& body)
    {
        const int err = RunEntry(mMem, body);
        if (err) {
            mSfnt = nullptr;
            mMem = nullptr;
        }
        return err;
    }

    Bytes mBytes;
    Fontara::tsiMemhandler* mStreamMem = nullptr;
    Fontara::tsiMemhandler* mMem = nullptr;
    Fontara::InputStream* mStream = nullptr;
    Fontara::sfntClass* mSfnt = nullptr;
    int mType = 0;
};

} // namespace FontaraTest
