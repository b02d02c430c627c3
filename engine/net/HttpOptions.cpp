/*
 * Returns a corrected copy of the options, leaving the original and its request headers as they
 * were.
 */
#include "engine/net/HttpOptions.h"

#include "engine/core/Log.h"

namespace engine {

HttpOptions HttpOptions::sanitized() const {
    const HttpOptions defaults;
    HttpOptions o = *this;
    if (o.totalTimeout.count() <= 0) {
        Log::line("HTTP: total time-out must be positive; using the default");
        o.totalTimeout = defaults.totalTimeout;
    }
    // Runs after the total is settled, since the total is its ceiling: connect 5000 with total
    // 3000 gives 3000.
    if (o.connectTimeout.count() <= 0 || o.connectTimeout > o.totalTimeout) {
        o.connectTimeout = o.totalTimeout;
    }
    if (o.maxBodyBytes == 0) {
        Log::line("HTTP: body size cap must be positive; using the default");
        o.maxBodyBytes = defaults.maxBodyBytes;
    }
    if (o.maxRedirects < 0) o.maxRedirects = 0;
    if (o.maxRedirects > 20) o.maxRedirects = 20;
    return o;
}

}  // namespace engine
