#pragma once
// The nodes of a parsed JSON tree. The whole tree (nodes, names, texts, member and element
// arrays) lives in a few blocks of the HgxMemory::HeapMalloc heap the parser was given, all owned
// by the root. The root is released in two steps: Destruct (heap) gives back every block but the
// one it stands at the start of, then its owner gives that one back (heap.Free (root)); Release
// does both. Nodes below the root own nothing and are released only with it.

#include <cstddef>
#include <cstdint>

namespace HgxMemory {
class HeapMalloc;
}

namespace HgxJson {

class JsonNode {
public:
    enum Type : int32_t {
        K_TYPE_OBJECT = 0,
        K_TYPE_ARRAY = 1,
        K_TYPE_STRING = 2,
        K_TYPE_INT = 3,
        K_TYPE_DOUBLE = 4,
        K_TYPE_BOOL = 5,
        K_TYPE_NULL = 6,
    };

    // For a root: gives back the tree's blocks but the root's own. Nothing for any other node.
    void Destruct(HgxMemory::HeapMalloc& heap);

    int32_t getType() const { return miType; }

    // Destructs a root and gives it back to heap; null is ignored.
    static void Release(JsonNode* node, HgxMemory::HeapMalloc& heap);

protected:
    explicit JsonNode(int32_t type) : miType(type) { }
    ~JsonNode() = default;

    int32_t miType;

private:
    friend class JsonParser;

    // Set on the root of a parsed tree: it stands at the start of the tree's first block.
    bool mbOwnsBlocks = false;
};

class JsonObjectNode final : public JsonNode {
public:
    // One member: its name (terminated UTF-16) and its value.
    struct Member {
        char16_t* mpName;
        JsonNode* mpValue;
    };

    // Refers to the count members at members (a block of the tree holding exactly count entries,
    // or null for none).
    JsonObjectNode(Member* members, int32_t count)
        : JsonNode(K_TYPE_OBJECT), miMemberCount(count), mpMembers(members)
    {
    }

    int32_t getMemberCount() const { return miMemberCount; }
    const Member& getMember(int32_t index) const { return mpMembers[index]; }

    // The first member, in the order of the text, whose name equals name exactly; null when none.
    const Member* GetMemberByName(const char16_t* name) const;
    // The same for a name given by its length (it need not be terminated).
    const Member* GetMemberByName(const char16_t* name, size_t length) const;

private:
    int32_t miMemberCount;
    Member* mpMembers;
};

class JsonArrayNode final : public JsonNode {
public:
    JsonArrayNode(JsonNode** elements, int32_t count)
        : JsonNode(K_TYPE_ARRAY), miElementCount(count), mppElements(elements)
    {
    }

    int32_t getElementCount() const { return miElementCount; }
    const JsonNode* getElement(int32_t index) const { return mppElements[index]; }

private:
    int32_t miElementCount;
    JsonNode** mppElements;
};

class JsonStringNode final : public JsonNode {
public:
    // Refers to text, terminated UTF-16 in a block of the tree.
    explicit JsonStringNode(char16_t* text) : JsonNode(K_TYPE_STRING), mpText(text) { }

    const char16_t* getText() const { return mpText; }

private:
    char16_t* mpText;
};

class JsonIntNode final : public JsonNode {
public:
    explicit JsonIntNode(int64_t value) : JsonNode(K_TYPE_INT), miValue(value) { }
    int64_t getValue() const { return miValue; }

private:
    int64_t miValue;
};

class JsonDoubleNode final : public JsonNode {
public:
    explicit JsonDoubleNode(double value) : JsonNode(K_TYPE_DOUBLE), mfValue(value) { }
    double getValue() const { return mfValue; }

private:
    double mfValue;
};

class JsonBoolNode final : public JsonNode {
public:
    explicit JsonBoolNode(bool value) : JsonNode(K_TYPE_BOOL), mbValue(value) { }
    bool getValue() const { return mbValue; }

private:
    bool mbValue;
};

class JsonNullNode final : public JsonNode {
public:
    JsonNullNode() : JsonNode(K_TYPE_NULL) { }
};

} // namespace HgxJson
