#pragma once
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class GameObject;
class ImageWidget;
class Text;
struct Display;
}  // namespace engine

namespace tumbleseat {

class KickModeManager;

/// The kick mode's aim and power on the interface, large enough to read on a phone at arm's
/// length: a thick arrow from the scene's arrow in the direction it points, and a meter of the
/// same bars the scene's arrow lights. During the boss's choice the meter marks the bars that
/// match the chair's kick. It only shows what the kick mode holds; it changes none of it. Each
/// tap that fixes an aim or a power is answered with its own tick.
class KickHud : public engine::BehaviourOf<KickHud> {
public:
    const char* typeName() const override { return "KickHud"; }

    KickModeManager* kick = nullptr;

    /// The arrow: its root, and its dots from the tail to the tip, then the head's arms.
    engine::GameObject* arrow = nullptr;
    std::vector<engine::GameObject*> arrowDots;
    /// How far along the arrow (reference pixels from its origin) each dot sits, and for the
    /// head's dots how far back from the tip and to which side (+1, -1; 0 on the shaft).
    struct DotPlace {
        float along = 0;
        float side = 0;
    };
    std::vector<DotPlace> dotPlaces;

    /// The meter: its root, one segment for each of the scene arrow's bars 2 to 22, the band
    /// over the bars that match the chair's kick, and its caption.
    engine::GameObject* meter = nullptr;
    std::vector<engine::ImageWidget*> segments;
    engine::GameObject* matchBand = nullptr;
    engine::Text* caption = nullptr;
    /// Colours of a lit segment (by bar) and of an unlit one.
    std::vector<engine::Color> litColours;
    engine::Color unlitColour{0.1f, 0.1f, 0.18f, 0.55f};

    engine::AudioClipPtr aimTapSound, powerTapSound;

    /// Seconds the meter stays up, showing the power fixed, after its tap.
    static constexpr float kMeterLinger = 0.7f;
    /// The first and last bars the scene's meter drives.
    static constexpr int kFirstBar = 2;
    static constexpr int kLastBar = 22;

    /// Where the arrow points on `display`: a unit vector in screen axes (x right, y up), from
    /// the scene's live arrow; nothing when there is no camera or the arrow is behind it.
    std::optional<engine::Vec2> aimOnScreen(const engine::Display& display) const;
    /// The scene arrow's bars that are lit now, of bars 2 to 22.
    int litBars() const;
    /// Whether the arrow and the meter should be up now.
    bool arrowShown() const;
    bool meterShown() const;

    void update() override;

private:
    void placeArrow(const engine::Display& display);
    void fillMeter();
    void playTapSounds();
    void play(const engine::AudioClipPtr& clip) const;

    int lastActionID_ = -1;
    float lingering_ = 0;
    bool bossMeter_ = false;
};

}  // namespace tumbleseat
