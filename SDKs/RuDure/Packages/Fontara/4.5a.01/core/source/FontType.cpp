// Font type detection: each test reads a fixed prefix from offset 0 and seeks back; the first
// that succeeds decides.
#include <cstring>

#include "ErrorExit.h"
#include "Fontara/SfntClass.h"

namespace Fontara {

namespace {

bool IsSfntVersion(const uint8_t* b)
{
    return std::memcmp(b, "OTTO", 4) == 0 ||
           (b[0] == 0 && (b[1] == 1 || b[1] == 2) && b[2] == 0 && b[3] == 0);
}

void ReadPrefix(InputStream* in, uint8_t* b, int32_t n)
{
    Seek_InputStream(in, 0);
    ReadSegment(in, b, n);
    Seek_InputStream(in, 0);
}

struct DirectoryFacts {
    bool cffOrDsig = false;
    bool outlinesOrBitmaps = false;
};

DirectoryFacts ReadDirectory(InputStream* in)
{
    Seek_InputStream(in, 0);
    sfnt_OffsetTable* dir = New_sfnt_OffsetTable(in->mem, in);
    DirectoryFacts facts;
    facts.cffOrDsig = FindTable(dir, Tag("DSIG")) || FindTable(dir, Tag("CFF "));
    facts.outlinesOrBitmaps = FindTable(dir, Tag("loca")) || FindTable(dir, Tag("sloc")) ||
                              FindTable(dir, Tag("EBDT")) || FindTable(dir, Tag("bloc"));
    Delete_sfnt_OffsetTable(dir);
    Seek_InputStream(in, 0);
    return facts;
}

int Detect(InputStream* in)
{
    uint8_t b[150];
    ReadPrefix(in, b, 10);
    if (IsSfntVersion(b)) {
        const DirectoryFacts facts = ReadDirectory(in);
        if (facts.cffOrDsig)
            return kFontTypeOpenType;
        if (facts.outlinesOrBitmaps)
            return kFontTypeTrueType;
    }
    if (std::memcmp(b, "true", 4) == 0 || std::memcmp(b, "ttcf", 4) == 0)
        return kFontTypeTrueType;
    if (std::memcmp(b, "PFR", 3) == 0)
        return kFontTypePFR;
    ReadPrefix(in, b, 150);
    const int h = b[2];
    if (b[0] == 1 && h <= 145) {
        const int k = b[h + 4];
        if (k != 0 && k < 146 - h && b[h + k + 4] == 0)
            return kFontTypeCFF;
    }
    ReadPrefix(in, b, 16);
    if (b[0] == '%' && b[1] == '!')
        return kFontTypeType1;
    for (int i = 1; i <= 13; ++i) {
        if (b[i] == '%')
            return b[i + 1] == '!' ? kFontTypeType1 : kFontTypeNone;
    }
    return kFontTypeNone;
}

} // namespace

int FF_FontTypeFromStream(InputStream* in, int* errCode)
{
    int local;
    int* err = errCode ? errCode : &local;
    const int type = FF_RunEntryPoint<int>(in->mem, err, -1, [&] { return Detect(in); });
    return *err ? *err : type;
}

} // namespace Fontara
