#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fnd/Value.h"

namespace {

using fnd::Dictionary;
using fnd::Value;

std::vector<std::string> DictionaryKeys(const Dictionary& dictionary)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary)
        keys.push_back(key);
    return keys;
}

// A dictionary compares its keys in turn while small and hashes them once larger: every size
// across the change finds, replaces and removes its keys, and keeps their order.
TEST(Dictionary, FindsReplacesAndRemovesInOrderAtEverySize)
{
    for (int size : {1, 7, 8, 9, 16, 17, 40, 200}) {
        SCOPED_TRACE(size);
        Dictionary dictionary;
        std::vector<std::string> order;
        for (int i = 0; i < size; ++i) {
            order.push_back("key number " + std::to_string(i));
            dictionary.set(order.back(), i);
        }
        // Replacing keeps the place.
        dictionary.set(order.front(), -1);
        EXPECT_EQ(dictionary.size(), size_t(size));
        EXPECT_EQ(DictionaryKeys(dictionary), order);
        EXPECT_EQ(dictionary[order.front()], Value(-1));
        for (int i = 1; i < size; ++i)
            EXPECT_EQ(dictionary[order[size_t(i)]], Value(i));
        EXPECT_FALSE(dictionary.contains("key number " + std::to_string(size)));
        // Every other key removed: the rest found, in their order.
        for (int i = 0; i < size; i += 2)
            EXPECT_TRUE(dictionary.remove(order[size_t(i)]));
        EXPECT_FALSE(dictionary.remove(order[0]));
        std::vector<std::string> left;
        for (int i = 1; i < size; i += 2)
            left.push_back(order[size_t(i)]);
        EXPECT_EQ(DictionaryKeys(dictionary), left);
        for (int i = 0; i < size; ++i)
            EXPECT_EQ(dictionary.contains(order[size_t(i)]), i % 2 == 1) << order[size_t(i)];
        // A copy finds what the original finds; cleared and filled again it reads as new.
        const Dictionary copy = dictionary;
        EXPECT_EQ(copy, dictionary);
        for (const std::string& key : left)
            EXPECT_NE(copy.find(key), nullptr);
        dictionary.clear();
        EXPECT_TRUE(dictionary.empty());
        for (const std::string& key : left)
            EXPECT_FALSE(dictionary.contains(key));
        dictionary.set("again", 1);
        EXPECT_EQ(DictionaryKeys(dictionary), std::vector<std::string>{"again"});
        EXPECT_EQ(dictionary["again"], Value(1));
    }
}

} // namespace
