// Reads one demangler answer (cut to the client's 1023 bytes, as the client receives it) and
// checks what it found. Only the reading runs: no probe is sent anywhere.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Check.h"
#include "FuzzTarget.h"
#include "protomangle/ProtoMangleState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using FuzzSupport::Check;
    char text[1024];
    const size_t length = size < sizeof(text) - 1 ? size : sizeof(text) - 1;
    std::memcpy(text, data, length);
    text[length] = '\0';
    ProtoMangleAnswer::AnswerT answer;
    ProtoMangleAnswer::Parse(text, &answer);
    Check(answer.iResponse >= -1 && answer.iResponse <= 2, "status outside its words");
    Check(answer.iNumProbes >= 0 && answer.iNumProbes <= ProtoMangleAnswer::K_MAX_PROBES,
          "probe list past its end");
    for (int32_t index = 0; index < answer.iNumProbes; ++index) {
        const ProtoMangleAnswer::ProbeT& probe = answer.Probes[index];
        Check(probe.uTargetAddr != 0 && probe.iTargetPort > 0 && probe.iTargetPort <= 65535,
              "invalid target kept");
        Check(probe.iSendCount >= 2 && probe.iSendCount <= 31, "send count outside 2 to 31");
        Check(probe.iSourcePort >= 0 && probe.iSourcePort <= 65535, "source port outside a port");
        Check(std::memchr(probe.strTag, '\0', sizeof(probe.strTag)) != nullptr, "tag not terminated");
    }
    return 0;
}
