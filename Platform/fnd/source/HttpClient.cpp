#include "fnd/HttpClient.h"

namespace fnd {

HttpClient::~HttpClient() = default;

} // namespace fnd
