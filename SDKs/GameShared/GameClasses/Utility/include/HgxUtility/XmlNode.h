#pragma once
// One element of a tree read by SimpleRuntimeXmlLoader: its name, its attributes and its child
// elements, each in file order. Character data is not kept. Nodes, attributes and their texts
// live in the loader's node arena and stay valid until its next LoadXml.

namespace HgxXml {

class XmlParser;

class XmlAttribute {
public:
    const char* getName() const { return mpName; }
    // The value with the entities &amp; &lt; &gt; &quot; and &apos; replaced.
    const char* getValue() const { return mpValue; }
    const XmlAttribute* getNext() const { return mpNext; }

private:
    friend class XmlParser;

    const char* mpName = nullptr;
    const char* mpValue = nullptr;
    XmlAttribute* mpNext = nullptr;
};

class XmlNode {
public:
    // The first attribute whose name equals name exactly (case-sensitive), or null.
    const XmlAttribute* GetAttributeNamed(const char* name) const;

    const XmlAttribute* getFirstAttribute() const { return mpFirstAttribute; }
    const XmlNode* getFirstChild() const { return mpFirstChild; }
    const char* getName() const { return mpName; }
    // Null for the root.
    const XmlNode* getParent() const { return mpParent; }
    const XmlNode* getNextSibling() const { return mpNextSibling; }

private:
    friend class XmlParser;

    XmlAttribute* mpFirstAttribute = nullptr;
    XmlNode* mpFirstChild = nullptr;
    const char* mpName = nullptr;
    XmlNode* mpParent = nullptr;
    XmlNode* mpNextSibling = nullptr;
};

} // namespace HgxXml
