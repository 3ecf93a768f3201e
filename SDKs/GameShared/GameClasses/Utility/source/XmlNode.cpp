/*
 * Finds an attribute by walking the element's linked list in order; case matters, the first of
 * duplicates wins, and no match gives null.
 */
#include "HgxUtility/XmlNode.h"

#include <cstring>

namespace HgxXml {

const XmlAttribute* XmlNode::GetAttributeNamed(const char* name) const
{
    for (const XmlAttribute* attribute = mpFirstAttribute; attribute != nullptr;
         attribute = attribute->getNext()) {
        if (std::strcmp(attribute->getName(), name) == 0) {
            return attribute;
        }
    }
    return nullptr;
}

} // namespace HgxXml
