/*
 * Turns sound files into AudioClip assets, working out length, sample rate and channel count from
 * headers without decoding any audio. One loader serves three extensions: it reads the file,
 * passes WAV bytes to ReadWav or MP3 bytes to ReadMp3, and then moves the encoded bytes into the
 * clip. A WAV whose header cannot be used yields no clip, while an MP3 without a recognised frame,
 * or an OGG, still loads with its length left at 0.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Little-endian, as RIFF stores its numbers. Going through uint8_t keeps a byte such as 0xFF from
// sign-extending over its neighbours. The caller must have checked that four bytes exist at `at`.
uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

}  // namespace

// Walks the chunks up to the first data chunk, which must follow a fmt chunk because the length
// needs its byte rate. On false, `out` may already hold the channels and frequency of a fmt chunk.
bool AudioClip::ReadWav(std::string_view b, AudioClip& out, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return false;
  }
  uint32_t byteRate = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    uint32_t size = Le32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) break;
      out.channels = Le16(b, body + 2);
      out.frequency = static_cast<int>(Le32(b, body + 4));
      byteRate = Le32(b, body + 8);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat || byteRate == 0) break;
      // A data chunk cut short (a file still being written) counts what is there.
      uint64_t present = std::min<uint64_t>(size, b.size() - body);
      // For example, 352800 bytes at 176400 bytes per second last 2 seconds.
      out.length = static_cast<float>(static_cast<double>(present) / byteRate);
      return true;
    }
    // Chunk bodies are padded to an even length and the pad byte is not counted in the size: a
    // 5-byte body at 20 puts the next header at 26.
    at = body + size + (size & 1);
  }
  error = "no format and data chunks";
  return false;
}

void AudioClip::ReadMp3(std::string_view b, AudioClip& out) {
  size_t at = 0;
  if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
    // The tag's size is four 7-bit bytes.
    size_t tag = (static_cast<size_t>(b[6] & 0x7f) << 21) | (static_cast<size_t>(b[7] & 0x7f) << 14) |
                 (static_cast<size_t>(b[8] & 0x7f) << 7) | static_cast<size_t>(b[9] & 0x7f);
    // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the search starts at byte 267, past tag
    // data that could look like a frame.
    at = 10 + tag;
  }
  // Bit rates in kbit/s of MPEG-1 and MPEG-2 layer III; sample rates of MPEG-1.
  static const int kRate1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int kRate2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  static const int kFreq1[4] = {44100, 48000, 32000, 0};
  for (; at + 4 <= b.size(); ++at) {
    auto b0 = static_cast<uint8_t>(b[at]), b1 = static_cast<uint8_t>(b[at + 1]), b2 = static_cast<uint8_t>(b[at + 2]);
    // A frame header starts with eleven set bits. Anything else moves the search on by one byte,
    // so padding before the first frame does no harm.
    if (b0 != 0xff || (b1 & 0xe0) != 0xe0) continue;
    int version = (b1 >> 3) & 3;  // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
    int layer = (b1 >> 1) & 3;    // 1 = layer III
    if (version == 1 || layer != 1) continue;
    int rate = (version == 3 ? kRate1 : kRate2)[(b2 >> 4) & 15];
    int freq = kFreq1[(b2 >> 2) & 3];
    // Zero marks table entries that give no usable rate. Skipping them also keeps the division
    // below from dividing by zero.
    if (rate == 0 || freq == 0) continue;
    out.frequency = version == 3 ? freq : (version == 2 ? freq / 2 : freq / 4);
    out.channels = ((static_cast<uint8_t>(b[at + 3]) >> 6) & 3) == 3 ? 1 : 2;
    // Everything from this frame to the end counts as sound: 160000 bytes at 128 kbit/s give 10
    // seconds.
    out.length = static_cast<float>(static_cast<double>(b.size() - at) * 8 / (rate * 1000.0));
    return;
  }
}

void RegisterAudioClipLoaders() {
  auto load = [](const std::filesystem::path& file, const std::string& address) -> std::shared_ptr<Asset> {
    auto bytes = ReadFile(file, FileKind::Asset);
    if (!bytes) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    std::string ext = file.extension().string();
    if (ext == ".wav") {
      std::string error;
      if (!AudioClip::ReadWav(*bytes, *clip, error)) {
        Log::Error("Sound " + address + ": " + error);
        return nullptr;
      }
    } else if (ext == ".mp3") {
      AudioClip::ReadMp3(*bytes, *clip);
    }
    // Moved only after the header has been read, since the readers look into this same buffer.
    clip->bytes = std::move(*bytes);
    return clip;
  };
  for (const char* ext : {".wav", ".mp3", ".ogg"}) AssetStore::RegisterDefaultLoader(ext, load);
}

}  // namespace engine
