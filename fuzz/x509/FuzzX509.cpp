// Parses the fuzz bytes as a server certificate, then runs the host name check and the trust
// check on whatever was read; checks that every kept text is terminated within its field and
// every kept length within its array.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "GreltSDK/ProtoSSLCert.h"

namespace {

bool Terminated(const char* text, size_t size)
{
    return std::memchr(text, '\0', size) != nullptr;
}

bool InfoTerminated(const ProtoSSLCertInfoT& info)
{
    return Terminated(info.strCountry, sizeof(info.strCountry)) &&
           Terminated(info.strState, sizeof(info.strState)) &&
           Terminated(info.strCity, sizeof(info.strCity)) && Terminated(info.strOrg, sizeof(info.strOrg)) &&
           Terminated(info.strUnit, sizeof(info.strUnit)) &&
           Terminated(info.strCommon, sizeof(info.strCommon));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    if (size > 65536)
        return 0;
    // An exact copy, so a read past the end is caught.
    std::vector<uint8_t> bytes(data, data + size);
    X509CertificateT cert;
    const int32_t result = ProtoSSLParseCertificate(&cert, bytes.data(), static_cast<int32_t>(bytes.size()));
    Check(result <= 0, "positive parse result");
    Check(InfoTerminated(cert.Issuer) && InfoTerminated(cert.Subject), "identity not terminated");
    Check(Terminated(cert.strGoodFrom, sizeof(cert.strGoodFrom)) &&
              Terminated(cert.strGoodTill, sizeof(cert.strGoodTill)) &&
              Terminated(cert.strAltNames, sizeof(cert.strAltNames)),
          "text not terminated");
    Check(cert.iSerialSize >= 0 && cert.iSerialSize <= 32, "serial size");
    Check(cert.iSigSize >= 0 && cert.iSigSize <= 512, "signature size");
    Check(cert.iKeyModSize >= 0 && cert.iKeyModSize <= 512, "modulus size");
    Check(cert.iKeyExpSize >= 0 && cert.iKeyExpSize <= 16, "exponent size");
    Check(cert.iHashSize == 0 || cert.iHashSize == 16 || cert.iHashSize == 20, "digest size");
    if (result == 0) {
        ProtoSSLMatchHostName(&cert, "host.example.com");
        ProtoSSLCertInfoT info;
        int32_t recorded = 0;
        Check(ProtoSSLVerifyCertificate(&cert, 0, &info, &recorded) != 0,
              "a certificate trusted without any key");
    }
    return 0;
}
