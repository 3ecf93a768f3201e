// The C++ codec against the Python codec the project's test servers use, byte for byte, both
// ways, over every framework record: the Python side reads and rewrites what C++ wrote, then
// writes each record with every value changed, which C++ reads and rewrites.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CorvaTestSupport.h"
#include "FrameworkSamples.h"
#include "Heat2Decoder.h"
#include "Heat2TestRecords.h"
#include "RecordingVisitor.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Heat2CrossCheckTest = RecordTest;
namespace fs = std::filesystem;

// Debian's interpreter: the first python3 on a developer's PATH may be another one.
constexpr const char* K_PYTHON = "/usr/bin/python3";

std::string fileName(const char* recordName)
{
    std::string name = recordName;
    for (char& c : name) {
        if (c == ':')
            c = '_';
    }
    return name + ".bin";
}

TEST_F(Heat2CrossCheckTest, PythonAndCppAgreeOnEveryFrameworkRecord)
{
    if (access(K_PYTHON, X_OK) != 0)
        GTEST_SKIP() << K_PYTHON << " is not installed";
    const char* base = std::getenv("ZARVO_TEST_TMP");
    fs::create_directories(base ? base : "/tmp");
    std::string pattern = std::string(base ? base : "/tmp") + "/heat2-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "cpp");

    for (const FrameworkSample& sample : frameworkSamples()) {
        const std::unique_ptr<Tdf> record = sample.make(true);
        const Bytes bytes = encodeRecord(*record);
        std::ofstream(root / "cpp" / fileName(sample.name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string command = std::string(K_PYTHON) + " " + ZARVO_TEST_DIR +
                                "/server/heat2_crosscheck.py '" + root.string() + "' > '" +
                                (root / "python.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(root / "python.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << log;

    for (const FrameworkSample& sample : frameworkSamples()) {
        std::ifstream in(root / "py" / fileName(sample.name), std::ios::binary);
        ASSERT_TRUE(in) << sample.name;
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::unique_ptr<Tdf> record = sample.make(false);
        RawBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
        buffer.put(static_cast<uint32_t>(bytes.size()));
        Heat2Decoder decoder(false);
        decoder.setBuffer(buffer);
        EXPECT_TRUE(decoder.visit(*record, *record)) << sample.name;
        EXPECT_EQ(toHex(encodeRecord(*record)), toHex(bytes)) << sample.name;
        EXPECT_FALSE(differences(*record, *sample.make(true)).empty()) << sample.name << ": values changed";
    }
    fs::remove_all(root);
}

} // namespace
} // namespace CorvaTest
