#include "site/http_framing.h"

#include <strings.h>

#include <string>

namespace site {

namespace {

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

Framing CheckFraming(const Request& req, bool http11, size_t bodyMax) {
    Framing f;
    // A proxy in front may read a CR or a NUL as the end of a line, or a name twice as one: each of them
    // could make it see other requests than the site sees.
    for (const auto& [name, value] : req.headers) {
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) f.refusal = 400;
    }
    const size_t lengths = req.HeaderCount("Content-Length");
    const size_t encodings = req.HeaderCount("Transfer-Encoding");
    f.body = lengths > 0 || encodings > 0;
    if (f.refusal || req.HeaderCount("Host") > 1 || lengths > 1 || encodings > 1 || (lengths && encodings)) {
        f.refusal = 400;
        return f;
    }
    if (encodings) {
        // Exactly "chunked": the engine reads chunks only then, so anything else would leave the body's
        // bytes to be read as the next request.
        if (!http11 || !sameText(req.Header("Transfer-Encoding"), "chunked")) f.refusal = 400;
        return f;
    }
    if (lengths) {
        const std::string header = req.Header("Content-Length");
        const std::string_view length = trimmed(header);
        if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos) {
            f.refusal = 400;
            return f;
        }
        const size_t digits = length.find_first_not_of('0');
        if (digits == std::string::npos) {
            f.body = false;
            return f;
        }
        if (length.size() - digits > 12 || std::stoull(std::string(length)) > bodyMax) f.refusal = 413;
    }
    return f;
}

}  // namespace site
