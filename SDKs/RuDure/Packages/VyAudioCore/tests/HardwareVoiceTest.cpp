// The hardware-voice and remote-speaker plug-ins on a software-only platform: they keep their
// parameters, leave the signal as it is, and a remote speaker or hardware player without its
// timer is refused.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "EffectHarness.h"
#include "routing/HardwareVoice.h"

namespace {

using namespace AudioTest;

using HardwareVoiceTest = EffectFixture;

// Zero, negative and very large gains are included because each would show at once if the plug-in
// applied it.
TEST_F(HardwareVoiceTest, HwGainLeavesTheSignalAsItIsForAnyGain)
{
    for (float gain : {1.0f, 0.0f, -3.5f, 100000.0f}) {
        EffectChain& chain = NewChain();
        // Channel 1 lies 0.25 above channel 0, so swapped or mixed channels would be noticed too.
        chain.mScript.mFunction = [](unsigned channel, long frame) {
            return std::sin(0.01f * float(frame)) + 0.25f * float(channel);
        };
        ASSERT_TRUE(Build(chain, "HGa0", 2));
        Set(chain.Effect(), HwGain::ATTRIBUTE_SETGAIN, gain);
        Mix(4);
        // The value is kept and can be read back, though it has no effect on the samples.
        EXPECT_EQ(chain.Effect()->GetAttributeFloat(HwGain::ATTRIBUTE_SETGAIN), gain);
        for (unsigned c = 0; c < 2; ++c)
            EXPECT_EQ(chain.Out(c), chain.In(c)) << "gain " << gain << ", channel " << c;
        EXPECT_EQ(chain.mAfter.maBuffers, chain.mBefore.maBuffers) << "the same buffer, not a copy";
    }
}

// 0x103 is 259, which does not fit the 8-bit field; its low byte, 3, remains. Without parameters
// the bus is 0.
TEST_F(HardwareVoiceTest, TheEffectsReturnKeepsTheLowByteOfItsBusNumber)
{
    const struct {
        bool bParams;
        int32_t value;
        uint8_t bus;
    } cases[] = {{false, 0, 0}, {true, 7, 7}, {true, 0x103, 3}};
    for (const auto& c : cases) {
        Param params[1] = {Param::Int(c.value)};
        Voice* voice = mEngine.CreateVoice(0, {{c.bParams ? params : nullptr, mEngine.Type("HFx0"), 1}});
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(static_cast<HwFxReturn*>(voice->GetPlugIn(0))->mFxBus, c.bus) << c.value;
    }
    Mix(2);
}

// The selector is a bit mask in which bit n stands for remote n: 5 is binary 101 and gives remotes
// 0 and 2, while 8 gives only remote 3. Without parameters remote 0 is used.
TEST_F(HardwareVoiceTest, TheRemoteSpeakerListsTheSelectedRemotesInOrder)
{
    const struct {
        bool bParams;
        int32_t selector;
        std::vector<uint8_t> remotes;
    } cases[] = {
        {true, 5, {0, 2}},
        {true, 15, {0, 1, 2, 3}},
        {true, 8, {3}},
        {false, 0, {0}},
    };
    const PlugInDescRunTime* type = mEngine.Type("Wrs0");
    for (const auto& c : cases) {
        Param params[1] = {Param::Int(c.selector)};
        Voice* voice = mEngine.CreateVoice(0, {{c.bParams ? params : nullptr, type, 0}});
        ASSERT_NE(voice, nullptr);
        const auto* speaker = static_cast<const WiiRemoteSpeaker*>(voice->GetPlugIn(0));
        // Compares the filled part of the list as a whole, so count, order and content are checked
        // together.
        EXPECT_EQ(std::vector<uint8_t>(speaker->Remotes(), speaker->Remotes() + speaker->mNumRemotes),
                  c.remotes)
            << c.selector;
        EXPECT_TRUE(speaker->mTimer.IsRegistered());
    }
    // Selector 5 reserves two list entries, one more than selector 1 or no parameters.
    Param five[1] = {Param::Int(5)};
    Param one[1] = {Param::Int(1)};
    const PlugInConfig1 withFive = {five, type, 0}, withOne = {one, type, 0}, without = {nullptr, type, 0};
    // Each list entry is one byte, so two entries against one make a difference of 1. The size
    // function works from the configuration alone, before any voice exists.
    EXPECT_EQ(type->mpGetSize(&withFive), type->mpGetSize(&withOne) + 1);
    EXPECT_EQ(type->mpGetSize(&without), type->mpGetSize(&withOne));
    Mix(2);
}

// The counting allocator that refuses the timer manager's node blocks while told to.
class NodeRefusingAllocator : public TestSupport::CountingAllocator {
public:
    using TestSupport::CountingAllocator::Alloc;
    void* Alloc(size_t size, const char* name, unsigned flags, unsigned alignment, unsigned offset) override
    {
        // The name may be null, and a std::string must not be built from null, so that is tested
        // first. Other allocations pass, which lets the voice's own block succeed and leaves the
        // timer as the only thing that can fail.
        if (mbRefuseNodes && name && std::string(name) == "Vy::Audio::Core::Collection: NodeBlock")
            return nullptr;
        return TestSupport::CountingAllocator::Alloc(size, name, flags, alignment, offset);
    }
    // Looked at on each allocation, so it can be switched while the engine runs.
    bool mbRefuseNodes = false;
};

// Starts its own engine because the allocator has to be handed over at start.
TEST(HardwareVoice, APlugInWhoseTimerCannotBeRegisteredRefusesItsVoice)
{
    for (const char* id : {"Wrs0", "HPl0"}) {
        // Declared before the engine and so destroyed after it, as the engine allocates from it.
        NodeRefusingAllocator memory;
        Engine engine;
        ASSERT_TRUE(engine.Start(Engine::Options(), &memory));
        System* system = engine.mpSystem;
        const uint8_t channels = std::string(id) == "Wrs0" ? 0 : 1;
        // Take every node the timers' stage has left; the next timer would need a new block.
        memory.mbRefuseNodes = true;
        // A deque leaves its elements in place when it grows at the end. The timer manager is
        // given the address of each handle, and the same address is used later to remove it.
        std::deque<TimerHandle> fillers;
        system->Lock();
        while (system->mTimerManager.AddTimer(
                   &fillers.emplace_back(), [](void*, float) {}, nullptr, "Filler", TIMERSTAGE_AFTER_COMMANDS,
                   TIMERVISIBILITY_VISIBLE) == 0) { }
        // AddTimer returns 0 on success, so the loop stops at the first failure. That handle was
        // added to the deque but never registered, and must not be removed from the manager later.
        fillers.pop_back();
        system->Unlock();
        // Read after the fillers are in, so the comparison below covers the refused voice alone.
        const int live = memory.miLive.load();

        EXPECT_EQ(engine.CreateVoice(0, {{nullptr, engine.Type(id), channels}}), nullptr) << id;
        EXPECT_EQ(memory.miLive.load(), live) << id << ": the voice's block went back";

        memory.mbRefuseNodes = false;
        // The same call now succeeds, which shows that the missing timer node was the only reason
        // for the refusal.
        Voice* voice = engine.CreateVoice(0, {{nullptr, engine.Type(id), channels}});
        ASSERT_NE(voice, nullptr) << id;
        EXPECT_TRUE(voice->GetPlugIn(0)->mpTimer->IsRegistered()) << id;
        system->Lock();
        EXPECT_TRUE(voice->Release());
        // The manager must let go of the fillers before the deque holding them goes out of scope.
        for (TimerHandle& filler : fillers)
            system->mTimerManager.RemoveTimer(&filler);
        system->Unlock();
        engine.Mix(2);
        engine.Stop();
    }
}

} // namespace
