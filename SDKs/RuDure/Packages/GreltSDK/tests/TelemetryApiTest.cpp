// The telemetry module: line format, attributes, filter rules, options, the authentication text
// and country list, and batches reaching the project's lobby test server on loopback (fields,
// the 4,096-byte split, the key on a new connection, scrambling).
#include "GreltSDK/Socket.h"
#include "GreltSDK/TelemetryApi.h"
#include "GreltTestSupport.h"
#include "Platform/TimeBase.h"
#include "PythonPeer.h"
#include "telemetry/TelemetryApiState.h"
#include "telemetry/TelemetryScramble.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kTelemetryLobbyServer = std::string(ZARVO_TEST_DIR) + "/peers/lobby_server.py";
constexpr uint32_t kGame = 0x47414D45; // "GAME"
constexpr uint32_t kLevl = 0x4C45564C; // "LEVL"
constexpr uint32_t kStrt = 0x53545254; // "STRT"
constexpr uint32_t kMenu = 0x4D454E55; // "MENU"
// Taking the literal as an array of five characters makes the compiler reject any code that is not
// four characters and a terminator.
constexpr int32_t kTelemetryCode(const char (&c)[5])
{
    return GRELT_CODE(c[0], c[1], c[2], c[3]);
}

// Gives each test a fresh module with a 20,480-byte buffer under a held clock, so the time in
// every line is known exactly. No server is involved; tests read the pending text straight from
// the module.
class TelemetryApiTest : public GreltTest::Fixture {
protected:
    void SetUp() override
    {
        GreltTest::Fixture::SetUp();
        // Held before the module is created, because lines count their seconds from its start. It
        // begins at 7,000 seconds, yet the first line is stamped 0.
        Platform::TimeBase::SetOverride(uint64_t{7000000} * 1000);
        mRef = TelemetryApiCreateEx(0, 1, 20480);
        ASSERT_NE(mRef, nullptr);
    }
    void TearDown() override
    {
        TelemetryApiDestroy(mRef);
        // Settings are shared by the whole process, so they are put back for the next test.
        TelemetryApiSetSettings(K_TELEMETRYAPI_SETTINGS_DEFAULT);
        GreltTest::Fixture::TearDown();
    }
    // An event without attributes is written with "-" in their place, which keeps its line at 37
    // bytes.
    TelemetryApiEvent3T Event(uint32_t module, const char* level = nullptr)
    {
        TelemetryApiEvent3T event;
        TelemetryApiInitEvent3(&event, module, kLevl, kStrt);
        if (level != nullptr)
            TelemetryApiEncAttributeString(&event, "LEVL", level);
        return event;
    }
    // Copies by the stored length, so it does not depend on a terminator in the buffer.
    std::string Pending() const { return std::string(mRef->pEvents, static_cast<size_t>(mRef->iEventLen)); }
    TelemetryApiRefT* mRef = nullptr;
};

TEST_F(TelemetryApiTest, LinesCarryTimeModeSequenceCodesAndAttributes)
{
    TelemetryApiEvent3T event;
    ASSERT_EQ(TelemetryApiInitEvent3(&event, kGame, kLevl, kStrt), 0);
    // The result is the length of the line: 11 bytes of time and mode, 9 of sequence number, 15
    // for three codes with their slashes, and 2 for "-,".
    EXPECT_EQ(TelemetryApiSubmitEvent3(mRef, &event), 37);
    EXPECT_EQ(Pending(), "00000000/-;00000000/GAME/LEVL/STRT/-,");

    Platform::TimeBase::AdvanceOverride(uint64_t{75} * 1000 * 1000); // 75 s
    // Sets the character written after the time. The '#' on the next line is refused and leaves
    // '+' in force, as the second line shows.
    ASSERT_EQ(TelemetryApiControl(mRef, kTelemetryCode("logc"), '+', nullptr), 0);
    EXPECT_EQ(TelemetryApiControl(mRef, kTelemetryCode("logc"), '#', nullptr), -1);
    EXPECT_EQ(TelemetryApiEncAttributeInt(&event, "LEVL", 3), 0);
    // The blank and the slash both become underscores in the value, since a slash already divides
    // the parts of a line.
    EXPECT_EQ(TelemetryApiEncAttributeString(&event, "SKIN", "red car/2"), 0);
    EXPECT_EQ(TelemetryApiEncAttributeFloat(&event, "TIME", 2.5f), 0);
    EXPECT_EQ(TelemetryApiEncAttributeChar(&event, "GRAD", 'A'), 0);
    // A replaced attribute moves to the end, which is why LEVL=12 comes after GRAD in the line.
    EXPECT_EQ(TelemetryApiEncAttributeInt(&event, "LEVL", 12), 0); // replaces
    const std::string before(event.strAttributes);
    EXPECT_GT(TelemetryApiSubmitEvent3(mRef, &event), 0);
    // Time and sequence number are both hexadecimal: 75 seconds is 4B.
    EXPECT_EQ(Pending(), "00000000/-;00000000/GAME/LEVL/STRT/-,"
                         "0000004B/+;00000001/GAME/LEVL/STRT/SKIN=red_car_2&TIME=2.5&GRAD=A&LEVL=12,");
    EXPECT_EQ(before, event.strAttributes); // the caller's event is left as it was
    EXPECT_EQ(mRef->iLineCount, 2);
}

TEST_F(TelemetryApiTest, BadCodesTokensAndCharactersAreRefused)
{
    TelemetryApiEvent3T event;
    // The bad character is found at submit time, not when the event is set up.
    TelemetryApiInitEvent3(&event, 0x47234D45 /* "G#ME" */, kLevl, kStrt);
    EXPECT_EQ(TelemetryApiSubmitEvent3(mRef, &event), TELEMETRY_ERR_BADTOKEN);
    EXPECT_EQ(TelemetryApiSubmitEvent3(nullptr, &event), TELEMETRY_ERR_BADARG);
    // Attribute names must have exactly four characters.
    EXPECT_EQ(TelemetryApiEncAttributeInt(&event, "LEV", 1), TELEMETRY_ERR_BADTOKEN);
    EXPECT_EQ(TelemetryApiEncAttributeInt(&event, "LE=L", 1), TELEMETRY_ERR_BADTOKEN);
    EXPECT_EQ(TelemetryApiEncAttributeChar(&event, "GRAD", '='), TELEMETRY_ERR_BADTOKEN);
    EXPECT_EQ(TelemetryApiEncAttributeString(&event, "NAME", nullptr), TELEMETRY_ERR_BADARG);
    // A string that does not fit leaves no partial field.
    ASSERT_EQ(TelemetryApiEncAttributeString(&event, "NAME", "short"), 0);
    EXPECT_EQ(TelemetryApiEncAttributeString(&event, "NAME", std::string(251, 'x').c_str()),
              TELEMETRY_ERR_NOROOM);
    // The earlier "short" is gone as well: a failed replacement leaves no NAME at all, not the old
    // value.
    EXPECT_STREQ(event.strAttributes, "");
    TelemetryApiRefT* none = TelemetryApiCreate(0, 0);
    TelemetryApiInitEvent3(&event, kGame, kLevl, kStrt);
    // A module without an event buffer has its own error, separate from the one for a full buffer.
    EXPECT_EQ(TelemetryApiSubmitEvent3(none, &event), TELEMETRY_ERR_NOBUFFER);
    TelemetryApiDestroy(none);
}

TEST_F(TelemetryApiTest, FilterRulesDecideByTheLastMatch)
{
    struct Case {
        const char* rules;
        uint32_t module;
        std::vector<std::pair<const char*, int32_t>> attributes;
        bool kept;
        const char* why;
    } cases[] = {
        {"-****/****", kGame, {}, false, "drop all"},
        {"-****/****,+GAME/****", kGame, {}, true, "drop all, then keep GAME"},
        {"-****/****,+GAME/****", kMenu, {}, false, "other modules stay dropped"},
        {"+GAME/****,-****/****", kGame, {}, false, "the other order drops all"},
        {"-****/****/****/&LEVL=3", kGame, {{"LEVL", 35}}, false, "LEVL=35 begins with 3"},
        {"-****/****/****/&LEVL=3",
         kGame,
         {{"LEVL", 35}, {"SCOR", 1}},
         true,
         "closed: one attribute too many"},
        {"-****/****/****/&LEVL=3*", kGame, {{"LEVL", 35}, {"SCOR", 1}}, false, "open condition"},
        {"-****/****/****/&LEVL=3*", kGame, {{"XLEVL", 3}}, true, "names match whole"},
        {"-****/****/****/&LEVL", kGame, {{"LEVL", 9}}, false, "a name alone"},
        {"-GAME/LEVL/MENU", kGame, {}, true, "string code differs"},
        {"-G#ME/****,-GAME/LE*L,-****", kGame, {}, true, "malformed rules are skipped"},
        {"", kGame, {}, true, "no rules"},
    };
    for (const Case& c : cases) {
        // Replaces the rules of the case before, so an earlier drop-all does not reach into the
        // next case.
        TelemetryApiFilter(mRef, c.rules);
        TelemetryApiEvent3T event;
        TelemetryApiInitEvent3(&event, c.module, kLevl, kStrt);
        for (const auto& [token, value] : c.attributes) {
            // The encoder refuses names that are not four characters long, so the five-letter name
            // is appended to the attribute text by hand.
            if (std::strlen(token) == 4)
                TelemetryApiEncAttributeInt(&event, token, value);
            else
                std::strcat(event.strAttributes, "XLEVL=3\n");
        }
        const int32_t result = TelemetryApiSubmitEvent3(mRef, &event);
        // A kept event returns the length of its line, which is above 0; the errors are not.
        EXPECT_EQ(result > 0, c.kept) << c.why;
        if (!c.kept) {
            EXPECT_EQ(result, TELEMETRY_ERR_FILTERED) << c.why;
        }
    }
}

// Shows how 'stio' and 'stim' choose the stamp. TRUE gives FFFFFFFF, and False gives the module's
// own 3 seconds even with 'stim' at 1. After "maybe", which is neither, the line carries FFFFFFFF
// again.
TEST_F(TelemetryApiTest, ServerTimeOptionsAndThreshold)
{
    TelemetryApiEvent3T event = Event(kGame);
    Platform::TimeBase::AdvanceOverride(uint64_t{3} * 1000 * 1000);
    TelemetryApiControl(mRef, kTelemetryCode("stio"), 0, "TRUE");
    TelemetryApiSubmitEvent3(mRef, &event);
    TelemetryApiControl(mRef, kTelemetryCode("stio"), 0, "False");
    TelemetryApiControl(mRef, kTelemetryCode("stim"), 1, nullptr);
    TelemetryApiSubmitEvent3(mRef, &event);
    TelemetryApiControl(mRef, kTelemetryCode("stio"), 0, "maybe");
    TelemetryApiSubmitEvent3(mRef, &event);
    EXPECT_EQ(Pending(), "FFFFFFFF/-;00000000/GAME/LEVL/STRT/-,"
                         "00000003/-;00000001/GAME/LEVL/STRT/-,"
                         "FFFFFFFF/-;00000002/GAME/LEVL/STRT/-,");
    TelemetryApiControl(mRef, kTelemetryCode("thrs"), 0, nullptr);
    EXPECT_EQ(mRef->iThreshold, 1);
    TelemetryApiControl(mRef, kTelemetryCode("thrs"), 150, nullptr);
    // The argument is not stored as given: 0 and 150 both read back as 1, while 50 reads back as
    // 32.
    EXPECT_EQ(mRef->iThreshold, 1);
    TelemetryApiControl(mRef, kTelemetryCode("thrs"), 50, nullptr);
    EXPECT_EQ(mRef->iThreshold, 32);
}

TEST_F(TelemetryApiTest, AFullBufferRefusesLines)
{
    // The size comes to 89 bytes. Two lines take 74, and the 15 left over cannot hold a third line
    // of 37.
    TelemetryApiRefT* small = TelemetryApiCreateEx(0, 0, 5 + 37 * 2 + 10);
    TelemetryApiEvent3T event = Event(kGame);
    EXPECT_EQ(TelemetryApiSubmitEvent3(small, &event), 37);
    EXPECT_EQ(TelemetryApiSubmitEvent3(small, &event), 37);
    EXPECT_EQ(TelemetryApiSubmitEvent3(small, &event), TELEMETRY_ERR_NOROOM);
    TelemetryApiDestroy(small);
}

TEST_F(TelemetryApiTest, AuthenticationText)
{
    struct Case {
        const char* text;
        int32_t result;
    } cases[] = {
        {"", -1},
        {",1,enGB,key", -1},
        {"host", kTelemetryCode("miss")},
        {"host,1", kTelemetryCode("miss")},
        {"host,1,enGB", kTelemetryCode("miss")},
        {nullptr, TELEMETRY_ERR_BADARG},
    };
    // The text is host, port, locale and key, parted by commas. An empty host gives -1, and
    // leaving out later parts gives 'miss'.
    for (const Case& c : cases)
        EXPECT_EQ(TelemetryApiAuthent(mRef, c.text), c.result) << (c.text ? c.text : "null");
    EXPECT_EQ(mRef->strServer[0], 0); // nothing is taken from a refused text
    const std::string longKey = "h,1,enGB," + std::string(257, 'k');
    // A key of 257 characters gets its own code, apart from the one for a missing part.
    EXPECT_EQ(TelemetryApiAuthent(mRef, longKey.c_str()), kTelemetryCode("invp"));
    Platform::TimeBase::AdvanceOverride(uint64_t{9} * 1000 * 1000);
    // The key arrives escaped, so "%25" is stored as a single '%'. The country is the last two
    // letters of the locale.
    ASSERT_EQ(TelemetryApiAuthent(mRef, "127.0.0.1,9946,enGB,s3cr%25t"), 0);
    EXPECT_STREQ(mRef->strServer, "127.0.0.1");
    EXPECT_EQ(mRef->iPort, 9946);
    EXPECT_STREQ(mRef->strCountry, "GB");
    EXPECT_STREQ(mRef->strKey, "s3cr%t");
    // Counted in seconds from the creation of the module, like the times in the lines.
    EXPECT_EQ(mRef->uAuthTime, 9u);
}

// Goes through the reasons a flush can be refused, lifting one before testing the next. The line
// stays in the buffer all the way.
TEST_F(TelemetryApiTest, HaltAndDisabledCountriesKeepLinesPending)
{
    ASSERT_EQ(TelemetryApiAuthent(mRef, "127.0.0.1,1,engb,key"), 0);
    ASSERT_EQ(TelemetryApiConnect(mRef), 1);
    TelemetryApiEvent3T event = Event(kGame);
    TelemetryApiSubmitEvent3(mRef, &event);
    EXPECT_EQ(TelemetryApiControl(mRef, kTelemetryCode("flsh"), 0, nullptr), -1); // halted at creation
    // Lifts the halt, so that the next refusal can come only from the country list.
    TelemetryApiControl(mRef, kTelemetryCode("halt"), 0, nullptr);
    TelemetryApiControl(mRef, kTelemetryCode("cdbl"), 0, "US,GB");
    // The locale was given in lower case and the list in upper case, so the comparison must ignore
    // case.
    EXPECT_EQ(mRef->bCountryDisabled, 1);
    EXPECT_EQ(TelemetryApiControl(mRef, kTelemetryCode("flsh"), 0, nullptr), -1);
    EXPECT_EQ(TelemetryApiUpdate(mRef), 0);
    // The new list replaces the old one and no longer names GB, which leaves the 'unbl' setting
    // below as the reason for the refusal.
    TelemetryApiControl(mRef, kTelemetryCode("cdbl"), 0, "US,FR");
    TelemetryApiControl(mRef, kTelemetryCode("unbl"), 0, nullptr);
    EXPECT_EQ(TelemetryApiControl(mRef, kTelemetryCode("flsh"), 0, nullptr), -1);
    // Refused flushes neither send nor drop the line.
    EXPECT_EQ(mRef->iLineCount, 1);
    TelemetryApiControl(mRef, kTelemetryCode("unbl"), 1, nullptr);
    TelemetryApiDisconnect(mRef);
    EXPECT_EQ(TelemetryApiUpdate(mRef), TELEMETRY_ERR_NOTCONNECTED);
}

TEST_F(TelemetryApiTest, ScrambledTextsReadBack)
{
    const std::string key = K_TELEMETRYAPI_SETTINGS_DEFAULT.scrambleKey;
    // The samples cover no text at all, text with line breaks and '=' signs, and text that ends in
    // '='.
    for (const std::string& text :
         {std::string(""), std::string("T=1\nSTR=\nTLM3=00000000/-;00000000/GAME/A/B/-"),
          std::string("Quiet rivers hold old maps.===")}) {
        char scrambled[128];
        const int32_t length = TelemetryScramble(scrambled, sizeof(scrambled), text.data(),
                                                 static_cast<int32_t>(text.size()), key.c_str());
        ASSERT_GT(length, 0);
        EXPECT_EQ(scrambled[0], '@');
        for (int32_t i = 1; i < length; ++i) {
            // The scrambled text travels as a field value, where an '=' could be taken for the
            // start of another field.
            EXPECT_NE(scrambled[i], '=');
            // The test for above 0 leaves out bytes from 128 up, which are negative where char is
            // signed.
            EXPECT_FALSE(scrambled[i] > 0 && scrambled[i] < 22);
        }
        char back[128];
        EXPECT_EQ(TelemetryUnscramble(back, sizeof(back), scrambled, key.c_str()),
                  static_cast<int32_t>(text.size()));
        EXPECT_EQ(text, back);
    }
    char back[8];
    EXPECT_EQ(TelemetryUnscramble(back, sizeof(back), "@ff-abc", key.c_str()), -1);
    // A text that does not start with '@' is not scrambled text, so it is refused and not returned
    // unchanged.
    EXPECT_EQ(TelemetryUnscramble(back, sizeof(back), "nothing", key.c_str()), -1);
    char small[8];
    // Ten characters and the leading '@' do not fit in eight bytes, and the call fails without
    // cutting the text.
    EXPECT_EQ(TelemetryScramble(small, sizeof(small), "0123456789", 10, key.c_str()), -1);
}

// Against the lobby test server. The clock is held while events are stamped, so each line's
// seconds are known however slow the machine, then steps with the polling loop.
class TelemetrySendTest : public GreltTest::Fixture {
protected:
    void SetUp() override
    {
        GreltTest::Fixture::SetUp();
        // These tests use real connections, so the socket module has to be running, with its
        // receive thread, before the telemetry module connects.
        ASSERT_EQ(SocketCreate(0), 0);
    }
    void TearDown() override
    {
        // The telemetry module goes first, while the base fixture it runs on is still in place.
        TelemetryApiDestroy(mRef);
        TelemetryApiSetSettings(K_TELEMETRYAPI_SETTINGS_DEFAULT);
        GreltTest::Fixture::TearDown();
    }
    // Starts the server and a connected, running module with the key "k y".
    void Start(GreltTest::PythonPeer& server)
    {
        // Waits for a complete line, so the port is not read while only some of its digits have
        // been printed.
        ASSERT_TRUE(server.WaitForText("\n"));
        // The port number starts after the first five characters of that line.
        const int port = std::atoi(server.output().c_str() + 5);
        // Held before creation, so events submitted before Packets starts to move the clock are
        // stamped 0.
        Platform::TimeBase::SetOverride(uint64_t{7000000} * 1000);
        mRef = TelemetryApiCreateEx(0, 1, 20480);
        // "%20" stands for the blank in the key, which lets the tests see the key quoted in the
        // packet.
        const std::string auth = "127.0.0.1," + std::to_string(port) + ",enUS,k%20y";
        ASSERT_EQ(TelemetryApiAuthent(mRef, auth.c_str()), 0);
        ASSERT_EQ(TelemetryApiConnect(mRef), 1);
        // A module starts out halted and would send nothing without this.
        TelemetryApiControl(mRef, kTelemetryCode("halt"), 0, nullptr);
    }
    // Updates the module until the server has printed count packets; their payloads.
    std::vector<std::string> Packets(GreltTest::PythonPeer& server, size_t count)
    {
        // Taken from the real clock, because the loop moves the held one itself.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::vector<std::string> packets;
        while (std::chrono::steady_clock::now() < limit) {
            TelemetryApiUpdate(mRef);
            server.ReadAvailable();
            // The whole output is parsed again on each pass, so a packet that was only partly
            // printed last time is picked up complete.
            packets.clear();
            const std::string& out = server.output();
            for (size_t at = 0; (at = out.find("got ", at)) != std::string::npos;) {
                const size_t end = out.find('\n', at);
                // The last line has not been ended yet, so it is left for the next pass.
                if (end == std::string::npos)
                    break;
                std::string bytes;
                // Skips "got " and 24 hex digits, which is a 12-byte header, and then turns each
                // pair of digits into one byte: "41" becomes 'A'.
                for (size_t i = at + 4 + 24; i + 1 < end; i += 2)
                    bytes += static_cast<char>(std::strtol(out.substr(i, 2).c_str(), nullptr, 16));
                packets.push_back(bytes);
                at = end;
            }
            if (packets.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Moves the held clock by the same 2 ms the thread slept, so that timers in the module
            // go on running.
            Platform::TimeBase::AdvanceOverride(2000);
        }
        return packets;
    }
    TelemetryApiRefT* mRef = nullptr;
};

TEST_F(TelemetrySendTest, BatchesGoAsWholeLinesWithTheKeyOnANewConnection)
{
    // The server greets with a '&beg' packet, which the module reads and drops.
    GreltTest::PythonPeer server({kTelemetryLobbyServer, "26626567000000000000001349444e543d3100"});
    Start(server);
    // 5,000 bytes of lines of 100 bytes each.
    TelemetryApiEvent3T event;
    TelemetryApiInitEvent3(&event, kGame, kLevl, kStrt);
    // 35 bytes up to the attributes, 5 for "NAME=", 59 letters and the comma make exactly 100.
    TelemetryApiEncAttributeString(&event, "NAME", std::string(59, 'n').c_str());
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(TelemetryApiSubmitEvent3(mRef, &event), 100);

    const std::vector<std::string> packets = Packets(server, 2);
    ASSERT_EQ(packets.size(), 2u);
    const std::string& first = packets[0];
    // The payload is sent with its terminator, which the size checks below have to allow for.
    ASSERT_EQ(first.back(), '\0');
    const size_t tlm = first.find("TLM3=");
    ASSERT_NE(tlm, std::string::npos);
    // The time is zero because the batch starts with lines stamped at second 0.
    EXPECT_EQ(first.substr(0, tlm), "T=00000000\nSTR=\n");
    const size_t auth = first.find("\nAUTH=\"k y\"\n");
    ASSERT_NE(auth, std::string::npos);
    // The AUTH field is 12 bytes long with both of its line feeds, so it must end right before the
    // terminator.
    EXPECT_EQ(auth + 12, first.size() - 1); // the key ends the packet
    const std::string batch = first.substr(tlm + 5, auth - tlm - 5);
    // A 41st line would bring the batch to 4,100 bytes, over the limit of 4,096, and lines are not
    // split.
    EXPECT_EQ(batch.size(), 40u * 100 - 1); // 40 whole lines, the last ',' dropped
    EXPECT_EQ(batch.substr(0, 40), "00000000/-;00000000/GAME/LEVL/STRT/NAME=");
    // The rest goes with the next batch, on the same connection: no key again.
    const std::string& second = packets[1];
    EXPECT_EQ(second.find("AUTH"), std::string::npos);
    const std::string rest = second.substr(second.find("TLM3=") + 5);
    EXPECT_EQ(rest.size(), 10u * 100 - 1 + 1); // with the packet's terminator
    // 28 is hexadecimal for 40, so the second batch carries on exactly where the first one
    // stopped.
    EXPECT_EQ(rest.substr(0, 20), "00000000/-;00000028/");
    // Lines leave the buffer once they have been sent.
    EXPECT_EQ(mRef->iLineCount, 0);
}

TEST_F(TelemetrySendTest, ScrambledBatchesDecodeBackAndAnonymousKeysGoAsAnon)
{
    TelemetryApiSettingsT settings{};
    std::strcpy(settings.scrambleKey, "another key");
    // Set before the module is created and put back in TearDown, since the key belongs to the
    // process and not to one module.
    TelemetryApiSetSettings(settings);
    GreltTest::PythonPeer server({kTelemetryLobbyServer});
    Start(server);
    TelemetryApiControl(mRef, kTelemetryCode("cryp"), 1, nullptr);
    TelemetryApiControl(mRef, kTelemetryCode("anon"), 1, nullptr);
    // The packet shows this as "SUB=ab12": the value is cut at the dash.
    TelemetryApiControl(mRef, kTelemetryCode("subd"), 0, "ab12-x");
    TelemetryApiEvent3T event;
    TelemetryApiInitEvent3(&event, kGame, kLevl, kStrt);
    TelemetryApiEncAttributeInt(&event, "LEVL", 3);
    ASSERT_GT(TelemetryApiSubmitEvent3(mRef, &event), 0);
    TelemetryApiSubmitEvent3(mRef, &event);

    const std::vector<std::string> packets = Packets(server, 1);
    ASSERT_EQ(packets.size(), 1u);
    const std::string& packet = packets[0];
    // The SUB field comes ahead of the time, and STR holds '^' where the unscrambled packet has
    // nothing.
    EXPECT_EQ(packet.rfind("SUB=ab12\nT=00000000\nSTR=^", 0), 0u);
    const size_t tlm = packet.find("TLM3=@");
    ASSERT_NE(tlm, std::string::npos);
    // With 'anon' set, the same key goes out under this name in place of AUTH.
    const size_t anon = packet.find("\nANON=\"k y\"\n");
    ASSERT_NE(anon, std::string::npos);
    // The value runs from after "TLM3=", five characters, up to the line feed that opens the ANON
    // field.
    const std::string value = packet.substr(tlm + 5, anon - tlm - 5);
    char batch[256];
    // Only the key set at the top turns the value back into text, so this also shows that the
    // module used the new setting.
    ASSERT_GT(TelemetryUnscramble(batch, sizeof(batch), value.c_str(), "another key"), 0);
    EXPECT_STREQ(batch,
                 "00000000/-;00000000/GAME/LEVL/STRT/LEVL=3,00000000/-;00000001/GAME/LEVL/STRT/LEVL=3");
}

// Does without Start, because no server may be needed: the module is never given an authentication
// text, so it has neither key nor address.
TEST_F(TelemetrySendTest, NoKeyNoSendUnlessAllowed)
{
    mRef = TelemetryApiCreateEx(0, 1, 2048);
    TelemetryApiConnect(mRef);
    TelemetryApiControl(mRef, kTelemetryCode("halt"), 0, nullptr);
    TelemetryApiEvent3T event;
    TelemetryApiInitEvent3(&event, kGame, kLevl, kStrt);
    TelemetryApiSubmitEvent3(mRef, &event);
    // Refused for want of a key, although the module is connected and no longer halted.
    EXPECT_EQ(TelemetryApiUpdate(mRef), -1);
    TelemetryApiControl(mRef, kTelemetryCode("auth"), 1, nullptr);
    EXPECT_EQ(TelemetryApiUpdate(mRef), -1); // still no server address
    // Two refused updates leave the line waiting in the buffer.
    EXPECT_EQ(mRef->iLineCount, 1);
}

} // namespace
