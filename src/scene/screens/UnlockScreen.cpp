/*
 * Builds the screen on which the player watches videos toward three rewards, and leaves it hidden.
 * A table gives each row its texts and the method of main that its tap calls; one loop makes the
 * rows and a second lays a "No video yet" overlay on each. Nothing is counted here: the counter
 * texts are only starting values.
 */
#include <array>

#include "game/Main.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "scene/Animations.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {

using engine::GameObject;
using ui::at;
using ui::fill;

// One row a viewing track, top to bottom as the code numbers them.
struct TrackLook {
    const char* name;
    const char* title;
    const char* reward;
    const char* counter;
    // A pointer to a member names no instance, so the table can be constant; the row's button
    // joins it to the main it was built for.
    void (main::*onTap)();
};
const std::array<TrackLook, 3> kTrackLooks{{
    {"ColoursTrack", "Colours", "A surprise chair colour", "0 / 5", &main::watchColorsButton},
    {"BannersTrack", "No banner", "The banner goes for good", "0 / 10", &main::watchBannersButton},
    {"FullScreensTrack", "No full screens", "No more full-screen adverts", "0 / 15",
     &main::watchFullscreensButton},
}};

}  // namespace

GameObject& buildUnlockScreen(engine::World& w, GameObject& canvas, main& m) {
    GameObject& screen = ui::panel(w, canvas, "UnlockScreen", fill(), colours::kPanel);
    GameObject& box = ui::group(w, screen, "Box", at(0.5f, 0.445f, 960, 1050));
    const auto pulse = animations::trackPulse();
    for (std::size_t i = 0; i < kTrackLooks.size(); ++i) {
        const TrackLook& look = kTrackLooks[i];
        // Row centres come out at 0.83, 0.50 and 0.17 of the box. A step is about 346 of its 1050
        // units and a row is 300 tall, which leaves a gap of about 46.
        const float y = 0.83f - 0.33f * float(i);
        // The handler copies the method pointer but keeps main by reference, so main must outlive
        // the button.
        GameObject& track =
            ui::button(w, box, look.name, at(0.5f, y, 920, 300), colours::kButtonAlt, "",
                       [&m, tap = look.onTap] { (m.*tap)(); });
        // Children by position: image, title, reward, hint, counter, completion mark.
        ui::panel(w, track, "Image", at(0.14f, 0.5f, 180, 180), {1, 1, 1, 1}, 40);
        ui::label(w, track, "Title", at(0.6f, 0.76f, 640, 90), look.title, 64);
        ui::label(w, track, "Reward", at(0.6f, 0.50f, 640, 70), look.reward, 40);
        ui::label(w, track, "Hint", at(0.14f, 0.5f, 190, 120), "Watch", 44);
        ui::label(w, track, "Counter", at(0.6f, 0.22f, 640, 80), look.counter, 56);
        // It has the counter's own rectangle, so only one of the two should be active at a time.
        GameObject& done =
            ui::label(w, track, "Done", at(0.6f, 0.22f, 640, 80), "Done!", 56, colours::kCoin)
                .object();
        done.setActive(false);
        // Still until a video can be watched: the rewards' steps switch it.
        track.addComponent<engine::Animator>(pulse).setEnabled(false);
    }
    // A separate pass puts the overlays after all the tracks among the box's children, in the same
    // order. The height formula must match the one above, or an overlay would miss its track.
    for (std::size_t i = 0; i < kTrackLooks.size(); ++i) {
        const float y = 0.83f - 0.33f * float(i);
        GameObject& overlay =
            ui::panel(w, box, "NoVideo", at(0.5f, y, 920, 300), colours::scrim(0.85f), 90);
        // The track under it still takes the tap: with no video it only changes its look.
        overlay.getComponent<engine::ImageWidget>()->raycastTarget = false;
        ui::label(w, overlay, "Label", at(0.6f, 0.5f, 640, 80), "No video yet", 48);
    }
    // Closing goes through main, by the same call that "Use it" makes for a new colour.
    ui::button(
        w, screen, "Close", at(0.5f, 0.08f, 420, 150), colours::kButton, "Close",
        [&m] { m.hideUnlockScreen(); }, 56);
    screen.setActive(false);
    return screen;
}

}  // namespace tumbleseat
