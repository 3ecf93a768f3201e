/*
 * Passes the game's requests on to the platform services and turns their answers into text or
 * numbers the game can hold. Text answers go through ToAscii into a member string, whose buffer is
 * what the caller receives. The run and message counters have no copy here: each read and each
 * increment goes to the user defaults. Construct comes first, since it sets the view controller
 * that the landing page and hardware calls consult, and Destruct drops that pointer without
 * deleting it.
 */
#include "CSHardware/iOSInterface.h"

#include <climits>

#include <unistd.h>

#include "Platform/Bundle.h"
#include "Platform/DiskSpace.h"
#include "Platform/Paths.h"
#include "Platform/SystemVersion.h"
#include "Platform/UrlOpener.h"
#include "Platform/UserDefaults.h"
#include "VyIO/DirectoryIterator.h"
#include "VyStdC/String.h"
#include "VyStdC/Strlcpy3Class.h"
#include "zelk/Zelk.h"

namespace {

const char K_APP_RUN_COUNT[] = "AppRunCount";
// The platform store's review page; the store id goes into the query.
const char K_REVIEW_PAGE_PREFIX[] =
    "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=";
const char K_REVIEW_PAGE_SUFFIX[] = "&type=Purple+Software";

// The key "RATE_ME" gives "AppRunCount_RATE_ME". A null key counts under the same name as an empty
// one, "AppRunCount_".
std::string MessageCountKey(const char* key)
{
    return std::string(K_APP_RUN_COUNT) + "_" + (key ? key : "");
}

// One more, held at the largest int: a count never wraps round to negative.
int CountPlusOne(int count)
{
    // The test comes before the addition because overflowing a signed int is undefined behaviour.
    return count < INT_MAX ? count + 1 : INT_MAX;
}

// Keeps only the ASCII characters, as the platform's ASCII conversion of a text does.
vystl::string ToAscii(const std::string& text)
{
    vystl::string ascii;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test without
        // the cast. Each byte of a multi-byte UTF-8 character is dropped, so "café" becomes "caf".
        if (uint8_t(c) < 0x80)
            ascii.push_back(c);
    }
    return ascii;
}

} // namespace

void iOSInterface::Construct(iOSInterfaceHost* viewController)
{
    mpViewController = viewController;
    miUserMusicPlaying = 0;
    // The start is counted here and not in Prepare, so repeating Prepare leaves the count alone,
    // while a second Construct adds another start.
    IncrementAppRunCount();
}

bool iOSInterface::Prepare()
{
    miUserMusicPlaying = 0;
    return true;
}

void iOSInterface::Destruct()
{
    mpViewController = nullptr;
}

const char* iOSInterface::GetAppVersion()
{
    msAppVersion = ToAscii(Platform::Bundle::GetInfoValue("Bundle Version"));
    return msAppVersion.c_str();
}

void iOSInterface::ShowBrowserAtURL(const char* url)
{
    if (url && *url)
        Platform::UrlOpener::OpenURL(url);
}

int iOSInterface::GetAppRunCount() const
{
    return Platform::UserDefaults::GetInteger(K_APP_RUN_COUNT);
}

void iOSInterface::IncrementAppRunCount()
{
    Platform::UserDefaults::SetInteger(K_APP_RUN_COUNT, CountPlusOne(GetAppRunCount()));
}

int iOSInterface::GetMessageDisplayCount(const char* key) const
{
    return Platform::UserDefaults::GetInteger(MessageCountKey(key));
}

void iOSInterface::IncrementMessageDisplayCount(const char* key)
{
    Platform::UserDefaults::SetInteger(MessageCountKey(key), CountPlusOne(GetMessageDisplayCount(key)));
}

void iOSInterface::ShowAppRatingPage()
{
    const std::string storeId = Platform::Bundle::GetInfoValue("AppleId");
    Platform::UrlOpener::OpenURL(K_REVIEW_PAGE_PREFIX + storeId + K_REVIEW_PAGE_SUFFIX);
}

const char* iOSInterface::GetPelmarLandingPage()
{
    // No controller and no stored page both give null, and a text returned earlier is then left
    // untouched. A page that is stored but empty gives "" instead.
    const char* page = mpViewController ? mpViewController->GetPelmarLandingPage() : nullptr;
    if (!page)
        return nullptr;
    msLandingPage = ToAscii(page);
    return msLandingPage.c_str();
}

void iOSInterface::ClearPelmarLandingPage()
{
    if (mpViewController)
        mpViewController->SetPelmarLandingPage(nullptr);
}

const char* iOSInterface::GetOSVersionString()
{
    msOSVersion = ToAscii(Platform::SystemVersion::GetSystemVersion());
    return msOSVersion.c_str();
}

const char* iOSInterface::GetOSNameString()
{
    msOSName = ToAscii(Platform::SystemVersion::GetSystemName());
    return msOSName.c_str();
}

const char* iOSInterface::GetHardwareString()
{
    const char* platform = mpViewController ? mpViewController->GetPlatform() : nullptr;
    msHardware = ToAscii(platform ? platform : "");
    return msHardware.c_str();
}

void iOSInterface::SetTelemetryEnabled(bool enabled)
{
    // The library keeps a "disabled" flag, so the value is inverted here and again in
    // IsTelemetryEnabled. No copy is held in the object, so a change made directly in the library
    // shows up too.
    SetLoggingDisable(!enabled);
}

bool iOSInterface::IsTelemetryEnabled() const
{
    return !GetLoggingDisable();
}

uint64_t iOSInterface::GetFreeDiskSpace() const
{
    return Platform::DiskSpace::GetFreeDiskSpace(Platform::Paths::GetHomeDirectory());
}

void iOSInterface::DeleteFileInDocumentsDirectory(const char16_t* name)
{
    if (!name)
        return;
    // The checks run on the converted text, the same text that goes into the path. The ".." test
    // matches anywhere, so a name such as "save..bak" is refused as well.
    const vystl::string name8 = Vy::StdC::Strlcpy<vystl::string>(vystl::wstring(name));
    // Only a plain name inside the documents folder: no separator, no parent reference.
    if (name8.empty() || name8.find('/') != vystl::string::npos || name8.find("..") != vystl::string::npos)
        return;
    const std::string path = Platform::Paths::GetDocumentsDirectory() + "/" + name8.c_str();
    ::unlink(path.c_str());
}

void iOSInterface::GetFilesInDocumentsDirectory(vystl::vector<vystl::wstring>* files)
{
    if (!files)
        return;
    // The iterator takes a 16-bit path, so the folder's 8-bit text is converted first.
    const vystl::wstring documents =
        Vy::StdC::Strlcpy<vystl::wstring>(vystl::string(Platform::Paths::GetDocumentsDirectory().c_str()));
    Vy::IO::DirectoryIterator iterator;
    Vy::IO::DirectoryIterator::EntryList entries;
    iterator.Read(documents.c_str(), entries);
    for (const auto& entry : entries) {
        // The entry is const, so the name is copied before it is trimmed and moved. A directory
        // listed as "sub/" is reported as "sub".
        vystl::wstring name = entry.msName;
        if (entry.meType == Vy::IO::E_DIRECTORY_ENTRY_DIRECTORY && !name.empty() && name.back() == u'/')
            name.pop_back();
        files->push_back(std::move(name));
    }
}
