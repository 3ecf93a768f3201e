#include "RecordingVisitor.h"

#include <cstring>

#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/VariableTdf.h"

namespace CorvaTest {

bool RecordingVisitor::visit(Tdf& tdf, const Tdf& reference)
{
    tdf.visit(*this, tdf, reference);
    return true;
}

bool RecordingVisitor::visit(TdfUnion& tdf, const TdfUnion& reference)
{
    tdf.visit(*this, tdf, reference);
    return true;
}

bool RecordingVisitor::note(uint32_t tag, const char* operation, const std::string& defaultValue)
{
    char text[5];
    tagToText(tag, text);
    mCalls.push_back(std::string(text) + ":" + operation + (defaultValue.empty() ? "" : "=" + defaultValue));
    return true;
}

std::vector<std::string> RecordingVisitor::tags() const
{
    std::vector<std::string> result;
    for (const std::string& call : mCalls)
        result.push_back(call.substr(0, call.find(':')));
    return result;
}

namespace {

// Walks the record with the other as reference; every member that differs is noted.
class EqualityChecker : public TdfVisitor {
public:
    explicit EqualityChecker(std::vector<std::string>& out) : mOut(out) { }

    bool visit(Tdf& tdf, const Tdf& reference) override
    {
        tdf.visit(*this, tdf, reference);
        return true;
    }
    bool visit(TdfUnion& tdf, const TdfUnion& reference) override
    {
        if (tdf.getActiveMemberIndex() != reference.getActiveMemberIndex())
            mOut.push_back(mPath + "VALU(index)");
        else
            tdf.visit(*this, tdf, reference);
        return true;
    }
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& v, const TdfVectorBase& r) override
    {
        if (v.vectorSize() != r.vectorSize())
            return differ(tag);
        return nested(tag, [&] { return v.visitMembers(*this, root, parent, tag, r); });
    }
    bool visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& v, const TdfMapBase& r) override
    {
        if (v.mapSize() != r.mapSize())
            return differ(tag);
        return nested(tag, [&] { return v.visitMembers(*this, root, parent, tag, r); });
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, bool& v, bool r, bool) override { return same(tag, v == r); }
    bool visit(Tdf&, Tdf&, uint32_t tag, char& v, char r, char) override { return same(tag, v == r); }
    bool visit(Tdf&, Tdf&, uint32_t tag, int8_t& v, int8_t r, int8_t) override { return same(tag, v == r); }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint8_t& v, uint8_t r, uint8_t) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int16_t& v, int16_t r, int16_t) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint16_t& v, uint16_t r, uint16_t) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int32_t& v, int32_t r, int32_t) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint32_t& v, uint32_t r, uint32_t) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int64_t& v, int64_t r, int64_t) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, uint64_t& v, uint64_t r, uint64_t) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, float& v, float r, float) override
    {
        return same(tag, std::memcmp(&v, &r, sizeof(v)) == 0);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfBitfield& v, const TdfBitfield& r) override
    {
        return same(tag, v.getBits() == r.getBits());
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfString& v, const TdfString& r, const char*, uint32_t) override
    {
        return same(tag, v.length() == r.length() && std::strcmp(v.c_str(), r.c_str()) == 0);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfBlob& v, const TdfBlob& r) override
    {
        return same(tag, v.getCount() == r.getCount() &&
                             (v.getCount() == 0 || std::memcmp(v.getData(), r.getData(), v.getCount()) == 0));
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, int32_t& v, int32_t r, const TdfEnumMap*, int32_t) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf& root, Tdf&, uint32_t tag, Tdf& v, const Tdf& r) override
    {
        return nested(tag, [&] {
            v.visit(*this, root, r);
            return true;
        });
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TdfUnion& v, const TdfUnion& r) override
    {
        return nested(tag, [&] { return visit(v, r); });
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, VariableTdfBase& v, const VariableTdfBase& r) override
    {
        if ((v.get() == nullptr) != (r.get() == nullptr))
            return differ(tag);
        if (v.get() == nullptr)
            return true;
        if (v.get()->getTdfId() != r.get()->getTdfId())
            return differ(tag);
        return nested(tag, [&] { return visit(*v.get(), *r.get()); });
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectType& v, const CorvaObjectType& r,
               const CorvaObjectType&) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, CorvaObjectId& v, const CorvaObjectId& r,
               const CorvaObjectId&) override
    {
        return same(tag, v == r);
    }
    bool visit(Tdf&, Tdf&, uint32_t tag, TimeValue& v, const TimeValue& r, const TimeValue&) override
    {
        return same(tag, v == r);
    }

private:
    std::string text(uint32_t tag) const
    {
        char t[5];
        tagToText(tag, t);
        return mPath + t;
    }
    bool differ(uint32_t tag)
    {
        mOut.push_back(text(tag));
        return true;
    }
    bool same(uint32_t tag, bool equal) { return equal ? true : differ(tag); }
    template <class F>
    bool nested(uint32_t tag, F&& walk)
    {
        const std::string saved = mPath;
        mPath = text(tag) + ".";
        walk();
        mPath = saved;
        return true;
    }

    std::vector<std::string>& mOut;
    std::string mPath;
};

} // namespace

std::vector<std::string> differences(const Tdf& record, const Tdf& reference)
{
    std::vector<std::string> out;
    EqualityChecker checker(out);
    // The checker only reads both records.
    checker.visit(const_cast<Tdf&>(record), reference);
    return out;
}

} // namespace CorvaTest
