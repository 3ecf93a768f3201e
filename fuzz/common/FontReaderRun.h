#pragma once
// Opens fuzz bytes as a font of one type through the font reader, on a stream handler and a
// reader handler of their own, and hands the reader to the target's body. The body returns false
// when an error ended the reader (its handler is then gone); otherwise the reader and its handler
// are freed here. A refused open must carry a code the target knows.

#include <cstddef>
#include <cstdint>

#include "Check.h"
#include "Fontara/SfntClass.h"

namespace FuzzSupport {

template <class Known, class Body>
void RunFontReader(const uint8_t* data, size_t size, int fontType, Known knownError, Body body)
{
    using namespace Fontara;
    int err = 0;
    tsiMemhandler* streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
    Check(streamMem != nullptr, "no handler");
    InputStream* in = New_InputStream3(streamMem, data, static_cast<uint32_t>(size), &err);
    Check(err == 0, "no stream");
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 96);
    sfntClass* font = FF_New_sfntClass(mem, fontType, 0, in, nullptr, nullptr, &err);
    if (err) {
        Check(font == nullptr && knownError(err), "unknown reader error");
    } else if (body(font, mem)) {
        FF_Delete_sfntClass(font, &err);
        tsi_DeleteMemhandler(mem);
    }
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(streamMem);
}

} // namespace FuzzSupport
