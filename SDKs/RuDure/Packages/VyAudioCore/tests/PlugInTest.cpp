// The plug-in model and the registry: attribute conversions, default conversion, the table of
// every plug-in type, and signal connections.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AudioHarness.h"
#include "VyAudioCore/core/PlugInRegistration.h"

using namespace AudioTest;

namespace {

// "TAt0": one attribute of each type, and an attribute callback that logs every write.
enum {
    // These values index both maAttributes and the first entries of sAttributedParams, so the enum
    // and the table must keep the same order. ATTR_COUNT sizes the array and is the attribute
    // count given in the descriptor.
    ATTR_FLOAT,
    ATTR_INT,
    ATTR_UNSIGNED,
    ATTR_BOOL,
    ATTR_STRING,
    ATTR_POINTER,
    ATTR_DOUBLE,
    ATTR_ENUM,
    ATTR_COUNT
};

struct Attributed : PlugIn {
    // Reports the size of the whole struct, so that the memory given to CreateInstance also covers
    // the members added to PlugIn.
    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(Attributed); }
    static bool CreateInstance(PlugIn* instance, const Param*)
    {
        Attributed* plugIn = Initialize<Attributed>(instance);
        // Gives the base class the storage for the attributes. Before a first write the slots hold
        // the descriptor's converted defaults, which the write test compares bit by bit.
        plugIn->InitializeAttributes(plugIn->maAttributes);
        plugIn->mAttributeCallback = &Attributed::OnAttribute;
        return true;
    }
    static int Process(PlugIn*, Mixer*, bool) { return 1; }
    static void OnAttribute(PlugIn* plugIn, int index, Param* attribute)
    {
        Attributed* self = static_cast<Attributed*>(plugIn);
        self->maWrites.push_back(index);
        // The callback must be given the stored slot itself, not a copy of it.
        EXPECT_EQ(attribute, &self->maAttributes[index]);
    }
    Param maAttributes[ATTR_COUNT];
    std::vector<int> maWrites;
};

const PlugInModule kAttributedModule = {nullptr, nullptr, &Attributed::Process, nullptr};
// The first eight entries follow the enum and the last two belong to event 0. Defaults are written
// as doubles and converted in place on registration, which is why the table is not const. Values
// such as 7.9 for an unsigned, or 5.0 for a string, make the conversion visible.
ParameterDescRunTime sAttributedParams[] = {
    {ParamFlags(PARAMTYPE_FLOAT), Param::Double(0.03), 0, 0, nullptr},
    {ParamFlags(PARAMTYPE_INT), Param::Double(400.0), 0, 0, nullptr},
    {ParamFlags(PARAMTYPE_UNSIGNED), Param::Double(7.9), 0, 0, nullptr},
    {ParamFlags(PARAMTYPE_BOOL), Param::Double(1.0), 0, 0, nullptr},
    {ParamFlags(PARAMTYPE_STRING), Param::Double(5.0), 0, 0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(5.0), 0, 0, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE), Param::Double(2.5), 0, 0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(3.0), 0, 0, nullptr},
    // event 0's two parameters
    {ParamFlags(PARAMTYPE_FLOAT), Param::Double(-1.5), 0, 0, nullptr},
    {ParamFlags(PARAMTYPE_INT), Param::Double(-7.0), 0, 0, nullptr},
};
// Event 0 takes two parameters and event 1 none; the second serves to show that nothing is written
// for it.
EventDescRunTime sAttributedEvents[] = {{2, nullptr}, {0, nullptr}};
// The counts near the end must match the tables: ATTR_COUNT attributes and 2 events. Event 0's
// parameters therefore start at entry ATTR_COUNT of the shared parameter table.
PlugInDescRunTime sAttributedDesc = {"Attributed",
                                     &Attributed::GetSize,
                                     &Attributed::CreateInstance,
                                     &kAttributedModule,
                                     nullptr,
                                     sAttributedParams,
                                     sAttributedEvents,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     FourCC("TAt0"),
                                     PLUGINTYPE_STANDARD,
                                     0,
                                     ATTR_COUNT,
                                     2,
                                     0,
                                     {0, 0},
                                     0,
                                     0};

// "TFd0": a feeder signal whose disconnect callback logs its owner.
struct Feeder : PlugIn {
    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(Feeder); }
    static bool CreateInstance(PlugIn* instance, const Param*)
    {
        Feeder* plugIn = Initialize<Feeder>(instance);
        plugIn->InitializeSignals(&plugIn->mSignal, &Feeder::OnDisconnect);
        return true;
    }
    static int Process(PlugIn*, Mixer*, bool) { return 1; }
    // Appends the owner on each disconnect, so the log shows the order in which feeders were
    // dropped as well as their number.
    static void OnDisconnect(PlugIn* owner, Signal* signal)
    {
        EXPECT_EQ(signal, &static_cast<Feeder*>(owner)->mSignal);
        sDisconnected.push_back(owner);
    }
    Signal mSignal;
    // One log shared by all feeders, since the tests compare the order across several instances.
    // Being static it outlives a test, so SetUp() empties it.
    static std::vector<PlugIn*> sDisconnected;
};
std::vector<PlugIn*> Feeder::sDisconnected;

const PlugInModule kFeederModule = {nullptr, nullptr, &Feeder::Process, nullptr};
SignalDescRunTime sFeederSignals[] = {{nullptr, SIGNALKIND_FEEDER}};
// No parameters and no events: the type exists for its single feeder signal.
PlugInDescRunTime sFeederDesc = {"Feeder",
                                 &Feeder::GetSize,
                                 &Feeder::CreateInstance,
                                 &kFeederModule,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 sFeederSignals,
                                 nullptr,
                                 nullptr,
                                 FourCC("TFd0"),
                                 PLUGINTYPE_STANDARD,
                                 0,
                                 0,
                                 0,
                                 1,
                                 {0, 0},
                                 0,
                                 0};

// Starts a fresh engine for each test and registers the two local types with it, so that voices
// can be built from their descriptors. The descriptors are static and are registered again by
// every SetUp(), so converting their defaults must leave already converted values alone.
class PlugInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mEngine.Start());
        mpSystem = mEngine.mpSystem;
        mpSystem->Lock();
        mpSystem->mpPlugInRegistry->RegisterPlugInRunTime(&sAttributedDesc);
        mpSystem->mpPlugInRegistry->RegisterPlugInRunTime(&sFeederDesc);
        mpSystem->Unlock();
        Feeder::sDisconnected.clear();
    }
    void TearDown() override
    {
        mEngine.Stop();
        EXPECT_EQ(mEngine.mMemory.miLive.load(), 0);
    }

    // Builds a stage 0 voice of two channels with the plug-in alone in it. Gives null if the voice
    // could not be created, which the callers check before use.
    Attributed* CreateAttributed()
    {
        Voice* voice = mEngine.CreateVoice(0, {{nullptr, &sAttributedDesc, 2}});
        return voice ? static_cast<Attributed*>(voice->GetPlugIn(0)) : nullptr;
    }

    Engine mEngine;
    System* mpSystem = nullptr;
};

TEST_F(PlugInTest, DefaultsAreConvertedOnceToTheirTypes)
{
    const ParameterDescRunTime* params = sAttributedDesc.mpParameters;
    // No conversion has been asked for in this test: the one done during SetUp() is what these
    // lines see.
    EXPECT_EQ(params[ATTR_FLOAT].mDefault.GetType(), PARAMTYPE_FLOAT);
    EXPECT_EQ(params[ATTR_FLOAT].mDefault.mFloat, 0.03f);
    EXPECT_EQ(params[ATTR_INT].mDefault.mInt, 400);
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(params[ATTR_UNSIGNED].mDefault.mUnsigned, 7u);
    EXPECT_EQ(params[ATTR_BOOL].mDefault.GetType(), PARAMTYPE_BOOL);
    EXPECT_EQ(params[ATTR_BOOL].mDefault.mBool, 1);
    // A number cannot stand for an address, so the 5.0 written in the table becomes null.
    EXPECT_EQ(params[ATTR_STRING].mDefault.mpString, nullptr);
    EXPECT_EQ(params[ATTR_POINTER].mDefault.mpPointer, nullptr);
    EXPECT_EQ(params[ATTR_DOUBLE].mDefault.GetType(), 0); // untagged
    EXPECT_EQ(params[ATTR_DOUBLE].mDefault.mDouble, 2.5);
    // Enums are stored and tagged as ints, so code that switches on the stored type has no enum
    // case to handle.
    EXPECT_EQ(params[ATTR_ENUM].mDefault.GetType(), PARAMTYPE_INT);
    EXPECT_EQ(params[ATTR_ENUM].mDefault.mInt, 3);
    // A second pass must change nothing. If it took the stored int 400 for a double again, the
    // value would be ruined.
    PlugInRegistry::OptimizeDefaultValues(&sAttributedDesc);
    EXPECT_EQ(params[ATTR_INT].mDefault.mInt, 400);
    EXPECT_EQ(params[ATTR_FLOAT].mDefault.mFloat, 0.03f);

    Param event[2];
    InitEventParams(mpSystem, &sAttributedDesc, 0, event);
    EXPECT_EQ(event[0].mFloat, -1.5f);
    EXPECT_EQ(event[1].mInt, -7);
    // The 99 is a marker: it survives only if neither call writes to the parameter. Event 1 exists
    // but is empty, and 5 is beyond the two events of the type.
    Param untouched = Param::Int(99);
    InitEventParams(mpSystem, &sAttributedDesc, 1, &untouched); // no parameters
    InitEventParams(mpSystem, &sAttributedDesc, 5, &untouched); // no such event
    EXPECT_EQ(untouched.mInt, 99);
}

TEST_F(PlugInTest, AttributeWritesConvertToTheAttributesType)
{
    // The expected text names the stored type as well as the value, so one comparison covers both.
    struct Case {
        int miIndex;
        float mValue;
        const char* mpExpected; // how the stored value reads back
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Ints are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. A negative value for an unsigned
    // gives 0, and NaN gives 0 for an int but 1 for a bool. String, pointer and double attributes
    // keep their defaults under a float write.
    const Case cases[] = {
        {ATTR_FLOAT, 1.25f, "float 1.25"},
        {ATTR_INT, 2.9f, "int 2"},
        {ATTR_INT, -2.9f, "int -2"},
        {ATTR_INT, -1e10f, "int -2147483648"}, // saturates, as the ARM conversion does
        {ATTR_INT, nan, "int 0"},
        {ATTR_UNSIGNED, 3.99f, "unsigned 3"},
        {ATTR_UNSIGNED, -5.0f, "unsigned 0"},
        {ATTR_BOOL, 0.5f, "bool 1"},
        {ATTR_BOOL, 0.0f, "bool 0"},
        {ATTR_BOOL, nan, "bool 1"}, // NaN is not 0.0
        {ATTR_ENUM, 1.7f, "int 1"},
        {ATTR_STRING, 4.0f, "string null"}, // unchanged
        {ATTR_POINTER, 4.0f, "pointer null"},
        {ATTR_DOUBLE, 4.0f, "double 2.5"},
    };
    for (const Case& c : cases) {
        // A new plug-in for each case starts from the defaults and an empty log, so one write must
        // leave exactly one entry.
        Attributed* plugIn = CreateAttributed();
        ASSERT_NE(plugIn, nullptr);
        mpSystem->Lock();
        plugIn->SetAttributeFloat(c.miIndex, c.mValue);
        // Copied under the same lock as the write and before the mix, to catch a write that is
        // applied at once.
        const Param before = plugIn->maAttributes[c.miIndex];
        mpSystem->Unlock();
        EXPECT_EQ(before.mBits, sAttributedDesc.mpParameters[c.miIndex].mDefault.mBits)
            << "queued, not applied";
        mEngine.Mix();
        const Param& value = plugIn->maAttributes[c.miIndex];
        std::string read;
        switch (value.GetType()) {
        case PARAMTYPE_FLOAT:
            // std::to_string prints six decimals, so 1.25 becomes "1.250000" and the first four
            // characters are kept.
            read = "float " + std::to_string(value.mFloat).substr(0, 4);
            break;
        case PARAMTYPE_INT:
            read = "int " + std::to_string(value.mInt);
            break;
        case PARAMTYPE_UNSIGNED:
            read = "unsigned " + std::to_string(value.mUnsigned);
            break;
        case PARAMTYPE_BOOL:
            read = "bool " + std::to_string(value.mBool);
            break;
        case PARAMTYPE_STRING:
            read = value.mpString ? "string set" : "string null";
            break;
        case PARAMTYPE_POINTER:
            read = value.mpPointer ? "pointer set" : "pointer null";
            break;
        // Doubles carry the tag 0, which matches none of the cases above.
        default:
            read = "double " + std::to_string(value.mDouble).substr(0, 3);
        }
        EXPECT_EQ(read, c.mpExpected) << "attribute " << c.miIndex << " set to " << c.mValue;
        // The entry is expected even for the string, pointer and double cases, where the stored
        // value does not change.
        EXPECT_EQ(plugIn->maWrites, std::vector<int>{c.miIndex}) << "the callback runs for every type";
        mpSystem->Lock();
        plugIn->mpVoice->Release();
        mpSystem->Unlock();
    }
}

TEST_F(PlugInTest, AttributeReadsGiveFloatsOrZero)
{
    Attributed* plugIn = CreateAttributed();
    ASSERT_NE(plugIn, nullptr);
    mpSystem->Lock();
    EXPECT_EQ(plugIn->GetAttributeFloat(ATTR_FLOAT), 0.03f);
    EXPECT_EQ(plugIn->GetAttributeFloat(ATTR_INT), 400.0f);
    EXPECT_EQ(plugIn->GetAttributeFloat(ATTR_UNSIGNED), 7.0f);
    EXPECT_EQ(plugIn->GetAttributeFloat(ATTR_BOOL), 1.0f);
    EXPECT_EQ(plugIn->GetAttributeFloat(ATTR_STRING), 0.0f);
    EXPECT_EQ(plugIn->GetAttributeFloat(ATTR_POINTER), 0.0f);
    // The attribute holds 2.5, yet a double reads as 0 through the float getter, as strings and
    // pointers do.
    EXPECT_EQ(plugIn->GetAttributeFloat(ATTR_DOUBLE), 0.0f);
    EXPECT_EQ(plugIn->GetAttributeFloat(ATTR_ENUM), 3.0f);
    // Beyond the type's attributes: nothing is read, nothing is queued.
    EXPECT_EQ(plugIn->GetAttributeFloat(ATTR_COUNT), 0.0f);
    EXPECT_EQ(plugIn->GetAttributeFloat(-1), 0.0f);
    // The used size of the command buffer shows whether a call queued something. ATTR_COUNT is the
    // first index past the end and -1 lies before the start; neither may add a command.
    const int32_t used = mpSystem->mCommandBufferUsed;
    plugIn->SetAttributeFloat(ATTR_COUNT, 1.0f);
    plugIn->SetAttributeInt(-1, 1);
    EXPECT_EQ(mpSystem->mCommandBufferUsed, used);

    // Two writes before a frame: both run in order, the second wins.
    plugIn->SetAttributeFloat(ATTR_FLOAT, 1.0f);
    plugIn->SetAttributeFloat(ATTR_FLOAT, 2.0f);
    // Unlike the float setter, this one does not convert or skip: the string attribute takes the
    // bits, read back below through mInt.
    plugIn->SetAttributeInt(ATTR_STRING, 0x1234); // stored as 32 bits whatever the type
    mpSystem->Unlock();
    mEngine.Mix();
    EXPECT_EQ(plugIn->maAttributes[ATTR_FLOAT].mFloat, 2.0f);
    EXPECT_EQ(plugIn->maAttributes[ATTR_STRING].mInt, 0x1234);
    // Both float writes reach the callback, so writes to the same attribute are not merged into
    // one.
    EXPECT_EQ(plugIn->maWrites, (std::vector<int>{ATTR_FLOAT, ATTR_FLOAT, ATTR_STRING}));
}

TEST_F(PlugInTest, TheRegistryListsEveryPlugInType)
{
    // The ids of every type, in registration order.
    const char* ids[] = {"AiW0", "BF60", "BI20", "Co10", "Bea0", "Cho0", "Dac0", "Del0", "DCl0",
                         "Exp0", "Fla0", "FSS0", "Gai0", "GaF0", "GeP0", "HPB0", "HF60", "HI20",
                         "HS20", "HFx0", "HGa0", "HP20", "HPl0", "Li10", "LPB0", "LF60", "LI20",
                         "LS20", "MCh0", "MtP0", "MCG0", "PPl0", "Pn21", "Pn30", "Pau0", "PI20",
                         "Rch0", "Rsp0", "Rsh0", "RIR1", "RM10", "Rou0", "Scp0", "SaP0", "Sen0",
                         "Sin0", "SnP1", "Sub0", "TSt0", "Uma0", "Vib0", "VuM0", "Wrs0"};
    // A registry of its own, apart from the system's, which also holds the two test types and
    // would upset the count.
    PlugInRegistry registry(mpSystem);
    registry.RegisterAllPlugIns();
    // The array holds 53 different ids, so this count together with the lookups below shows that
    // no type outside the list was registered.
    ASSERT_EQ(registry.mCount, 53);
    // New types go in at the head: the last one registered is first in the list and the first one
    // registered is its tail.
    EXPECT_EQ(registry.mpHead->mId, FourCC("Wrs0"));
    EXPECT_EQ(registry.mpTail->mId, FourCC("AiW0"));
    for (const char* id : ids) {
        const PlugInDescRunTime* desc = registry.GetPlugInHandle(FourCC(id));
        ASSERT_NE(desc, nullptr) << id;
        EXPECT_NE(desc->mpToolSide, nullptr) << id;
    }
    // The game's types by name.
    const std::pair<const char*, const char*> game[] = {
        {"Sub0", "SubMix"},   {"Dac0", "Dac"},    {"SnP1", "SndPlayer1"}, {"Rch0", "Rechannel"},
        {"Rsp0", "Resample"}, {"Pn21", "Pan2D1"}, {"Sen0", "Send"}};
    for (const auto& [id, name] : game)
        EXPECT_STREQ(registry.GetPlugInHandle(FourCC(id))->mpName, name);
    EXPECT_EQ(registry.GetPlugInHandle(FourCC("Xxx0")), nullptr);

    const PlugInDescRunTime* vu = registry.GetPlugInHandle(FourCC("VuM0"));
    EXPECT_EQ(vu->mNumEvents, 1);
    // An event without parameters still has its entry in the event table.
    EXPECT_EQ(vu->mpEvents[0].mNumParams, 0);
    EXPECT_EQ(registry.GetPlugInHandle(FourCC("Sen0"))->mpSignals[0].mKind, SIGNALKIND_FEEDER);
    EXPECT_EQ(registry.GetPlugInHandle(FourCC("Rou0"))->mpSignals[0].mKind, SIGNALKIND_FEEDER);
    EXPECT_EQ(registry.GetPlugInHandle(FourCC("Sub0"))->mpSignals[0].mKind, SIGNALKIND_BUS);
    EXPECT_EQ(registry.GetPlugInHandle(FourCC("Pau0"))->mpParameters[0].mpToolSide->mpEnum->mNumMembers, 2u);

    // A second descriptor with a registered id is not linked; the first comes back.
    PlugInDescRunTime copy = sAttributedDesc;
    copy.mId = FourCC("Sin0");
    // The call returns the descriptor already registered under the id. A caller must go on with
    // the returned pointer, as its own descriptor may not be the one in use.
    EXPECT_EQ(registry.RegisterPlugInRunTime(&copy), SinePlayer::GetPlugInDescRunTime());
    EXPECT_EQ(registry.mCount, 53);
}

TEST_F(PlugInTest, ToolSideNamesAndFlagBytesFollowTheTypeTable)
{
    // Types whose display name or flag bytes stand out: the channel mappers carry the first flag,
    // the players the second, everything else neither.
    struct Row {
        const char* mpId;
        const char* mpDisplayName;
        uint8_t mFlag0;
        uint8_t mFlag1;
    };
    const Row rows[] = {
        {"MCh0", "Map Channels", 1, 0},   {"Rch0", "Rechannel", 1, 0},
        {"GeP0", "Generic Player", 0, 1}, {"HPl0", "Hardware Player", 0, 1},
        {"PPl0", "Packet Player", 0, 1},  {"SaP0", "Sample Player", 0, 1},
        {"SnP1", "SND Player", 0, 1},     {"Sin0", "Sine Player", 0, 0},
        {"RM10", "Reverb (Model)", 0, 0}, {"RIR1", "Reverb (Impulse Response)", 0, 0},
        {"Sub0", "Submix", 0, 0},         {"Dac0", "Dac", 0, 0},
    };
    PlugInRegistry registry(mpSystem);
    registry.RegisterAllPlugIns();
    // Both pointers are asserted first, since a missing type or tool side would otherwise be
    // dereferenced in the checks below.
    for (const Row& row : rows) {
        const PlugInDescRunTime* desc = registry.GetPlugInHandle(FourCC(row.mpId));
        ASSERT_NE(desc, nullptr) << row.mpId;
        ASSERT_NE(desc->mpToolSide, nullptr) << row.mpId;
        EXPECT_STREQ(desc->mpToolSide->mpDisplayName, row.mpDisplayName) << row.mpId;
        EXPECT_EQ(desc->mFlags[0], row.mFlag0) << row.mpId;
        EXPECT_EQ(desc->mFlags[1], row.mFlag1) << row.mpId;
    }
}

TEST_F(PlugInTest, TheToolLeavesHandlesSpeakerAnglesAndLateMapEntriesOff)
{
    // The tool-side flag offers a parameter by default; request handles, the panners' speaker
    // angles and the map-channel entries beyond the eighth are not offered.
    struct Row {
        const char* mpType;
        const char* mpParameter;
        uint32_t mFlag;
    };
    // The last column is the expected flag: 0 for a parameter that is held back, 1 for one that is
    // offered. The map entries count from zero, so OUTPUTCHANNEL7 is the eighth and the last one
    // offered.
    const Row rows[] = {
        {"SnP1", "PLAY1PARAM_REQUESTHANDLE", 0},
        {"SnP1", "ISREQUESTDONEPARAM_REQUESTHANDLE", 0},
        {"SaP0", "PLAYPARAM_REQUESTHANDLE", 0},
        {"SaP0", "MODIFYSTARTTIMEPARAM_REQUESTHANDLE", 0},
        {"GeP0", "GETREQUESTBUFFEREDPARAM_REQUESTHANDLE", 0},
        {"HPl0", "MODIFYRELATIVESTARTTIMEPARAM_REQUESTHANDLE", 0},
        {"Pn21", "CONSTRUCTORPARAM_FRONTANGLE", 0},
        {"Pn21", "CONSTRUCTORPARAM_FARREARANGLE", 0},
        {"HP20", "CONSTRUCTORPARAM_REARANGLE", 0},
        {"Pn30", "CONSTRUCTORPARAM_FRONTANGLE", 0},
        {"MCh0", "CONSTRUCTORPARAM_OUTPUTCHANNEL8", 0},
        {"MCh0", "CONSTRUCTORPARAM_OUTPUTCHANNEL63", 0},
        // Offered ones next to them.
        {"MCh0", "CONSTRUCTORPARAM_OUTPUTCHANNEL7", 1},
        {"Pn21", "ATTRIBUTE_SETPANANGLE", 1},
        {"Pn21", "ATTRIBUTE_SETSOURCEFRONTANGLE", 1},
        {"SnP1", "PLAY1PARAM_STARTTIME", 1},
    };
    PlugInRegistry registry(mpSystem);
    registry.RegisterAllPlugIns();
    for (const Row& row : rows) {
        const PlugInDescRunTime* desc = registry.GetPlugInHandle(FourCC(row.mpType));
        ASSERT_NE(desc, nullptr) << row.mpType;
        // Constructor parameters, attributes and event parameters share one table, so the sum of
        // the three counts is its length.
        const int count = desc->mNumConstructorParams + desc->mNumAttributes + desc->NumEventParams();
        int found = 0;
        for (int i = 0; i < count; ++i) {
            const ParameterDescToolSide* tool = desc->mpParameters[i].mpToolSide;
            ASSERT_NE(tool, nullptr) << row.mpType << " " << i;
            if (std::string(tool->mpIdName) != row.mpParameter)
                continue;
            // The search goes on after a match, so each parameter of the type with this id name
            // has its flag checked.
            ++found;
            EXPECT_EQ(tool->mFlags, row.mFlag) << row.mpType << " " << row.mpParameter;
        }
        // Without this a misspelled name in the table would match nothing and the row would pass
        // unnoticed.
        EXPECT_GE(found, 1) << row.mpType << " " << row.mpParameter;
    }
}

TEST_F(PlugInTest, TheStandardRunTimeSetHoldsElevenTypes)
{
    PlugInRegistry registry(mpSystem);
    registry.RegisterStandardRunTimePlugIns();
    EXPECT_EQ(registry.mCount, 11);
    // Registering the set again adds nothing, because ids already present are not linked a second
    // time.
    registry.RegisterStandardRunTimePlugIns();
    EXPECT_EQ(registry.mCount, 11);
    EXPECT_EQ(registry.mpHead->mId, FourCC("Sub0"));
    EXPECT_NE(registry.GetPlugInHandle(FourCC("SaP0")), nullptr);
    // The sine player belongs to the full set only; a system with just the standard set cannot
    // look it up.
    EXPECT_EQ(registry.GetPlugInHandle(FourCC("Sin0")), nullptr);
}

// Every registered type can stand in a voice and be released again, leaving nothing behind.
TEST_F(PlugInTest, AVoiceOfEveryTypeIsBuiltAndReleased)
{
    int count = 0;
    const PlugInRegistration* const* registrations = GetAllPlugInRegistrations(&count);
    for (int i = 0; i < count; ++i) {
        const PlugInDescRunTime* desc = registrations[i]->mpDesc;
        // One element more than needed, so that data() points at real storage even for a type
        // without constructor parameters.
        std::vector<Param> params(desc->mNumConstructorParams + 1u);
        InitConstructorParams(mpSystem, desc, params.data());
        Voice* voice = mEngine.CreateVoice(0, {{params.data(), desc, 2}});
        if (desc->mId == FourCC("Dac0")) {
            // One output device per system, and the engine's stand-in device is registered.
            EXPECT_EQ(voice, nullptr);
            // There is no voice to mix or release here, so the rest of the loop is skipped.
            continue;
        }
        ASSERT_NE(voice, nullptr) << desc->mpName;
        // The voice has a single plug-in at index 0. Types ordered before PLUGINTYPE_STANDARD
        // count as inputs and give 0; for the others 255 says that the voice has none.
        EXPECT_EQ(voice->mLastInputPlugIn, desc->mPlugInType < PLUGINTYPE_STANDARD ? 0 : 255) << desc->mpName;
        mEngine.Mix();
        mpSystem->Lock();
        EXPECT_TRUE(voice->Release());
        mpSystem->Unlock();
        // The release is completed by a mix, so without this one the voice could still be in the
        // array when the active voices are counted.
        mEngine.Mix();
    }
    EXPECT_EQ(mpSystem->mNumActiveVoices, 0);
}

class SignalTest : public PlugInTest {
protected:
    // A stage-`stage` voice holding one plug-in of the type.
    PlugIn* Create(const PlugInDescRunTime* desc, unsigned stage)
    {
        Param param = Param::Int(0);
        Voice* voice = mEngine.CreateVoice(stage, {{&param, desc, 2}});
        return voice ? voice->GetPlugIn(0) : nullptr;
    }
    // Queues the request and runs one mix, so the connection is in place when the call returns. A
    // null second signal asks for a disconnect.
    void Connect(Signal* a, Signal* b)
    {
        mpSystem->Lock();
        a->Connect(b);
        mpSystem->Unlock();
        mEngine.Mix();
    }
};

TEST_F(SignalTest, FeedersConnectOnlyToABusOfALaterStage)
{
    PlugIn* bus = Create(mEngine.Type("Sub0"), 1);
    PlugIn* sameStage = Create(mEngine.Type("Sub0"), 0);
    PlugIn* feeder = Create(&sFeederDesc, 0);
    ASSERT_TRUE(bus && sameStage && feeder);
    // The feeder type declares one signal, so index 1 is already out of range and gives null.
    EXPECT_EQ(feeder->GetSignal(1), nullptr);
    Signal* f = feeder->GetSignal(0);
    EXPECT_EQ(f->GetOwner(), feeder);

    mpSystem->Lock();
    // Requests that cannot be met are turned down when they are made, which shows as a buffer that
    // has not grown.
    const int32_t used = mpSystem->mCommandBufferUsed;
    f->Connect(sameStage->GetSignal(0)); // same stage: nothing queued
    f->Connect(feeder->GetSignal(0)); // same kind
    EXPECT_EQ(mpSystem->mCommandBufferUsed, used);
    mpSystem->Unlock();

    Connect(bus->GetSignal(0), f); // either side may ask
    EXPECT_EQ(f->mpConnectedTo, bus->GetSignal(0));
    // The bus keeps its feeders as a chain that starts at its own mpNext.
    EXPECT_EQ(bus->GetSignal(0)->mpNext, f);
    EXPECT_NE(f->mMixBuffer.mpExternal, nullptr);
    // The feeder borrows the bus's buffer, so both signals point at the same memory.
    EXPECT_EQ(f->mMixBuffer.mpExternal, bus->GetSignal(0)->mMixBuffer.mpExternal);
    EXPECT_EQ(f->mMixBuffer.mNumChannels, 2);
    // Each sub-mix owns its bus from creation; the feeder allocated nothing.
    EXPECT_EQ(mEngine.mMemory.getNamedCount("Vy::Audio::Core::MixBuffer::mpExternal"), 2);

    // Disconnecting an unconnected signal is queued and does nothing.
    PlugIn* loose = Create(&sFeederDesc, 0);
    Connect(loose->GetSignal(0), nullptr);
    EXPECT_TRUE(Feeder::sDisconnected.empty());
}

TEST_F(SignalTest, AFeederMovesBetweenBusesAndABusDropsItsFeedersNewestFirst)
{
    // Both buses stand at stage 2, later than the feeders at stages 0 and 1, so all the
    // connections below are allowed.
    PlugIn* first = Create(mEngine.Type("Sub0"), 2);
    PlugIn* second = Create(mEngine.Type("Sub0"), 2);
    PlugIn* a = Create(&sFeederDesc, 0);
    PlugIn* b = Create(&sFeederDesc, 0);
    PlugIn* c = Create(&sFeederDesc, 1);
    Connect(a->GetSignal(0), first->GetSignal(0));
    // Connecting a feeder that already has a bus first disconnects it from the old one, so the
    // callback runs once and the old bus's chain is empty.
    Connect(a->GetSignal(0), second->GetSignal(0));
    EXPECT_EQ(Feeder::sDisconnected, std::vector<PlugIn*>{a});
    EXPECT_EQ(first->GetSignal(0)->mpNext, nullptr);
    EXPECT_EQ(a->GetSignal(0)->mpConnectedTo, second->GetSignal(0));

    Connect(b->GetSignal(0), second->GetSignal(0));
    Connect(c->GetSignal(0), second->GetSignal(0));
    // Drops the entry left by the move above, so that the log holds only what the next disconnect
    // causes.
    Feeder::sDisconnected.clear();
    Connect(second->GetSignal(0), nullptr);
    // The feeders joined in the order a, b, c and are dropped in reverse.
    EXPECT_EQ(Feeder::sDisconnected, (std::vector<PlugIn*>{c, b, a}));
    EXPECT_EQ(second->GetSignal(0)->mpNext, nullptr);
    EXPECT_NE(second->GetSignal(0)->mMixBuffer.mpExternal, nullptr); // the bus keeps its buffer
    // The borrowed pointer is cleared on disconnect, so the feeder keeps no reference to a buffer
    // that belongs to the bus.
    EXPECT_EQ(a->GetSignal(0)->mMixBuffer.mpExternal, nullptr);

    // Releasing a bus's voice disconnects what still feeds it.
    Connect(b->GetSignal(0), first->GetSignal(0));
    Feeder::sDisconnected.clear();
    mpSystem->Lock();
    first->mpVoice->Release();
    mpSystem->Unlock();
    mEngine.Mix();
    EXPECT_EQ(Feeder::sDisconnected, std::vector<PlugIn*>{b});
    // Only the bus's voice is released; the feeder lives on and must not keep a pointer to the
    // signal that went with it.
    EXPECT_EQ(b->GetSignal(0)->mpConnectedTo, nullptr);
}

} // namespace
