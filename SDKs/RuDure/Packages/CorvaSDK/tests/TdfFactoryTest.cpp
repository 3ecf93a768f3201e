// The record factory, registrations and variable members.
#include <gtest/gtest.h>

#include "CorvaSDK/TdfFactory.h"
#include "CorvaSDK/VariableTdf.h"
#include "CorvaTestSupport.h"
#include "TdfCopier.h"
#include "TestRecords.h"

namespace CorvaTest {
namespace {

// Registers record creators under ids, creates records through the factory and lets variable
// members use it. A TdfRegistration enters the shared factory when it is constructed and leaves it
// when it is destroyed, so the scopes in these tests decide what can be found. As other
// registrations live in the same factory, counts are compared with a value taken at the start. A
// variable member carries an ownership flag along with its record, and the allocator's live count
// shows whether it freed what it should.
class TdfFactoryTest : public RecordTest { };

// Differs from createOther in the type it makes, so a test can tell from a created record which
// registration served it.
Tdf* createInner(MemoryGroupId group)
{
    return detail::createInGroup<Inner>(group);
}

Tdf* createOther(MemoryGroupId group)
{
    return detail::createInGroup<Other>(group);
}

// The tests register this id and the offsets 1, 2 and 31 from it; offset 5 stays unregistered.
// None of them may belong to another registration, because the first one for an id wins.
constexpr uint32_t K_TEST_ID = 0x7E570100;

TEST_F(TdfFactoryTest, StaticRegistrationFindsTheTypeByItsId)
{
    const TdfRegistration* registration = TdfFactory::get().find(Registered::TDF_ID);
    ASSERT_NE(registration, nullptr);
    EXPECT_STREQ(registration->getFullName(), "CorvaTest::Registered");
    EXPECT_FALSE(registration->isHeapOwned());
    Tdf* record = TdfFactory::get().create(Registered::TDF_ID, 0x81);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getTdfId(), Registered::TDF_ID);
    EXPECT_TRUE(record->isRegisteredTdf());
    EXPECT_EQ(record->getMemoryGroupId(), 0x81);
    EXPECT_EQ(mAllocator.miLastFlags, 0);
    destroyTdf(record);
    Inner plain;
    // A type without a registration answers id 0, which therefore cannot name a registered type.
    EXPECT_EQ(plain.getTdfId(), 0u);
    EXPECT_FALSE(plain.isRegisteredTdf());
}

TEST_F(TdfFactoryTest, SecondRegistrationOfAnIdKeepsTheFirst)
{
    const uint32_t countBefore = TdfFactory::get().getCount();
    {
        TdfRegistration first("First", &createInner, K_TEST_ID);
        {
            TdfRegistration second("Second", &createOther, K_TEST_ID);
            EXPECT_EQ(TdfFactory::get().find(K_TEST_ID), &first);
            EXPECT_EQ(TdfFactory::get().getCount(), countBefore + 1);
        }
        // The duplicate that was never added leaves the first in place when it goes.
        EXPECT_EQ(TdfFactory::get().find(K_TEST_ID), &first);
        // Ids sharing a chain (same id % 31) are told apart.
        TdfRegistration sameChain("SameChain", &createOther, K_TEST_ID + 31);
        EXPECT_EQ(TdfFactory::get().find(K_TEST_ID + 31), &sameChain);
        EXPECT_EQ(TdfFactory::get().find(K_TEST_ID), &first);
        Tdf* record = TdfFactory::get().create(K_TEST_ID, 0);
        // An Inner, not an Other, shows that create also picks the right entry of the shared
        // chain.
        EXPECT_STREQ(record->getClassName(), "Inner");
        destroyTdf(record);
    }
    EXPECT_EQ(TdfFactory::get().find(K_TEST_ID), nullptr);
    EXPECT_EQ(TdfFactory::get().getCount(), countBefore);
    // Deregistering an id nobody registered changes nothing.
    TdfFactory::get().deregisterTdf(K_TEST_ID + 5);
    EXPECT_EQ(TdfFactory::get().getCount(), countBefore);
}

TEST_F(TdfFactoryTest, RegistrationNamesAreCutAndTerminated)
{
    const std::string longName(200, 'N');
    TdfRegistration registration(longName.c_str(), &createInner, K_TEST_ID + 1);
    EXPECT_EQ(std::string(registration.getFullName()), std::string(127, 'N'));
    TdfRegistration unnamed(nullptr, &createInner, K_TEST_ID + 2);
    EXPECT_STREQ(unnamed.getFullName(), "");
}

TEST_F(TdfFactoryTest, VariableMemberCreatesOnlyRegisteredTypes)
{
    VariableTdfBase member;
    EXPECT_EQ(member.getMemoryGroupId(), 0);
    EXPECT_EQ(member.getCopyMemoryGroupId(), 1);
    EXPECT_FALSE(member.isOwned());
    Tdf* created = member.create(Registered::TDF_ID, true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(member.get(), created);
    EXPECT_TRUE(member.isOwned());
    // Id 0 keeps what it holds.
    EXPECT_EQ(member.create(0, false), created);
    // The false passed along with id 0 is not taken over, so the held record will still be freed.
    EXPECT_TRUE(member.isOwned());
    // An unregistered id frees the held record and leaves the member empty.
    EXPECT_EQ(member.create(0x7E57FFFF, true), nullptr);
    EXPECT_EQ(member.get(), nullptr);
    EXPECT_EQ(mAllocator.miLive, 0);
}

TEST_F(TdfFactoryTest, VariableMemberFreesOnlyWhatItOwns)
{
    // Declared outside the inner scopes so that it outlives both members that borrow it.
    Inner local;
    {
        VariableTdfBase member;
        member.set(&local, false, 0);
        member.clear();
        // Set again after clear, so that both ways of letting go, clear and destruction, meet a
        // borrowed record.
        member.set(&local, false, 0);
    }
    local.mName.set("still usable");
    EXPECT_STREQ(local.mName.c_str(), "still usable");
    {
        VariableTdfBase member;
        // The last argument repeats the group the record was made in.
        member.set(detail::createInGroup<Inner>(2), true, 2);
        EXPECT_EQ(mAllocator.miLive, 2); // local's string and the held record
    }
    EXPECT_EQ(mAllocator.miLive, 1); // local's string
}

TEST_F(TdfFactoryTest, EmptyVariableMemberCopiesAsEmpty)
{
    VariableTdfBase source;
    VariableTdfBase target;
    // Gives the target a record first; otherwise an empty target at the end would prove nothing.
    target.create(Registered::TDF_ID, true);
    TdfCopier copier;
    Inner root;
    // An empty source is a successful copy that empties the target, not one that leaves it alone.
    EXPECT_TRUE(source.copyInto(copier, root, root, makeTag("VAR"), target));
    EXPECT_EQ(target.get(), nullptr);
}

} // namespace
} // namespace CorvaTest
