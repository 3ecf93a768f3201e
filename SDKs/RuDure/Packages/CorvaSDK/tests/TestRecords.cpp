#include "TestRecords.h"

#include "CorvaSDK/TdfVisitor.h"

namespace CorvaTest {

CORVA_TDF_MEMBER_TABLE(Inner, INNER_TDF_MEMBER_INFO, CORVA_TEST_INNER)
CORVA_TDF_MEMBER_TABLE(Other, OTHER_TDF_MEMBER_INFO, CORVA_TEST_OTHER)
CORVA_TDF_MEMBER_TABLE(AllKinds, ALLKINDS_TDF_MEMBER_INFO, CORVA_TEST_ALLKINDS)
CORVA_TDF_MEMBER_TABLE(Registered, REGISTERED_TDF_MEMBER_INFO, CORVA_TEST_REGISTERED)
CORVA_TDF_REGISTRATION(Registered, "CorvaTest::Registered")

namespace {
constexpr TdfMemberInfo HOLDER_TDF_MEMBER_INFO[] = {
    {makeTag("INR") | TAG_HELD_BY_POINTER, MK_RECORD_AT, 12, offsetof(Holder, mpInner), 0, 0, nullptr},
    {makeTag("NUM"), MK_UINT32, 0, offsetof(Holder, mCount), 0, 0, nullptr},
};
} // namespace

const TdfMemberInfo* Holder::getTdfMemberInfo() const
{
    return HOLDER_TDF_MEMBER_INFO;
}

// A record with something different from its default in every member.
void fillAllKinds(AllKinds& r)
{
    const uint8_t bytes[] = {1, 2, 3, 0, 5};
    r.mBlob.setData(bytes, sizeof(bytes));
    r.mBool = false;
    r.mChar = 0;
    r.mColours.push_back(3);
    r.mColours.push_back(99); // a value its map lacks travels unchanged
    r.mEnum = 77;
    r.mFlags.setBits(0xA5A5A5A5);
    r.mFloat = -0.25f;
    r.mHeld->mName.set("held by pointer");
    r.mI16 = -300;
    r.mI32 = -70000;
    r.mI64 = INT64_MIN;
    r.mI8 = -128;
    r.mInnerList.reserve(1);
    r.mInnerList.pull_back()->mName.set("in a slot");
    Inner* own = r.mInnerList.pull_back();
    own->mName.set("on its own");
    own->mNumber = 8;
    r.mConfig["Url"].set("http://127.0.0.1:8080/path");
    r.mConfig["Game"].set("");
    r.mObjectId = {42, {4, 1}};
    r.mObjectType = {25, 1};
    r.mInner.mName.set("nested");
    r.mInner.mNumber = 11;
    Inner* mapped = detail::createInGroup<Inner>(r.getMemoryGroupId());
    mapped->mName.set("mapped");
    r.mInnerMap[7] = mapped;
    r.mName.set("longer than its limit of four");
    r.mStrings.pull_back().set("one");
    r.mStrings.pull_back().set("");
    r.mTime = TimeValue(123456789);
    r.mU16 = 1;
    r.mU32 = 2;
    r.mU64 = 3;
    r.mU8 = 4;
    r.mUnion.switchActiveMember(TestUnion::MEMBER_INNER);
    r.mUnion.getInner()->mName.set("in the union");
    r.mVariable.set(detail::createInGroup<Registered>(r.getMemoryGroupId()), true, r.getMemoryGroupId());
    static_cast<Registered*>(r.mVariable.get())->mText.set("held");
}

} // namespace CorvaTest
