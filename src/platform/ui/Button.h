#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// A control that runs its callbacks when clicked: pressed and released over the same button.
/// A button always takes the press, so the play area underneath never sees it; a switched-off
/// button (not `interactable`) does nothing with it and is drawn dimmed, with its children.
class Button : public ComponentOf<Button> {
public:
    using Callback = std::function<void()>;

    const char* typeName() const override { return "Button"; }
    void describe(Fields& f) override;

    bool interactable = true;
    /// Multiplies the colours of the button's graphics and its children's while switched off.
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    /// Multiplies them while a pointer holds the button and is over it.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

    /// Callbacks run in the order added, in the input step of the frame. A copied button
    /// (template copy) keeps the same callbacks.
    void addOnClick(Callback callback);
    void clearOnClick() { onClick_.clear(); }
    std::size_t onClickCount() const { return onClick_.size(); }

    /// What a click does: runs the callbacks when interactable and active. Returns whether
    /// they ran. A callback may add or clear callbacks; the change applies from the next click.
    bool click();

    /// Held by a pointer that is over it (set by the input system).
    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }

private:
    std::vector<Callback> onClick_;
    bool pressed_ = false;
};

}  // namespace engine
