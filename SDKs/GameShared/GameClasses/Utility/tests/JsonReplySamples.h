/*
 * Supplies one generated document, whose size grows with the requested count, and two fixed ones
 * held as null-terminated literals. The generator splices the entry index into its fields, so a
 * test can work out expected values from the index alone. The fixed texts cover nesting, escapes,
 * nulls and signed or exponent numbers.
 */
#pragma once
// Reply-like JSON documents of the web components (friends, score recommendations, challenges),
// shared by the reader's tests, its benchmark and its fuzz corpus. All UTF-16.

#include <string>
#include <string_view>

namespace HgxJsonSamples {

// A friends list with count entries (at most 256, the reader's limit for one array).
inline std::u16string FriendsReply(int count)
{
    // The requestId needs more than 32 bits.
    std::u16string text = u"{\"status\":\"ok\",\"requestId\":123456789012,\"friends\":[";
    for (int i = 0; i < count; ++i) {
        // Decimal digits are ASCII, so widening char by char gives valid UTF-16.
        const std::u16string n = [i] {
            std::string s = std::to_string(i);
            return std::u16string(s.begin(), s.end());
        }();
        // No comma precedes the first entry, so a count of zero still closes as a valid empty
        // array.
        if (i > 0) {
            text += u",";
        }
        // Index 7 gives userId 170042, score 97731 and ratio 0.75e1, which is 7.5. The name holds
        // real accented characters, while the doubled backslashes leave escapes in nick and avatar
        // for the reader to decode.
        const std::u16string_view pieces[] = {
            u"\n  {\"userId\":1",
            n,
            u"0042, \"name\":\"Fr\u00e9d\u00e9ric ",
            n,
            u"\", \"nick\":\"\\u004e\\u00efck_",
            n,
            u"\", \"isAppUser\":",
            i % 3 == 0 ? u"true" : u"false",
            u", \"score\":9",
            n,
            u"731, \"ratio\":0.",
            n,
            u"5e1, \"avatar\":\"http:\\/\\/img.example\\/a\\/",
            n,
            u".png\", \"extra\":null}",
        };
        for (std::u16string_view piece : pieces) {
            text += piece;
        }
    }
    text += u"\n]}";
    return text;
}

// The raw literal keeps each backslash, so escapes reach the reader undecoded.
inline const char16_t* const kRecommendationsReply = uR"json({
  "status": "ok",
  "recommendations": [
    {"friendId": 1001, "name": "Ana", "level": 12, "score": 250000, "stars": 4,
     "message": "Beat my score!\nGood luck \u263A", "expires": 1.7e9},
    {"friendId": 1002, "name": "Bj\u00f6rn", "level": 3, "score": 1200, "stars": 1,
     "message": "Tab\there", "expires": 1.7e9},
    {"friendId": 1003, "name": "\u6771\u4eac", "level": 54, "score": 9999999, "stars": 5,
     "message": "", "expires": -1}
  ],
  "paging": {"offset": 0, "limit": 20, "more": false}
})json";

inline const char16_t* const kChallengeReply =
    uR"json({"challenge":{"id":"c-77","from":{"id":5,"name":"Zo\u00eb"},
"to":[{"id":6,"accepted":true},{"id":7,"accepted":false},{"id":8,"accepted":null}],
"level":{"location":2,"junction":1,"mode":"vova"},"target":{"score":123456,"crashes":42,"time":95.25}},
"status":"ok","serverTime":1357924680})json";

} // namespace HgxJsonSamples
