#pragma once

#include <curl/curl.h>

#include <string>

namespace pixelora {

// libcurl, loaded the first time a request is made. Most starts fetch nothing (no remote record
// is configured), and linking it would load about 25 libraries (TLS, Kerberos, LDAP, ...) into
// every start: several milliseconds and megabytes before the first frame.
class CurlLibrary {
public:
    // The loaded library, or nullptr with the reason in `error` (it stays unloaded for the run).
    static const CurlLibrary* Get(std::string& error);

    CURL* (*easy_init)() { nullptr };
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) { nullptr };
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) { nullptr };
    const char* (*easy_strerror)(CURLcode) { nullptr };
    void (*easy_cleanup)(CURL*) { nullptr };
    CURLM* (*multi_init)() { nullptr };
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) { nullptr };
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) { nullptr };
    CURLMcode (*multi_perform)(CURLM*, int*) { nullptr };
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*) { nullptr };
    CURLMcode (*multi_wakeup)(CURLM*) { nullptr };
    CURLMsg* (*multi_info_read)(CURLM*, int*) { nullptr };
    CURLMcode (*multi_cleanup)(CURLM*) { nullptr };

private:
    CurlLibrary() = default;
    bool Load(std::string& error);
};

} // namespace pixelora
