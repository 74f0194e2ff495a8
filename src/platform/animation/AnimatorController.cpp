/*
 * Turns state and parameter names into list indices by linear search, comparing exactly; if a name
 * occurs twice, the first match is returned.
 */
#include "platform/animation/AnimatorController.h"

namespace engine {

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

}  // namespace engine
