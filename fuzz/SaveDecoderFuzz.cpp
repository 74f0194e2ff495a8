// libFuzzer target for the save file decoder. A save file is input from outside the game: the
// decoder must refuse anything that is not a player record without crashing, reading out of
// bounds or overflowing, and whatever it accepts must survive a save and a load unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/save/PlayerRecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tumbleseat::PlayerRecordDecodeResult decoded =
        tumbleseat::decodePlayerRecord(std::span<const std::uint8_t>(data, size));
    if (!decoded.ok()) {
        // A refusal always says why.
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> again = tumbleseat::encodePlayerRecord(*decoded.record);
    const tumbleseat::PlayerRecordDecodeResult reread = tumbleseat::decodePlayerRecord(again);
    if (!reread.ok() || !(*reread.record == *decoded.record)) std::abort();
    return 0;
}
