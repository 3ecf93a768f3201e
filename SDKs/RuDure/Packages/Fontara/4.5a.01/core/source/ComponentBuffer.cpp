#include "ComponentBuffer.h"

namespace Fontara {

namespace {

constexpr int32_t kInitialWords = 1024;
// No record is longer than 8 words; growing while fewer than 10 are left keeps one always fitting.
constexpr int32_t kHeadroomWords = 10;

void Push(GlyphClass* g, int16_t word)
{
    g->componentData[g->componentWords++] = word;
}

} // namespace

uint16_t ReadComponentRecords(GlyphClass* g, InputStream* in)
{
    if (!g->componentData) {
        g->componentData = static_cast<int16_t*>(tsi_AllocMem(g->mem, kInitialWords * 2));
        g->componentWordMax = kInitialWords;
        g->componentWords = 0;
    }
    uint16_t flags;
    do {
        if (g->componentWords >= g->componentWordMax - kHeadroomWords) {
            const int32_t grown = g->componentWordMax + g->componentWordMax / 2;
            if (grown > 0x3FFFFFFF)
                tsi_Error(g->mem, kErrNoMemory);
            g->componentData = static_cast<int16_t*>(tsi_ReAllocMem(g->mem, g->componentData, grown * 2));
            g->componentWordMax = grown;
        }
        flags = static_cast<uint16_t>(ReadInt16(in));
        Push(g, static_cast<int16_t>(flags));
        Push(g, ReadInt16(in));
        Push(g, ReadInt16(in));
        if (flags & kArgsAreWords)
            Push(g, ReadInt16(in));
        int scaleWords = 0;
        if (flags & kWeHaveAScale)
            scaleWords = 1;
        else if (flags & kWeHaveAnXAndYScale)
            scaleWords = 2;
        else if (flags & kWeHaveATwoByTwo)
            scaleWords = 4;
        for (int i = 0; i < scaleWords; ++i)
            Push(g, ReadInt16(in));
    } while (flags & kMoreComponents);
    return flags;
}

} // namespace Fontara
