#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "app/script/Script.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace tumbleseat {

class ScriptHost;
class EventLog;

/// Runs a parsed script against a host. Exit codes: 0 done, 1 an expect (or an until) failed,
/// 2 a script error (unknown object, unreadable field...).
class ScriptRunner {
public:
    ScriptRunner(ScriptHost& host, EventLog& log) : host_(host), log_(log) {}
    int run(const std::vector<ScriptCommand>& commands);

private:
    bool frames(long count);  // false once the game has quit
    int runOne(const ScriptCommand& c);
    int scriptError(const ScriptCommand& c, const std::string& why);
    // Tells the recorder, if any, of a command that changes the run outside its input.
    void note(const std::string& command);

    ScriptHost& host_;
    EventLog& log_;
    engine::Vec2 pointer_{0.5f, 0.5f};
    bool pressed_ = false;
    bool quit_ = false;
    // `until` reads its expression every frame: the fields it names are described once.
    engine::FieldsCache fields_;
};

}  // namespace tumbleseat
