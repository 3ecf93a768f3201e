#pragma once
// Test certificates made by the openssl command line in a private temporary folder: a test
// authority (RSA 1024 or 2048 bits, public exponent 3 or 65537) and server certificates it signs
// with SHA-1 or MD5, with a common name and optional DNS alternative names.

#include "GreltSDK/ProtoSSLCert.h"
#include "ToolRun.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace GreltTest {

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CertFactory {
public:
    struct Options {
        int bits = 1024;
        const char* exponent = "65537";
        const char* subject = "/C=US/O=Zarvo Test Authority/CN=Zarvo Test CA";
    };

    explicit CertFactory(const Options& options)
    {
        char folder[] = "/tmp/grelt-certs-XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            return;
        mFolder = folder;
        const ToolResult made = RunTool(
            {"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:" + std::to_string(options.bits), "-pkeyopt",
             std::string("rsa_keygen_pubexp:") + options.exponent, "-nodes", "-keyout", Path("ca.key"),
             "-out", Path("ca.pem"), "-subj", options.subject, "-days", "30", "-sha1"});
        if (made.status != 0)
            return;
        RunTool(
            {"/usr/bin/openssl", "x509", "-in", Path("ca.pem"), "-outform", "DER", "-out", Path("ca.der")});
        mAuthorityDer = ReadFileBytes(Path("ca.der"));
        X509CertificateT parsed;
        if (ProtoSSLParseCertificate(&parsed, mAuthorityDer.data(),
                                     static_cast<int32_t>(mAuthorityDer.size())) != 0)
            return;
        mModulus.assign(parsed.aKeyModData, parsed.aKeyModData + parsed.iKeyModSize);
        mExponent.assign(parsed.aKeyExpData, parsed.aKeyExpData + parsed.iKeyExpSize);
        mAuthority = ProtoSSLCACertT{parsed.Subject,   static_cast<int32_t>(mModulus.size()),
                                     mModulus.data(),  static_cast<int32_t>(mExponent.size()),
                                     mExponent.data(), nullptr};
    }

    ~CertFactory()
    {
        if (!mFolder.empty())
            RunTool({"/bin/rm", "-rf", mFolder});
    }

    CertFactory(const CertFactory&) = delete;
    CertFactory& operator=(const CertFactory&) = delete;

    bool ok() const { return !mModulus.empty(); }
    const ProtoSSLCACertT* authority() const { return &mAuthority; }
    const std::string& authorityDer() const { return mAuthorityDer; }
    std::string Path(const std::string& name) const { return mFolder + "/" + name; }

    // A server certificate signed by the authority; DER bytes, empty on failure. The key stays
    // in server.key (PEM) and the certificate in server.pem for a test peer.
    std::string Issue(const std::string& subject, const std::string& altNames = "",
                      const char* digest = "-sha1", int days = 30, int bits = 1024) const
    {
        if (RunTool({"/usr/bin/openssl", "req", "-new", "-newkey", "rsa:" + std::to_string(bits), "-nodes",
                     "-keyout", Path("server.key"), "-out", Path("server.csr"), "-subj", subject})
                .status != 0)
            return "";
        std::vector<std::string> args = {"/usr/bin/openssl",
                                         "x509",
                                         "-req",
                                         "-in",
                                         Path("server.csr"),
                                         "-CA",
                                         Path("ca.pem"),
                                         "-CAkey",
                                         Path("ca.key"),
                                         "-set_serial",
                                         "7",
                                         "-days",
                                         std::to_string(days),
                                         digest,
                                         "-out",
                                         Path("server.pem")};
        if (!altNames.empty()) {
            std::ofstream(Path("ext.cnf")) << "subjectAltName=" << altNames << "\n";
            args.push_back("-extfile");
            args.push_back(Path("ext.cnf"));
        }
        if (RunTool(args).status != 0)
            return "";
        RunTool({"/usr/bin/openssl", "x509", "-in", Path("server.pem"), "-outform", "DER", "-out",
                 Path("server.der")});
        return ReadFileBytes(Path("server.der"));
    }

private:
    std::string mFolder;
    std::string mAuthorityDer;
    std::vector<uint8_t> mModulus;
    std::vector<uint8_t> mExponent;
    ProtoSSLCACertT mAuthority{};
};

} // namespace GreltTest
