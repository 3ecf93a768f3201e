#pragma once
// The check record a string file may begin with. The format has no header, so the data builder
// writes the check as a record whose name is no string id's ("FILE CHECK": ids hold no inner
// space), which readers that do not know it drop like any unknown record: value 1 holds the
// CRC-32 of every byte after the record, value 2 their count. A file that carries it is known to be
// cut short, grown or changed anywhere after it; one without it is read as before, unchecked.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LangRecordReader.h"

namespace ZarvoLib {

class LangFileCheck {
public:
    static constexpr const char16_t* K_NAME = u"FILE CHECK";

    // A byte source that hands on the bytes of another and keeps those read after the check
    // record (once Take has found it).
    LangFileCheck(LangRecordReader::ReadFunction read, void* context) : mRead(read), mpContext(context) { }
    static int32_t Read(void* check, uint8_t* buffer, int32_t count);

    // Looks at the file's first record: when it is the check record, what follows is checked.
    void Take(const LangRecord& first);
    // Null when the file carries no check or passes it; else why it fails, in plain ASCII.
    const char* Verify() const;

private:
    LangRecordReader::ReadFunction mRead;
    void* mpContext;
    bool mbChecking = false;
    uint32_t muExpectedCrc = 0;
    uint32_t muExpectedBytes = 0;
    std::vector<uint8_t> maBytes;
};

} // namespace ZarvoLib
