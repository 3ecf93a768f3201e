// Feeds text to the XML parse as the loader does (the whole file with a NUL after it), but in an
// exact-size copy so that any read past the NUL is caught, and with a small node arena so that a
// full arena is reached too. Then checks the tree it leaves: names and values within their
// limits, children pointing back at their parents, as many elements as counted.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "Check.h"
#include "FuzzTarget.h"
#include "HgxMemory/LinearMalloc.h"
#include "HgxUtility/XmlNode.h"
#include "XmlParser.h"

namespace {

using FuzzSupport::Check;

constexpr size_t K_ARENA_SIZE = 16 * 1024;

// Walks the tree in file order without recursion (nesting may be as deep as the text is long).
int32_t CheckTree(const HgxXml::XmlNode* root)
{
    using HgxXml::XmlParser;
    int32_t count = 0;
    const HgxXml::XmlNode* node = root;
    while (node != nullptr) {
        ++count;
        Check(std::strlen(node->getName()) <= XmlParser::K_MAX_NAME_LENGTH);
        for (const HgxXml::XmlAttribute* a = node->getFirstAttribute(); a != nullptr; a = a->getNext()) {
            Check(std::strlen(a->getName()) <= XmlParser::K_MAX_NAME_LENGTH);
            Check(std::strlen(a->getValue()) <= XmlParser::K_MAX_VALUE_LENGTH);
        }
        if (const HgxXml::XmlNode* child = node->getFirstChild()) {
            Check(child->getParent() == node);
            node = child;
            continue;
        }
        while (node != nullptr && node->getNextSibling() == nullptr) {
            node = node->getParent();
        }
        if (node != nullptr) {
            Check(node->getNextSibling()->getParent() == node->getParent());
            node = node->getNextSibling();
        }
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';

    struct AlignedDelete {
        void operator()(unsigned char* block) const { ::operator delete(block, std::align_val_t(16)); }
    };
    std::unique_ptr<unsigned char, AlignedDelete> block(
        static_cast<unsigned char*>(::operator new(K_ARENA_SIZE, std::align_val_t(16))));
    HgxMemory::LinearMalloc arena;
    arena.Construct();
    arena.Create(block.get(), K_ARENA_SIZE);
    arena.SetAlignment(16);

    HgxXml::XmlParser parser;
    const HgxXml::EXmlParseStop stop = parser.Parse(&arena, text.get());
    Check(stop == HgxXml::E_XML_PARSE_STOP_NONE || parser.getStopOffset() <= size);
    Check(parser.getRoot() == nullptr || parser.getRoot()->getParent() == nullptr);
    Check(CheckTree(parser.getRoot()) == parser.getElementCount());
    return 0;
}
