#include <gtest/gtest.h>

#include "zelk/Zelk.h"

namespace {

int gEvents = 0;
int gLastRequest = 0;

void Handler(MTX_EventID event, int requestId, void*)
{
    ++gEvents;
    gLastRequest = requestId + event * 0;
}

TEST(ZelkTest, AnswersNeutrallyAndDeliversInjectedEventsToTheHandler)
{
    ZelkReset();
    EXPECT_FALSE(ZelkInjectEvent(MTX_EVENT_AVATARS_DONE, 1, nullptr));
    EXPECT_EQ(RegisterHandler(&Handler), 1);
    EXPECT_EQ(StartPelmar(false), 1);
    EXPECT_TRUE(GetCurrentUser().quorvexId.empty());
    EXPECT_FALSE(GetLoggingDisable());
    const int request = IsAppUser({"a"});
    EXPECT_NE(GetAvatarsByUserIds({"b"}), request);
    EXPECT_EQ(gEvents, 0) << "nothing arrives by itself";
    EXPECT_TRUE(ZelkInjectEvent(MTX_EVENT_IS_APP_USER_DONE, request, nullptr));
    EXPECT_EQ(gEvents, 1);
    EXPECT_EQ(gLastRequest, request);
    ASSERT_GE(ZelkGetCallLog().size(), 2u);
    EXPECT_EQ(ZelkGetCallLog()[0], "RegisterHandler");
    ZelkReset();
}

} // namespace
