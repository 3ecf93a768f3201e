// A process that saves the profile is killed (SIGKILL) at random points of 50 saves in a row; after
// each kill the next start loads the last save that was finished (or the one being made, when the
// kill came after its file was in place), says nothing of damage, and leaves no temporary file.
//
// The saving process is this test program run again, in the child test below, on the test's
// folder: it saves the music volume n / 64 for n from its first to 50, and prints "saved n" once
// each save is done.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ProfileSaveFixture.h"

extern char** environ;

namespace {

using namespace ProfileSave;

constexpr int K_LAST_SAVE = 50;
// The child's first save, passed in its environment.
constexpr const char* K_FIRST_SAVE = "ZARVO_SAVE_CHILD_FIRST";

float VolumeOfSave(int n)
{
    return static_cast<float>(n) / 64.0f;
}

int SaveOfVolume(float volume)
{
    return static_cast<int>(std::lround(volume * 64.0f));
}

// The saving process: loads the profile, then saves from its first save to the last.
TEST_F(ProfileSaveFileTest, ChildSaves)
{
    const char* first = std::getenv(K_FIRST_SAVE);
    if (!std::getenv(K_CHILD_HOME) || !first)
        GTEST_SKIP() << "only run as the child of ASaveKilledAtRandomPointsLeavesTheLastFinishedSave";
    Start();
    for (int n = std::atoi(first); n <= K_LAST_SAVE; ++n) {
        Profile::setCurrentPlayerMusicVolume(VolumeOfSave(n));
        Profile::SavePlayerProfiles();
        Run();
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

// Reads the child's lines as they come; "saved n" lines only.
class ChildLines {
public:
    explicit ChildLines(int fd) : miFd(fd) { }
    // Waits (at most the deadline) for the next line; false at the end of the output.
    bool Next(int* saved)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            const size_t end = mPending.find('\n');
            if (end != std::string::npos) {
                const std::string line = mPending.substr(0, end);
                mPending.erase(0, end + 1);
                if (std::sscanf(line.c_str(), "saved %d", saved) == 1)
                    return true;
                continue;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pollfd fd = {miFd, POLLIN, 0};
            if (::poll(&fd, 1, 1000) <= 0)
                continue;
            char buffer[256];
            const ssize_t got = ::read(miFd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            mPending.append(buffer, size_t(got));
        }
    }

private:
    int miFd;
    std::string mPending;
};

TEST_F(ProfileSaveFileTest, ASaveKilledAtRandomPointsLeavesTheLastFinishedSave)
{
    if (std::getenv(K_CHILD_HOME))
        GTEST_SKIP() << "the child runs ChildSaves only";
    // Save 0: the profile the child starts from.
    Start();
    Profile::setCurrentPlayerMusicVolume(VolumeOfSave(0));
    Profile::SavePlayerProfiles();
    Run();

    char self[PATH_MAX] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::mt19937 random(78);
    int finished = 0; // the last save known to be done
    int kills = 0;
    while (finished < K_LAST_SAVE) {
        int out[2];
        ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
        std::vector<std::string> environment = {
            std::string(K_CHILD_HOME) + "=" + Platform::Paths::GetHomeDirectory(),
            std::string(K_FIRST_SAVE) + "=" + std::to_string(finished + 1)};
        for (char** variable = environ; *variable; ++variable)
            environment.push_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string filter = "--gtest_filter=ProfileSaveFileTest.ChildSaves";
        char* argv[] = {self, filter.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = ::posix_spawn(&child, self, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ASSERT_EQ(spawned, 0) << std::strerror(spawned);

        // A few saves go through; then the kill comes at a random moment of a save, the length of
        // the last one measured as the time between its line and the one before.
        ChildLines lines(out[0]);
        const int wholeSaves = std::uniform_int_distribution<int>(1, 3)(random);
        auto last = std::chrono::steady_clock::now();
        auto saveLength = std::chrono::microseconds(2000);
        int saved = 0;
        bool ended = false;
        for (int k = 0; k <= wholeSaves && !ended; ++k) {
            if (!lines.Next(&saved)) {
                ended = true;
                break;
            }
            const auto now = std::chrono::steady_clock::now();
            saveLength = std::chrono::duration_cast<std::chrono::microseconds>(now - last);
            last = now;
            finished = saved;
        }
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<long>(0, long(saveLength.count()) * 3 / 2)(random)));
            ::kill(child, SIGKILL);
            ++kills;
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        // Lines written before the kill are saves finished before it.
        while (lines.Next(&saved))
            finished = saved;
        ::close(out[0]);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the child failed";
        }

        // The next start: no temporary left, the last finished save (or the next, whose file was in
        // place when the kill came), and no word of damage.
        Restart();
        for (const auto& entry : fs::directory_iterator(mDocuments)) {
            EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos)
                << entry.path() << " after kill " << kills;
        }
        const int loaded = SaveOfVolume(Profile::getCurrentPlayerMusicVolume());
        ASSERT_TRUE(loaded == finished || loaded == finished + 1)
            << "save " << loaded << " loaded after save " << finished << " finished (kill " << kills << ")";
        EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "kill " << kills;
        EXPECT_FALSE(fs::exists(mDocuments / "0_25.SAV.corrupt")) << "kill " << kills;
        EXPECT_FALSE(fs::exists(mDocuments / "0_25.SAV.unloaded")) << "kill " << kills;
        finished = loaded;
    }
    EXPECT_GE(kills, 5);
}

} // namespace
