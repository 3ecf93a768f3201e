// The input is the bytes of a save file, written to a documents folder under an account's name
// ("5_25.SAV") and the guest's ("0_25.SAV"); the save list is then gathered. Then:
// - each file is listed exactly when its bytes read as a save with at least one player, the
//   account's only when its first player has a login name;
// - a listed file carries that player's login name and the number of its won star flags;
// - neither file was changed.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "ProcessFolder.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibScreens/AutosaveScreen.h"

namespace {

using FuzzSupport::Check;
using HI = Microsoft::Xna::Framework::HardwareInterface;
namespace fs = std::filesystem;

const fs::path& Documents()
{
    static const fs::path folder = FuzzSupport::MakeProcessFolder("fuzz-savelist");
    return folder;
}

const std::string& Root()
{
    static const std::string root = Documents().string();
    return root;
}

void Prepare()
{
    HI::GetDirectoryRootFunction = [] { return Root().c_str(); };
    HI::GetFilesInDocumentsDirectoryFunction = [](vystl::vector<vystl::wstring>* files) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Documents(), ec)) {
            const std::string name = entry.path().filename().string();
            files->push_back(vystl::wstring(name.begin(), name.end()));
        }
    };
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
    const std::vector<uint8_t> bytes(data, data + size);
    for (const char* name : {"5_25.SAV", "0_25.SAV"}) {
        std::ofstream out(Documents() / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    ZarvoLib::AutosaveScreen::SaveGameList list;
    ZarvoLib::AutosaveScreen::GetAllSaveGames(&list);

    ZarvoLib::PlayerListXMLData parsed;
    const bool reads =
        ZarvoLib::PlayerListXMLData::TryReadFromBytes(bytes.data(), static_cast<int>(bytes.size()), parsed) &&
        !parsed.mPlayersData.empty();
    const bool named = reads && !parsed.mPlayersData[0].msVyLoginUserName.empty();
    Check((list.find(u"0_25.SAV") != list.end()) == reads, "the guest file listed against its reading");
    Check((list.find(u"5_25.SAV") != list.end()) == named, "the account file listed against its reading");
    Check(list.size() == (reads ? 1u : 0u) + (named ? 1u : 0u), "a file listed that is not a save");
    if (reads) {
        int stars = 0;
        for (const auto& level : parsed.mPlayersData[0].maLevels)
            for (bool won : level.maStarsWon)
                stars += won ? 1 : 0;
        for (const auto& save : list) {
            Check(save.second.miStars == stars, "the star count differs from the save's");
            Check(save.second.mName == parsed.mPlayersData[0].msVyLoginUserName,
                  "the name differs from the save's");
        }
    }
    for (const char* name : {"5_25.SAV", "0_25.SAV"})
        Check(FuzzSupport::ReadFile(Documents() / name) == bytes, "the list changed a save file");
    return 0;
}
