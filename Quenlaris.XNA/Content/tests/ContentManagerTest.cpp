/*
 * Checks that each Load builds a separate object from the asset name, while the manager's other
 * calls give null or empty results.
 */
#include <gtest/gtest.h>

#include <memory>

#include "XnaContent/ContentManager.h"

namespace {

// Load needs only a constructor that accepts the asset name.
struct Asset {
    explicit Asset(const vystl::wstring& name) : msName(name) { }
    vystl::wstring msName;
};

} // namespace

TEST(ContentManager, LoadConstructsANewObjectEachTime)
{
    Microsoft::Xna::Framework::Content::ContentManager content;
    std::unique_ptr<Asset> first(content.Load<Asset>(u"SOUNDS/ENGINE"));
    std::unique_ptr<Asset> second(content.Load<Asset>(u"SOUNDS/ENGINE"));
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->msName, u"SOUNDS/ENGINE");
    EXPECT_EQ(content.OpenStream(u"SOUNDS/ENGINE"), nullptr);
    EXPECT_TRUE(content.getRootDirectory().empty());
    content.Unload();
}
