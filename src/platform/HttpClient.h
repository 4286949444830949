#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace pixelora {

struct HttpAnswer {
    bool succeeded { false };
    std::string body;
    // Why the request failed, for the log.
    std::string error;
};

struct HttpLimits {
    std::chrono::milliseconds connectTimeout { 5000 };
    std::chrono::milliseconds totalTimeout { 10000 };
    // A longer body fails the request.
    std::size_t maxBodyBytes { 64 * 1024 };
};

// One GET in flight. Destroying it cancels the request and returns at once.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    // The answer is there (never blocks).
    virtual bool IsDone() const = 0;
    // Waits at most `timeout` for the answer; true when it is there.
    virtual bool WaitFor(std::chrono::milliseconds timeout) = 0;
    // The answer, once IsDone(); afterwards the request holds nothing.
    virtual HttpAnswer TakeAnswer() = 0;
};

// An HTTP GET client for http, https and file addresses. A status outside 200 to 299, a body
// over the limit, a timeout or any transfer error is a failed request.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpRequest> Get(const std::string& address, const HttpLimits& limits) = 0;
};

} // namespace pixelora
