#pragma once
// Test certificates made by the openssl command line in a private temporary folder: a test
// authority (RSA 1024 or 2048 bits, public exponent 3 or 65537) and server certificates it signs
// with SHA-1 or MD5, with a common name, optional DNS alternative names and chosen dates.

#include "GreltSDK/ProtoSSLCert.h"
#include "ToolRun.h"

#include <stdlib.h>
#include <unistd.h>

#include <ctime>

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
        if (!NewRequest(subject, bits))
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
        return Sign(args, altNames);
    }

    // A server certificate valid from notBefore to notAfter (seconds since 1970), as Issue makes
    // them otherwise (SHA-1, 1024 bits); DER bytes, empty on failure. openssl's "ca" command sets
    // both dates, so a certificate not valid yet can be made as well as an expired one.
    std::string IssueBetween(const std::string& subject, const std::string& altNames, time_t notBefore,
                             time_t notAfter) const
    {
        if (!NewRequest(subject, 1024))
            return "";
        std::ofstream(Path("index.txt"), std::ios::trunc);
        std::ofstream(Path("serial")) << "07\n";
        std::ofstream(Path("ca.cnf"))
            << "[ca]\ndefault_ca=d\n[d]\ndatabase=" << Path("index.txt") << "\n"
            << "new_certs_dir=" << mFolder << "\nserial=" << Path("serial") << "\n"
            << "default_md=sha1\npolicy=p\nunique_subject=no\n[p]\ncommonName=supplied\n";
        return Sign({"/usr/bin/openssl", "ca", "-batch", "-notext", "-config", Path("ca.cnf"), "-cert",
                     Path("ca.pem"), "-keyfile", Path("ca.key"), "-in", Path("server.csr"), "-out",
                     Path("server.pem"), "-startdate", UtcTime(notBefore), "-enddate", UtcTime(notAfter)},
                    altNames);
    }

private:
    // A new key in server.key and its signing request in server.csr.
    bool NewRequest(const std::string& subject, int bits) const
    {
        return RunTool({"/usr/bin/openssl", "req", "-new", "-newkey", "rsa:" + std::to_string(bits), "-nodes",
                        "-keyout", Path("server.key"), "-out", Path("server.csr"), "-subj", subject})
                   .status == 0;
    }
    // Runs the signing command (which writes server.pem) with the alternative names, if any; the
    // certificate's DER bytes, empty on failure.
    std::string Sign(std::vector<std::string> args, const std::string& altNames) const
    {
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
    // YYMMDDHHMMSSZ, the certificate's UTCTime form.
    static std::string UtcTime(time_t when)
    {
        tm parts{};
        ::gmtime_r(&when, &parts);
        char text[16];
        std::strftime(text, sizeof(text), "%y%m%d%H%M%SZ", &parts);
        return text;
    }

    std::string mFolder;
    std::string mAuthorityDer;
    std::vector<uint8_t> mModulus;
    std::vector<uint8_t> mExponent;
    ProtoSSLCACertT mAuthority{};
};

} // namespace GreltTest
