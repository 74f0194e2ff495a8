#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tumbleseat {

/// One line of an automation script, parsed.
struct ScriptCommand {
    enum class Kind {
        Frames,      // frames N
        Wait,        // wait S
        Until,       // until EXPR timeout S
        Press,       // press X Y   (fractions of the screen)
        Drag,        // drag DX DY  (fractions of the screen)
        Release,     // release
        Hold,        // hold S      (press the play area, hold, release)
        Tap,         // tap PATH
        Key,         // key back
        Print,       // print EXPR
        Expect,      // expect EXPR
        Screenshot,  // screenshot FILE
        Clock,       // clock +S | -S | =TICKS | =YYYY-MM-DDTHH:MM:SS | freeze
        TimeScale,   // timescale S (the game's time scale)
        List,        // list PATH   (an object's children, into the log)
        Seed,        // seed N [clock TICKS]  (first line only: the run's seed and local clock)
        Screen,      // screen W H  (the screen's size in pixels, headless)
        Input,       // input down|move|up X Y ID, input cancel ID, input key NAME (queued for
                     // the next frame, pixels: what a recording replays)
        Step,        // step S N    (N frames of S seconds each)
        Ads,         // ads normal|none|failing, ads fetch-delay S, ads event STATE
        Set,         // set PATH.position|rotation|body.velocity|body.angularVelocity (x, y, z)
        SignIn,      // signin fails|works (the game services' sign-in)
    };
    Kind kind;
    int line = 0;
    double a = 0, b = 0;     // numbers of the command
    std::string text;        // expression, path, key, file or what a setting sets
    std::string target{};    // set: the object's path or operand; ads event: the state
    std::int64_t ticks = 0;  // clock =, seed ... clock: the local clock's reading to set
    std::uint64_t seed = 0;
    int id = 0;                 // input: the pointer's id; step: the number of frames
    engine::Vec3 vector{0.0f};  // set: the value
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::optional<std::string> error;  // "line N: ..." when the script is malformed
};

/// Parses a script: one command a line, '#' starts a comment, blank lines are ignored.
ScriptParseResult parseScript(const std::string& source);

}  // namespace tumbleseat
