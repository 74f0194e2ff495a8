#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The parts of a web address the link opener accepts.
struct WebAddress {
    std::string scheme;  ///< "http" or "https", lower case
    std::string host;    ///< a name ("example.com"), an IPv4 address or a bracketed IPv6 one
    std::optional<int> port;
    std::string rest;  ///< path, query and fragment as written ("/a?b#c"), may be empty
};

/// Longest address the opener takes, in bytes.
inline constexpr std::size_t kMaxWebAddressBytes = 2048;

/// Parses an absolute http or https address strictly (RFC 3986 syntax, ASCII only). Refused:
/// anything over kMaxWebAddressBytes, other schemes, a missing or empty host, user names or
/// passwords ("user:pass@host"), control bytes, spaces and bytes outside ASCII, characters
/// that no address may hold unescaped (such as `"<>\^`{|}`), broken %-escapes, a port that is
/// not 1 to 65535, and host names with empty or over-long labels. On refusal `why` (when given)
/// says what is wrong.
std::optional<WebAddress> parseWebAddress(std::string_view text, std::string* why = nullptr);

}  // namespace engine
