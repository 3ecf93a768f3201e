// The input is a save file and its backup: the first two bytes (little-endian) give the save
// file's length (cut to what follows), the rest of the input after it is the backup; a backup of
// no bytes is no backup. Both are written to a documents folder and the save file is loaded
// through the platform's save manager into the game's reader. Then:
// - a save file the reader accepts is still there unchanged, and nothing is moved aside;
// - a save file it refuses is kept whole as "<name>.corrupt", and an empty one (a save lost, never
//   "no save") as "<name>.unloaded"; the backup, when the reader accepts it, is the save file
//   again, and otherwise there is no save file;
// - the backup is never changed: it stays, or one the reader refuses is kept whole aside;
// - the load holds the bytes the reader accepted, and nothing when it accepted none, and says
//   which file it came from.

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

    const bool fileReads = !file.empty() && Reads(file);
    const bool backupReads = !backup.empty() && Reads(backup);
    std::vector<uint8_t> held(gManager->GetSaveDataSize());
    gManager->GetSaveData(held.data(), static_cast<uint32_t>(held.size()));
    if (fileReads) {
        Check(FuzzSupport::ReadFile(path) == file, "a save file that reads was changed");
        Check(!fs::exists(Documents() / "0_25.SAV.corrupt"), "a save file that reads was moved aside");
        Check(held == file, "the load does not hold the save file that reads");
        Check(gManager->GetLoadOutcome() == SaveGameManager2::E_LOAD_LOADED,
              "a load that read says otherwise");
        if (!backup.empty())
            Check(FuzzSupport::ReadFile(backupPath) == backup, "the backup was changed");
        return 0;
    }
    const fs::path kept = Documents() / (file.empty() ? "0_25.SAV.unloaded" : "0_25.SAV.corrupt");
    Check(fs::exists(kept) && FuzzSupport::ReadFile(kept) == file, "refused bytes were not kept whole");
    Check(gManager->IsSaveFileCorrupt(), "a save lost is not told");
    if (backupReads) {
        Check(FuzzSupport::ReadFile(path) == backup, "a backup that reads did not become the save file");
        Check(FuzzSupport::ReadFile(backupPath) == backup, "the backup was changed");
        Check(held == backup, "the load does not hold the backup that reads");
        Check(gManager->GetLoadOutcome() == SaveGameManager2::E_LOAD_BACKUP_LOADED,
              "a load from the backup says otherwise");
        return 0;
    }
    Check(!fs::exists(path), "a save file is there though nothing read");
    Check(held.empty(), "the load holds bytes the reader refused");
    Check(gManager->GetLoadOutcome() == SaveGameManager2::E_LOAD_NOTHING_LOADED,
          "a load of nothing says otherwise");
    if (!backup.empty()) {
        Check(!fs::exists(backupPath), "a backup that does not read was left to be replaced");
        Check(FuzzSupport::ReadFile(Documents() / "0_25.SAV.bak.corrupt") == backup,
              "a backup that does not read was not kept whole");
    }
    return 0;
}
