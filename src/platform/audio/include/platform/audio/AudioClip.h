// AudioClip: a sound loaded by name from assets/sounds/<name>.wav, and the library that caches them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

class AudioClip {
  public:
    AudioClip(std::string name, std::vector<std::uint8_t> fileBytes, float length, int frequency,
              int channels);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // The whole WAV file, as the playing backend decodes it.
    const std::vector<std::uint8_t>& fileBytes() const { return fileBytes_; }

    // Identity of this load; a backend keys its decoded copy on it, so an unloaded and reloaded
    // clip of the same name is never confused with the old one.
    std::uint64_t serial() const { return serial_; }

  private:
    std::string name_;
    std::vector<std::uint8_t> fileBytes_;
    float length_;
    int frequency_;
    int channels_;
    std::uint64_t serial_;
};

// Clips by name, loaded on first use and kept until UnloadAll. The folder is <assets>/sounds, with
// <assets> from SetAssetsRoot, else the engine's asset root.
class AudioClips {
  public:
    // The clip, or null (logged once per name) when the name is not a plain clip name, the file is
    // missing or it is not a PCM WAV. Names are file stems only: no folders, no "..".
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Forgets every loaded clip; sources keep the clips they hold alive until they drop them.
    static void UnloadAll();
    static std::size_t loadedCount();

    static void SetAssetsRoot(std::string root);
    static std::string soundsFolder();

    static bool IsValidName(std::string_view name);
};

}  // namespace cb
