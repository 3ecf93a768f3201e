#pragma once
// Puts back the trusted-authority setting that tests change.

namespace GreltNetStatics {

void ResetCertificates();

} // namespace GreltNetStatics
