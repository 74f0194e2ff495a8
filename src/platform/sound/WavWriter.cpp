/*
 * Builds the whole WAV image in memory, a 44-byte header and then the samples, and writes it with
 * a single call. The helpers all append to one byte vector, so the order of the calls is the
 * layout of the file.
 */
#include "platform/sound/WavWriter.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/sound/PcmConvert.h"

namespace engine {
namespace {

// WAV is little-endian whatever the machine.
void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    // The cast keeps the low eight bits of each shift, so 0x01020304 goes out as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(v >> shift));
}

// The array type takes four characters and their terminator, which is not copied; a tag of another
// length does not compile.
void putTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const AudioClip& clip, const std::filesystem::path& path) {
    const std::vector<std::int16_t> pcm = toInt16Interleaved(clip, clip.channels());
    const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // Counts what follows this field: 44 header bytes less the first 8, plus the samples. With 400
    // sample bytes it is 436.
    put32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);  // size of the PCM format block
    put16(bytes, 1);   // PCM
    put16(bytes, channels);
    put32(bytes, AudioClip::kSampleRate);
    put32(bytes, AudioClip::kSampleRate * channels * 2u);    // bytes per second
    put16(bytes, static_cast<std::uint16_t>(channels * 2));  // bytes per frame
    put16(bytes, 16);                                        // bits per sample
    putTag(bytes, "data");
    put32(bytes, dataBytes);
    for (std::int16_t s : pcm) put16(bytes, static_cast<std::uint16_t>(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so one test covers both cases.
    if (!file) {
        std::fprintf(stderr, "writeWav: cannot write '%s' for clip '%s'\n", path.c_str(),
                     clip.name().c_str());
        return false;
    }
    return true;
}

}  // namespace engine
