#pragma once

#include "platform/HttpClient.h"

#include <cstdint>
#include <memory>

namespace pixelora {

// Keeps the sim's runs reproducible whatever the network does: an answer is held back until
// frame 60, and from then on the first look at a request waits for its answer (at most its
// timeout), so the game sees every answer in the same frame in every run.
class HandOverHttpClient final : public HttpClient {
public:
    static constexpr std::uint64_t handOverFrame { 60 };

    explicit HandOverHttpClient(HttpClient& client);

    std::unique_ptr<HttpRequest> Get(const std::string& address, const HttpLimits& limits) override;
    // Called before each frame runs, with that frame's number.
    void BeforeFrame(std::uint64_t frame);

private:
    HttpClient& m_client;
    std::shared_ptr<bool> m_handingOver { std::make_shared<bool>(false) };
};

} // namespace pixelora
