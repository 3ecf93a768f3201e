#pragma once
// A fresh, empty folder for one test under the test run's temporary folder ($ZARVO_TEST_TMP,
// else the temporary directory), removed with everything in it when the object goes. UseAsHome
// makes it the run's home folder (bundle, documents, user defaults) until then.
// Tests use TestSupport::TempDir (Tools/TestSupport), which does the same; this class is left
// only for the tests that have not moved to it yet.

#include <string>
#include <string_view>

namespace Platform {

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // No trailing separator.
    const std::string& Path() const { return msPath; }
    std::string operator/(const std::string& name) const { return msPath + "/" + name; }

    // Writes the bytes to the named file inside, creating its folders; returns the file's path.
    std::string WriteFile(const std::string& name, std::string_view bytes) const;

    void UseAsHome();

private:
    std::string msPath;
    bool mbHome = false;
};

} // namespace Platform
