/*
 * Cleans up script text: escaping for messages is handed to engine::printable, and trim cuts both
 * ends, giving an empty string for all-blank text.
 */
#include "app/script/Quote.h"

#include "platform/storage/Printable.h"

namespace tumbleseat {

std::string printable(std::string_view text, std::size_t limit) {
    return engine::printable(text, limit);
}

std::string trim(std::string_view text) {
    const auto b = text.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = text.find_last_not_of(" \t\r");
    return std::string(text.substr(b, e - b + 1));
}

}  // namespace tumbleseat
