// Parses the fuzz bytes as UTF-16 JSON (little-endian unit pairs; an odd last byte is dropped) on
// a fixed heap, queries the tree, releases it and checks that the heap got everything back. The
// first byte picks a small heap (so running out of heap is exercised) or a large one.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "HgxUtility/JsonDom.h"
#include "HgxUtility/JsonNode.h"
#include "HgxUtility/JsonParser.h"
#include "JsonTestHeap.h"

namespace {

void Walk(const HgxJson::JsonNode* node)
{
    using HgxJson::JsonNode;
    if (node->getType() == JsonNode::K_TYPE_OBJECT) {
        auto* object = static_cast<const HgxJson::JsonObjectNode*>(node);
        for (int32_t i = 0; i < object->getMemberCount(); ++i) {
            const auto& member = object->getMember(i);
            if (object->GetMemberByName(member.mpName) == nullptr) {
                __builtin_trap();
            }
            Walk(member.mpValue);
        }
    } else if (node->getType() == JsonNode::K_TYPE_ARRAY) {
        auto* array = static_cast<const HgxJson::JsonArrayNode*>(node);
        for (int32_t i = 0; i < array->getElementCount(); ++i) {
            Walk(array->getElement(i));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HgxJsonTest::TestHeap smallHeap(4096);
    static HgxJsonTest::TestHeap largeHeap(1 << 20);
    if (size == 0) {
        return 0;
    }
    HgxJsonTest::TestHeap& heap = (data[0] & 1) ? smallHeap : largeHeap;
    ++data;
    --size;

    const size_t length = size / 2;
    // Exactly length units: nothing past the length may be read.
    std::unique_ptr<char16_t[]> text(new char16_t[length > 0 ? length : 1]);
    for (size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }

    HgxJson::JsonParser parser;
    parser.Construct(&heap.get());
    HgxJson::JsonNode* root = parser.Parse(text.get(), length);
    if ((root == nullptr) != parser.getError()) {
        __builtin_trap();
    }
    if (root != nullptr) {
        Walk(root);
        if (root->getType() == HgxJson::JsonNode::K_TYPE_OBJECT) {
            HgxJson::JsonDom dom;
            dom.Construct(static_cast<HgxJson::JsonObjectNode*>(root), &heap.get());
            auto* object = dom.getRoot();
            if (object->getMemberCount() > 0) {
                // Use the first member's name as a path: dots and parentheses in it take the
                // namespace walk.
                const HgxJson::JsonNode* value = nullptr;
                int64_t number = 0;
                bool flag = false;
                const char16_t* string = nullptr;
                dom.TryReadValue(object->getMember(0).mpName, value);
                dom.TryReadIntValue(object->getMember(0).mpName, number);
                dom.TryReadBoolValue(object->getMember(0).mpName, flag);
                dom.TryReadStringValue(object->getMember(0).mpName, string);
            }
            dom.Destruct();
        } else {
            HgxJson::JsonNode::Release(root, heap.get());
        }
    }
    if (!heap.AllGivenBack()) {
        __builtin_trap();
    }
    return 0;
}
