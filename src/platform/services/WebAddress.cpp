/*
 * Splits an address into scheme, host, port and the rest, refusing it at the first rule it breaks.
 * parseWebAddress works from left to right on views into the caller's text, and the character
 * tests and host checks above it decide what each part may hold. Nothing is decoded or repaired:
 * the scheme is lowered and the port becomes a number, while host and rest come back as written.
 */
#include "platform/services/WebAddress.h"

#include <cctype>

namespace engine {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(char c) {
    switch (c) {
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

std::optional<WebAddress> refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

// A host name: dot-separated labels of letters, digits and hyphens, 1 to 63 bytes each, not
// starting or ending with a hyphen; 253 bytes at most. (Dotted IPv4 addresses pass as names.)
bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // In "a..b" the second label is empty and so refused; "." fails the same way on its first.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (const char c : label)
            if (!isAlpha(c) && !isDigit(c) && c != '-') return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
        if (start == host.size()) return true;  // a trailing dot names the root
    }
}

bool isIpv6Literal(std::string_view inside) {
    // The shortest literal, "::", has two bytes and two colons; 45 bytes hold the longest, six
    // full groups and a dotted IPv4 address (6 * 5 + 15).
    if (inside.size() < 2 || inside.size() > 45) return false;
    int colons = 0;
    for (const char c : inside) {
        if (c == ':')
            ++colons;
        else if (!isHex(c) && c != '.')
            return false;
    }
    return colons >= 2;
}

}  // namespace

std::optional<WebAddress> parseWebAddress(std::string_view text, std::string* why) {
    if (text.size() > kMaxWebAddressBytes)
        return refuse(why, "longer than " + std::to_string(kMaxWebAddressBytes) + " bytes");
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative, so the range test needs the
        // unsigned value.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return refuse(why, "control byte, space or non-ASCII byte");
    }
    WebAddress out;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return refuse(why, "no scheme");
    for (const char c : text.substr(0, colon))
        out.scheme += char(std::tolower(static_cast<unsigned char>(c)));
    if (out.scheme != "http" && out.scheme != "https") return refuse(why, "not http or https");
    if (text.substr(colon + 1, 2) != "//") return refuse(why, "no '//' after the scheme");

    const std::string_view afterSlashes = text.substr(colon + 3);
    const std::size_t authorityEnd = afterSlashes.find_first_of("/?#");
    const std::string_view authority = afterSlashes.substr(0, authorityEnd);
    const std::string_view rest = authorityEnd == std::string_view::npos
                                      ? std::string_view()
                                      : afterSlashes.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos)
        return refuse(why, "user name or password in the address");

    std::string_view host = authority, port;
    // An IPv6 literal is full of colons, so its brackets are matched before a port is looked for:
    // "[::1]:8080" gives the host "[::1]" and the port "8080".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return refuse(why, "unclosed IPv6 address");
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return refuse(why, "bytes after the IPv6 address");
            port = after.substr(1);
            if (port.empty()) return refuse(why, "empty port");
        }
        if (!isIpv6Literal(host.substr(1, host.size() - 2))) return refuse(why, "bad IPv6 address");
    } else {
        // Only the last colon can start a port; "a:b:80" leaves the host "a:b", which isHostName
        // refuses.
        const std::size_t portColon = authority.rfind(':');
        if (portColon != std::string_view::npos) {
            host = authority.substr(0, portColon);
            port = authority.substr(portColon + 1);
            if (port.empty()) return refuse(why, "empty port");
        }
        if (host.empty()) return refuse(why, "no host");
        if (!isHostName(host)) return refuse(why, "bad host name");
    }
    if (!port.empty()) {
        // Five digits keep value at 99999 or less, so the int cannot overflow; "00080" passes as
        // 80. An address without a port leaves out.port empty, not a default.
        if (port.size() > 5) return refuse(why, "port out of range");
        int value = 0;
        for (const char c : port) {
            if (!isDigit(c)) return refuse(why, "port is not a number");
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return refuse(why, "port out of range");
        out.port = value;
    }

    // Path, query and fragment: pchar, '/', '?', and '#' once (it starts the fragment).
    bool inFragment = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '%') {
            // Both digits must lie inside rest: in "/%4" the '%' is at 1, and 1 + 2 reaches the
            // size 3, so it is refused before rest[3] is read.
            if (i + 2 >= rest.size() || !isHex(rest[i + 1]) || !isHex(rest[i + 2]))
                return refuse(why, "broken %-escape");
            i += 2;
            continue;
        }
        if (c == '#') {
            if (inFragment) return refuse(why, "second '#'");
            inFragment = true;
            continue;
        }
        if (isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/' || c == '?')
            continue;
        // The byte is printable here, since the first loop turned away everything outside 0x21 to
        // 0x7e.
        return refuse(why, std::string("character '") + c + "' not allowed in an address");
    }
    out.host = std::string(host);
    out.rest = std::string(rest);
    return out;
}

}  // namespace engine
