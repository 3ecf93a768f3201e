#pragma once
// A stand-in for the platform's keychain: secrets (sign-in tokens, session keys) by name, kept in
// the sandbox's Library/Credentials, a keyed archive of one dictionary that only the user can read
// (mode 0600, written atomically). Secrets never reach a message: errors name the file and the
// step, never a value. A store file that cannot be read is moved aside, never overwritten.
// Every call reads or writes the file; main thread, or one thread at a time.

#include <optional>
#include <string>

#include "fnd/FileManager.h"

namespace fnd {

class CredentialStore {
public:
    explicit CredentialStore(const FileManager& files);

    std::string path() const;
    std::optional<std::string> secret(const std::string& name, std::string* error = nullptr) const;
    bool setSecret(const std::string& name, const std::string& secret, std::string* error = nullptr);
    // True when nothing is stored under the name afterwards.
    bool removeSecret(const std::string& name, std::string* error = nullptr);

private:
    Dictionary load(std::string* error) const;
    bool save(const Dictionary& secrets, std::string* error);

    const FileManager& mFiles;
};

} // namespace fnd
