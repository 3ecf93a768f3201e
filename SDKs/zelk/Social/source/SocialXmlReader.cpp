/*
 * Parses a reply's XML text and answers lookups on it. read() has to succeed first: after a failed
 * read a lookup gives an empty list, and errorCode() then gives 0.
 */
#include "zelksocial/SocialXmlReader.h"

#include "fnd/Conversions.h"
#include "fnd/Value.h"

namespace zelk {

SocialXmlReader::SocialXmlReader() : mReader(K_ROOM)
{
    mFound.reserve(K_FOUND_ROOM);
}

bool SocialXmlReader::read(const std::string& data)
{
    if (data.compare(0, 5, "<?xml") == 0) {
        mRead = mReader.read(data);
    } else {
        mProlog.assign("<?xml").append(data, 5);
        mRead = mReader.read(mProlog);
    }
    return mRead;
}

const std::vector<fnd::XmlElement>& SocialXmlReader::elementsNamed(std::string_view name)
{
    // One list serves every lookup, errorCode() included, so a reference returned earlier changes
    // with the next call.
    mFound.clear();
    if (mRead)
        mReader.elementsNamed(name, mFound);
    return mFound;
}

int SocialXmlReader::errorCode()
{
    const std::vector<fnd::XmlElement>& errors = elementsNamed("error");
    if (errors.empty())
        return 0;
    return fnd::intValue(fnd::Value(std::string(errors.front().attr("code").value_or("0"))));
}

} // namespace zelk
