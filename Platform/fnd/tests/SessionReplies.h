#pragma once
// Replies the SDK's services give in a played session (state by state, as the online session test
// receives them from the local services), for the tests of their reading: the JSON reader against
// the document parser, and the heap calls of a reply read in play.

#include <string_view>

namespace fndtest {

struct SessionReply {
    const char* what;
    std::string_view text;
};

inline constexpr SessionReply K_SESSION_REPLIES[] = {
    {"the director",
     R"({"resultCode": 0, "hwId": 1, "DMGId": 31, "bundleId": "org.zarvo.game", "sellId": 2101, "p)"
     R"(roductId": 2100, "appUpgrade": 0, "briselGameCode": "zarvo", "facebookAppId": "", "serverD)"
     R"(ata": [{"key": "haldrim.m2u", "value": "https://127.0.0.1:46275"}, {"key": "haldrim.user",)"
     R"( "value": "https://127.0.0.1:46275"}, {"key": "haldrim.product", "value": "https://127.0.0)"
     R"(.1:46275"}, {"key": "haldrim.tracking", "value": "https://127.0.0.1:46275"}, {"key": "hald)"
     R"(rim.drm", "value": "https://127.0.0.1:46275"}, {"key": "haldrim.cipgl", "value": "https://)"
     R"(127.0.0.1:46275"}, {"key": "brisel.url", "value": "https://127.0.0.1:46275"}], "pollInterv)"
     R"(als": [{"key": "badgePollInterval", "value": "300"}]})"},
    {"a user id", R"({"resultCode": 0, "uid": "600001", "isAnon": false, "byPass": false})"},
    {"the server switches",
     R"({"resultCode": 0, "switchPair": [{"switchName": "pelmarLoginDisabled", "switchOn": false},)"
     R"( {"switchName": "pelmarDeroRurinDisabled", "switchOn": false}, {"switchName": "pelmarUIDis)"
     R"(abled", "switchOn": false}, {"switchName": "pelmarLogoDisabled", "switchOn": false}]})"},
    {"an accepted request", R"({"resultCode": 0})"},
    {"a sign-in",
     R"({"resultCode": 0, "encryptedToken": "enc-42HouYYbDpdyYB8QFyRy8SKDpIQ6-X7A", "user": {"uid")"
     R"(: "600001", "quorvexId": "9000001", "username": "Driver", "displayName": "Driver", "lastLo)"
     R"(gin": "2026-12-30T01:23Z", "email": "driver@example.org"}})"},
    {"an auth token",
     R"({"resultCode": 0, "authToken": "auth-6-uVjz6aW31IUEyTjS8eY__QWNEP3px0", "uid": "600001"})"},
    {"the telemetry filters", R"({"resultCode": 0, "appDisabled": 0, "eventsDisabled": []})"},
    {"a friend list (XML)", R"(<?xml version="1.0" encoding="UTF-8"?><users></users>)"},
    {"invitations (XML)", R"(<?xml version="1.0" encoding="UTF-8"?><invitations></invitations>)"},
    {"the games catalogue",
     R"({"resultCode": 0, "games": [{"plovSellId": 2101, "velmakDMGId": 31, "plovProductId": 2100,)"
     R"( "bundleId": "org.zarvo.game", "bundleIdentifier": "org.zarvo.game", "title": "Zarvo", "dm)"
     R"(gIconURL": "https://127.0.0.1:46275/velmak-iphone-gameframe/icon/2101.png", "gameURL": "ht)"
     R"(tps://127.0.0.1:46275/velmak-iphone-gameframe/game?sellid=2101", "storeURL": "https://127.)"
     R"(0.0.1:46275/velmak-iphone-gameframe/store?p=2100", "challengeable": true}]})"},
    {"avatars (XML)",
     R"(<?xml version="1.0" encoding="UTF-8"?><users><user><userId>9000001</userId><avatar><avatar)"
     R"(Id>101</avatarId><orderNumber>1</orderNumber><link>https://127.0.0.1:46275/avatar/image/10)"
     R"(1_0.png;https://127.0.0.1:46275/avatar/image/101_1.png;https://127.0.0.1:46275/avatar/imag)"
     R"(e/101_2.png</link><isRecent>false</isRecent><statusName>active</statusName><statusId>1</st)"
     R"(atusId><typeName>standard</typeName><typeId>1</typeId><galleryName>gallery.name.wexlamobil)"
     R"(e</galleryName><galleryId>1</galleryId></avatar></user></users>)"},
    {"the news feed", R"({"resultCode": 0, "newsFeed": []})"},
    {"a telemetry post", R"({"resultCode": 0, "received": 1})"},
};

} // namespace fndtest
