/*
 * Copies text byte by byte into printable ASCII, escaping the rest.
 */
#include "platform/storage/Printable.h"

#include <cstdio>

namespace engine {

std::string printable(std::string_view text, std::size_t limit) {
    const std::string_view shown = text.substr(0, limit);
    std::string out;
    out.reserve(shown.size() + 16);
    for (const char ch : shown) {
        // As a signed char, a byte such as 0xe9 would be negative and print as more than two hex
        // digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    if (shown.size() < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
