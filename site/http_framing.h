// Whether a request's end is certain before a byte of its body is read: every header that framing or
// routing relies on is there once, in one plain form; anything in doubt is refused, never guessed.
#pragma once

#include <cstddef>

#include "site/http.h"

namespace site {

struct Framing {
    int refusal = 0;    // the status refusing the request, 0 when it may go on
    bool body = false;  // whether a body follows the headers
};

// req's headers as the client sent them (values whole, NUL bytes included); http11 for HTTP/1.1.
Framing CheckFraming(const Request& req, bool http11, size_t bodyMax);

}  // namespace site
