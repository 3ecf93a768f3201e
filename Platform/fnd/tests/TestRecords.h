#pragma once
// Small records for the archive tests and the archive's fuzz target: an identity record with
// text and number fields (numbers kept as decimal text, as the SDK's records keep them) and a
// record that holds another.

#include <memory>
#include <string>

#include "fnd/KeyedArchiver.h"

namespace fndTest {

class CoreUserInfo : public fnd::Object {
public:
    std::string className() const override { return "CoreUserInfo"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override
    {
        coder.encode("uid", mUid);
        coder.encodeIntAsText("hwId", miHwId);
        coder.encode("tags", mTags);
    }
    bool initWithCoder(const fnd::KeyedDecoder& coder) override
    {
        mUid = coder.decodeString("uid");
        miHwId = coder.decodeInt("hwId");
        mTags = coder.decode("tags");
        return true;
    }
    bool isEqual(const fnd::Object& other) const override
    {
        const auto* user = dynamic_cast<const CoreUserInfo*>(&other);
        return user && user->mUid == mUid && user->miHwId == miHwId && user->mTags == mTags;
    }

    std::string mUid;
    int miHwId = 0;
    fnd::Value mTags;
};

class Holder : public fnd::Object {
public:
    std::string className() const override { return "Holder"; }
    void encodeWithCoder(fnd::KeyedEncoder& coder) const override
    {
        coder.encode("held", fnd::Value(mpHeld));
    }
    bool initWithCoder(const fnd::KeyedDecoder& coder) override
    {
        mpHeld = coder.decodeObject<CoreUserInfo>("held");
        // A holder without its user is not a record this code ever wrote.
        return mpHeld != nullptr;
    }
    bool isEqual(const fnd::Object& other) const override
    {
        const auto* holder = dynamic_cast<const Holder*>(&other);
        return holder && holder->mpHeld && mpHeld && holder->mpHeld->isEqual(*mpHeld);
    }

    std::shared_ptr<CoreUserInfo> mpHeld;
};

inline void RegisterTestRecords(fnd::ClassRegistry& registry)
{
    registry.registerClass<CoreUserInfo>();
    registry.registerClass<Holder>();
    registry.registerAlias("VyMTX_UserInfo", "CoreUserInfo");
}

} // namespace fndTest
