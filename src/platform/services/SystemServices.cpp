/*
 * Logs an address after the inner opener answered, so refusals show too.
 */
#include "platform/services/SystemServices.h"

#include <cstdio>

namespace engine {

bool LoggedLinkOpener::open(const std::string& url) {
    const bool opened = inner_->open(url);
    if (log_) log_(url, opened);
    return opened;
}

}  // namespace engine
