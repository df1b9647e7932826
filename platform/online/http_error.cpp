/*
 * Gives each HttpError a short fixed phrase, which the remote config service puts before errorText
 * in its warning.
 */
#include "platform/online/http_client.h"

namespace plat {

const char* toString(HttpError e) {
    switch (e) {
        case HttpError::None: return "none";
        case HttpError::BadAddress: return "address not allowed";
        case HttpError::Timeout: return "timed out";
        case HttpError::Connect: return "could not connect";
        case HttpError::Tls: return "TLS failure";
        case HttpError::TooLarge: return "answer too large";
        case HttpError::Redirect: return "redirect refused";
        case HttpError::Cancelled: return "cancelled";
        case HttpError::Other: return "failed";
    }
    // Reached only by a value outside the enumerators: the switch covers them all.
    return "failed";
}

}  // namespace plat
