/*
 * Opens the file at construction, feeds its bytes to a record reader and closes it at destruction.
 */
#include "LangFileSource.h"

namespace ZarvoLib {

LangFileSource::LangFileSource(const vystl::wstring& path) : mPath(path)
{
    mpFile = std::fopen(getPathForLog().c_str(), "rb");
}

LangFileSource::~LangFileSource()
{
    if (mpFile)
        std::fclose(mpFile);
}

int32_t LangFileSource::Read(void* context, uint8_t* buffer, int32_t count)
{
    auto* self = static_cast<LangFileSource*>(context);
    // A negative count would become a huge size_t in the fread call, so it ends here.
    if (!self->mpFile || count <= 0)
        return 0;
    return int32_t(std::fread(buffer, 1, size_t(count), self->mpFile));
}

std::string LangFileSource::getPathForLog() const
{
    std::string narrow;
    for (char16_t unit : mPath)
        narrow += unit < 0x80 ? char(unit) : '?';
    return narrow;
}

} // namespace ZarvoLib
