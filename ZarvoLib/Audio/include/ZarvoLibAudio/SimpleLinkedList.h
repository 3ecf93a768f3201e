#pragma once
// A doubly linked list over a pool of nodes made up front: adding and removing items never
// allocates, and the list holds at most its capacity. Finding an item is a walk from the head.

#include "VySTL/vector.h"

namespace ZarvoLib {

template <class T>
class SimpleLinkedList {
public:
    struct Node {
        Node* mpNext = nullptr;
        Node* mpPrevious = nullptr;
        T mItem = mDefaultItem;

        // The item of a free node.
        static inline const T mDefaultItem{};
    };

    explicit SimpleLinkedList(int capacity) : maNodes(static_cast<size_t>(capacity))
    {
        mapFree.reserve(maNodes.size());
        for (Node& node : maNodes)
            mapFree.push_back(&node);
    }
    SimpleLinkedList(const SimpleLinkedList&) = delete;
    SimpleLinkedList& operator=(const SimpleLinkedList&) = delete;

    Node* getHead() const { return mpHead; }
    Node* getTail() const { return mpTail; }
    int getCount() const { return miCount; }
    int getCapacity() const { return static_cast<int>(maNodes.size()); }
    int getFreeCount() const { return static_cast<int>(mapFree.size()); }

    // Appends the item at the tail; false (and nothing changes) when every node is taken.
    bool AddLast(const T& item)
    {
        if (mapFree.empty())
            return false;
        Node* node = mapFree.back();
        mapFree.pop_back();
        node->mItem = item;
        node->mpPrevious = mpTail;
        node->mpNext = nullptr;
        if (mpTail)
            mpTail->mpNext = node;
        else
            mpHead = node;
        mpTail = node;
        ++miCount;
        return true;
    }

    // Unlinks the first node from the head that holds the item and gives it back to the pool;
    // false when no node holds it.
    bool Remove(const T& item)
    {
        Node* node = mpHead;
        while (node && node->mItem != item)
            node = node->mpNext;
        if (!node)
            return false;
        if (node->mpPrevious)
            node->mpPrevious->mpNext = node->mpNext;
        else
            mpHead = node->mpNext;
        if (node->mpNext)
            node->mpNext->mpPrevious = node->mpPrevious;
        else
            mpTail = node->mpPrevious;
        --miCount;
        node->mpNext = node->mpPrevious = nullptr;
        node->mItem = Node::mDefaultItem;
        mapFree.push_back(node);
        return true;
    }

private:
    vystl::vector<Node> maNodes;
    // The free nodes, used as a stack.
    vystl::vector<Node*> mapFree;
    Node* mpHead = nullptr;
    Node* mpTail = nullptr;
    int miCount = 0;
};

} // namespace ZarvoLib
