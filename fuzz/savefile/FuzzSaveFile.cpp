// The input is a save file and its backup: the first two bytes (little-endian) give the save
// file's length (cut to what follows), the rest of the input after it is the backup; a backup of
// no bytes is no backup. Both are written to a documents folder and the save file is loaded
// through the platform's save manager into the game's reader. Then:
// - a save file the reader accepts is still there unchanged, and nothing is moved aside;
// - a save file it refuses is kept whole as "<name>.corrupt"; the backup, when the reader
//   accepts it, is the save file again, and otherwise there is no save file;
// - the backup is never changed;
// - the load holds the bytes the reader accepted, and nothing when it accepted none.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "CSResources/CsResources.h"
#include "Check.h"
#include "FuzzTarget.h"
#include "ProcessFolder.h"
#include "QuietStderr.h"
#include "SaveGame/SaveGameManager2.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"

namespace {

using CSSystem::SaveGameManager2;
using FuzzSupport::Check;
namespace fs = std::filesystem;

// The largest file the load accepts; inputs are smaller.
constexpr uint32_t K_MAXIMUM = 1 << 20;

SaveGameManager2* gManager = nullptr;

bool Reads(const std::vector<uint8_t>& bytes)
{
    ZarvoLib::PlayerListXMLData list;
    return ZarvoLib::PlayerListXMLData::TryReadFromBytes(bytes.data(), static_cast<int>(bytes.size()), list);
}

bool Deserialise()
{
    std::vector<uint8_t> held(gManager->GetSaveDataSize());
    gManager->GetSaveData(held.data(), static_cast<uint32_t>(held.size()));
    return Reads(held);
}

const fs::path& Documents()
{
    static const fs::path folder = FuzzSupport::MakeProcessFolder("fuzz-savefile");
    return folder;
}

void Prepare()
{
    if (gManager)
        return;
    static SaveGameManager2 manager;
    manager.Construct();
    manager.Initialise(0, u"", u"", u"", u"");
    SaveGameManager2::setDeserialiseFunction(&Deserialise);
    static const std::string root = Documents().string();
    CsResource::CsResources::RegisterDocumentsRoot(root.c_str());
    gManager = &manager;
}

} // namespace

extern "C" void FuzzTargetPrepare()
{
    Prepare();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    Check(!Documents().empty(), "no scratch folder");
    FuzzSupport::EmptyFolder(Documents());

    size_t fileLength = size >= 2 ? size_t(data[0] | (data[1] << 8)) : 0;
    const uint8_t* rest = size >= 2 ? data + 2 : data + size;
    const size_t restSize = size >= 2 ? size - 2 : 0;
    if (fileLength > restSize)
        fileLength = restSize;
    const std::vector<uint8_t> file(rest, rest + fileLength);
    const std::vector<uint8_t> backup(rest + fileLength, rest + restSize);
    const fs::path path = Documents() / "0_25.SAV";
    const fs::path backupPath = Documents() / "0_25.SAV.bak";
    FuzzSupport::WriteInput(path, file.data(), file.size());
    if (!backup.empty())
        FuzzSupport::WriteInput(backupPath, backup.data(), backup.size());

    {
        FuzzSupport::QuietStderr quiet;
        gManager->Load(u"0_25.SAV", K_MAXIMUM);
    }

    const bool fileReads = Reads(file);
    if (fileReads || file.empty()) {
        Check(FuzzSupport::ReadFile(path) == file, "a save file that reads was changed");
        Check(!fs::exists(Documents() / "0_25.SAV.corrupt"), "a save file that reads was moved aside");
    } else {
        Check(FuzzSupport::ReadFile(Documents() / "0_25.SAV.corrupt") == file,
              "refused bytes were not kept whole");
        if (!backup.empty() && Reads(backup))
            Check(FuzzSupport::ReadFile(path) == backup, "a backup that reads did not become the save file");
        else
            Check(!fs::exists(path), "a save file is there though nothing read");
    }
    if (!backup.empty())
        Check(FuzzSupport::ReadFile(backupPath) == backup, "the backup was changed");
    std::vector<uint8_t> held(gManager->GetSaveDataSize());
    gManager->GetSaveData(held.data(), static_cast<uint32_t>(held.size()));
    if (fileReads)
        Check(held == file, "the load does not hold the save file that reads");
    else if (!file.empty() && !backup.empty() && Reads(backup))
        Check(held == backup, "the load does not hold the backup that reads");
    else
        Check(held.empty(), "the load holds bytes the reader refused");
    return 0;
}
