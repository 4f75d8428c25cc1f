#pragma once
// Sound clips by address (".wav", ".mp3", ".ogg"). The clip keeps the encoded file for the
// back end that plays it, and its length where the header tells it: exact for WAV, from
// the first frame's bit rate for MP3 (constant bit rate), unknown (0) otherwise.
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"

namespace engine {

class AudioClip : public Asset {
 public:
  std::string name;   // the file name without its extension
  std::string bytes;  // the file as stored
  float length = 0;   // seconds; 0 when unknown
  int frequency = 0;  // samples per second, when known
  int channels = 0;

  // Reads the header; false (with the reason) when the file is not a sound of its kind.
  static bool ReadWav(std::string_view bytes, AudioClip& out, std::string& error);
  static void ReadMp3(std::string_view bytes, AudioClip& out);
};

// The loaders of sound files (".wav", ".mp3", ".ogg"); part of the engine's registration.
void RegisterAudioClipLoaders();

}  // namespace engine
