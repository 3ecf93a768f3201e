#include <gtest/gtest.h>

#include <memory>

#include "OperationsFixture.h"
#include "zelksocial/SocialOperation.h"
#include "zelksocial/SocialUser.h"

namespace {

class ResultsOperation : public zelk::SocialOperation {
public:
    using SocialOperation::SocialOperation;
    void succeed(const char* key, fnd::Array list) { setSuccessResult(key, std::move(list)); }
    void keep(const fnd::Value& data) { keepResults(data); }
    fnd::Array& listRoom(const char* key) { return successListRoom(key); }
};

// Results that take the room a finished operation left are exactly the results asked for (no key
// or value of the last ones stays), and the values of a finished operation's results (a user it
// answered) go when it goes, as before.
TEST(SocialOperationResultsTest, ResultsInALeftRoomHoldOnlyTheirOwnEntries)
{
    zelkTest::OperationsHarness harness;
    auto user = std::make_shared<zelk::SocialUser>();
    {
        ResultsOperation first(harness.functions());
        first.keep(fnd::Value(fnd::Dictionary{{"userInfo", fnd::Array{fnd::Value(fnd::ObjectRef(user))}},
                                              {"resultCode", "0"},
                                              {"extra", "an entry the next results do not have"}}));
        EXPECT_EQ(user.use_count(), 2);
    }
    EXPECT_EQ(user.use_count(), 1) << "the finished operation's values are gone";
    struct Case {
        const char* why;
        bool success;
        fnd::Value data;
    };
    const Case cases[] = {
        {"a success result", true,
         fnd::Value(fnd::Dictionary{{"friendsList", fnd::Array{}}, {"resultCode", "0"}})},
        {"a shorter dictionary", false, fnd::Value(fnd::Dictionary{{"errorCode", "-3"}})},
        {"a longer dictionary", false,
         fnd::Value(
             fnd::Dictionary{{"a", 1}, {"b", "2"}, {"c", fnd::Array{fnd::Value(3)}}, {"d", fnd::Value()}})},
        {"no dictionary", false, fnd::Value("7001")},
        {"nothing", false, fnd::Value()},
    };
    for (const Case& c : cases) {
        ResultsOperation op(harness.functions());
        if (c.success)
            op.succeed("friendsList", fnd::Array{});
        else
            op.keep(c.data);
        EXPECT_EQ(op.completedResults(), c.data) << c.why;
        if (const fnd::Dictionary* results = op.completedResults().asDictionary()) {
            ASSERT_EQ(results->size(), c.data.asDictionary()->size()) << c.why;
            for (size_t i = 0; i < results->size(); ++i)
                EXPECT_EQ(results->entries()[i].first, c.data.asDictionary()->entries()[i].first)
                    << c.why << ": the keys in their order";
        }
    }
}

// A success list filled in place after a longer one of the same key holds only its own items,
// beside the result code.
TEST(SocialOperationResultsTest, ASuccessListFilledInPlaceHoldsOnlyItsOwnItems)
{
    zelkTest::OperationsHarness harness;
    {
        ResultsOperation first(harness.functions());
        fnd::Array& list = first.listRoom("userInfo");
        for (int i = 0; i < 5; ++i)
            list.push_back(fnd::Value(i));
    }
    ResultsOperation again(harness.functions());
    again.listRoom("userInfo").push_back(fnd::Value("only"));
    EXPECT_EQ(again.completedResults(),
              fnd::Value(fnd::Dictionary{{"userInfo", fnd::Array{fnd::Value("only")}}, {"resultCode", "0"}}));
    ResultsOperation other(harness.functions());
    other.keep(fnd::Value(fnd::Dictionary{{"errorCode", "-3"}}));
    fnd::Array& list = other.listRoom("friendsList");
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(other.completedResults(),
              fnd::Value(fnd::Dictionary{{"friendsList", fnd::Array{}}, {"resultCode", "0"}}))
        << "other results are replaced whole";
}

} // namespace
