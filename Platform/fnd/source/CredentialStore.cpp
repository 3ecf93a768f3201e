#include "fnd/CredentialStore.h"

#include <filesystem>

namespace fnd {
namespace {

// The store holds texts only: no record class is ever read from it.
const ClassRegistry& NoClasses()
{
    static const ClassRegistry sNone;
    return sNone;
}

} // namespace

Dictionary CredentialStore::load(std::string* error) const
{
    std::string reason;
    Dictionary secrets = mFiles.loadDictionaryFile(path(), NoClasses(), &reason);
    // The reader's reason may quote bytes of the file, which may be a secret: say only what failed.
    if (!reason.empty() && error)
        *error = "cannot read the credential store '" + path() + "'; it was moved aside";
    return secrets;
}

CredentialStore::CredentialStore(const FileManager& files) : mFiles(files) { }

std::string CredentialStore::path() const
{
    return (std::filesystem::path(mFiles.sandbox().libraryDirectory()) / "Credentials").string();
}

std::optional<std::string> CredentialStore::secret(const std::string& name, std::string* error) const
{
    const Dictionary secrets = load(error);
    const std::string* text = secrets[name].asString();
    if (!text)
        return std::nullopt;
    return *text;
}

bool CredentialStore::setSecret(const std::string& name, const std::string& secret, std::string* error)
{
    Dictionary secrets = load(error);
    secrets.set(name, Value(secret));
    return save(secrets, error);
}

bool CredentialStore::removeSecret(const std::string& name, std::string* error)
{
    Dictionary secrets = load(error);
    if (!secrets.remove(name))
        return true;
    return save(secrets, error);
}

bool CredentialStore::save(const Dictionary& secrets, std::string* error)
{
    // A secret that is not UTF-8 text is refused by the archive writer, whose reason names no value.
    return mFiles.archiveToFile(Value(secrets), path(), error);
}

} // namespace fnd
