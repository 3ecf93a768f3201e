#pragma once
// A compact picture of an XML tree for the tests: name[attr=value,...]{child,...}. Checks on the
// way that every child points back at its parent.

#include <gtest/gtest.h>

#include <string>

#include "HgxUtility/XmlNode.h"

namespace HgxXml {

inline std::string Dump(const XmlNode* node)
{
    if (node == nullptr) {
        return "";
    }
    std::string out = node->getName();
    if (const XmlAttribute* attribute = node->getFirstAttribute()) {
        out += '[';
        for (; attribute != nullptr; attribute = attribute->getNext()) {
            out += std::string(attribute->getName()) + "=" + attribute->getValue();
            out += attribute->getNext() != nullptr ? "," : "]";
        }
    }
    if (const XmlNode* child = node->getFirstChild()) {
        out += '{';
        for (; child != nullptr; child = child->getNextSibling()) {
            EXPECT_EQ(child->getParent(), node) << child->getName();
            out += Dump(child);
            out += child->getNextSibling() != nullptr ? "," : "}";
        }
    }
    return out;
}

} // namespace HgxXml
