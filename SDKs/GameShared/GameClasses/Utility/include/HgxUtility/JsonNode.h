#pragma once
// The nodes of a parsed JSON tree. Every node and everything it owns (names, texts, member and
// element arrays) lives on the HgxMemory::HeapMalloc heap the parser was given. A node is released
// in two steps: Destruct (heap) frees what it owns, then its owner gives the node itself back to
// the heap (heap.Free (node)).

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

    // Frees what the node owns, not the node itself.
    virtual void Destruct(HgxMemory::HeapMalloc& heap);

    int32_t getType() const { return miType; }

    // Destructs node and gives it back to heap; null is ignored.
    static void Release(JsonNode* node, HgxMemory::HeapMalloc& heap);

protected:
    explicit JsonNode(int32_t type) : miType(type) { }
    ~JsonNode() = default;

    int32_t miType;
};

class JsonObjectNode final : public JsonNode {
public:
    // One member: its name (owned, terminated UTF-16) and its value (owned).
    struct Member {
        char16_t* mpName;
        JsonNode* mpValue;
    };

    // Takes the count members at members (a block of heap holding exactly count entries, or null
    // for none).
    JsonObjectNode(Member* members, int32_t count, HgxMemory::HeapMalloc* heap)
        : JsonNode(K_TYPE_OBJECT), miMemberCount(count), miCapacity(count), mpMembers(members), mpHeap(heap)
    {
    }

    void Destruct(HgxMemory::HeapMalloc& heap) override;

    int32_t getMemberCount() const { return miMemberCount; }
    const Member& getMember(int32_t index) const { return mpMembers[index]; }

    // The first member, in the order of the text, whose name equals name exactly; null when none.
    const Member* GetMemberByName(const char16_t* name) const;
    // The same for a name given by its length (it need not be terminated).
    const Member* GetMemberByName(const char16_t* name, size_t length) const;

private:
    int32_t miMemberCount;
    int32_t miCapacity;
    Member* mpMembers;
    HgxMemory::HeapMalloc* mpHeap;
};

class JsonArrayNode final : public JsonNode {
public:
    JsonArrayNode(JsonNode** elements, int32_t count, HgxMemory::HeapMalloc* heap)
        : JsonNode(K_TYPE_ARRAY), miElementCount(count), miCapacity(count), mppElements(elements),
          mpHeap(heap)
    {
    }

    void Destruct(HgxMemory::HeapMalloc& heap) override;

    int32_t getElementCount() const { return miElementCount; }
    const JsonNode* getElement(int32_t index) const { return mppElements[index]; }

private:
    int32_t miElementCount;
    int32_t miCapacity;
    JsonNode** mppElements;
    HgxMemory::HeapMalloc* mpHeap;
};

class JsonStringNode final : public JsonNode {
public:
    // Takes text, a terminated UTF-16 block of the heap.
    explicit JsonStringNode(char16_t* text) : JsonNode(K_TYPE_STRING), mpText(text) { }

    void Destruct(HgxMemory::HeapMalloc& heap) override;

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
