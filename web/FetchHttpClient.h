#pragma once

#include "platform/HttpClient.h"

namespace pixelora {

// The page's HTTP GET: the browser's own fetch, answered on the frame loop (the page cannot wait
// for an answer, so WaitFor only looks). The browser's rules for other sites apply.
class FetchHttpClient : public HttpClient {
public:
    std::unique_ptr<HttpRequest> Get(const std::string& address, const HttpLimits& limits) override;
};

} // namespace pixelora
