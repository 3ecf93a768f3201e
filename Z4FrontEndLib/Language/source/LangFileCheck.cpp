/*
 * Sits between a record reader and its real byte source, so the checksum's bytes are gathered
 * while the records are decoded, without a second pass.
 */
#include "LangFileCheck.h"

#include "HgxCore/Crc32.h"

namespace ZarvoLib {

int32_t LangFileCheck::Read(void* check, uint8_t* buffer, int32_t count)
{
    auto* self = static_cast<LangFileCheck*>(check);
    const int32_t got = self->mRead(self->mpContext, buffer, count);
    if (self->mbChecking && got > 0)
        self->maBytes.insert(self->maBytes.end(), buffer, buffer + got);
    return got;
}

void LangFileCheck::Take(const LangRecord& first)
{
    if (first.mName != K_NAME)
        return;
    // The reader never asks for more than the field it is decoding, so no byte after this record
    // has passed yet.
    mbChecking = true;
    muExpectedCrc = static_cast<uint32_t>(first.miValue1);
    muExpectedBytes = static_cast<uint32_t>(first.miValue2);
}

const char* LangFileCheck::Verify() const
{
    if (!mbChecking)
        return nullptr;
    // Sizes come first, so a short file is called short, not damaged.
    if (maBytes.size() < muExpectedBytes)
        return "it is cut short";
    if (maBytes.size() > muExpectedBytes)
        return "it holds more bytes than its check record counts";
    if (HgxCore::CalculateCrc32(maBytes.data(), maBytes.size()) != muExpectedCrc)
        return "its bytes do not match its check record: some texts are damaged";
    return nullptr;
}

} // namespace ZarvoLib
