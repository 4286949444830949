#pragma once

#include "platform/HttpClient.h"

namespace pixelora {

// HTTP GET with libcurl, each request on a worker thread of its own, so the frame loop never
// waits. Takes http, https and file addresses (redirects to http and https only); a status outside
// 200 to 299, a body over the limit, a timeout or any transfer error fails the request.
// Destroying a request cancels it and returns at once.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();

    std::unique_ptr<HttpRequest> Get(const std::string& address, const HttpLimits& limits) override;
};

} // namespace pixelora
