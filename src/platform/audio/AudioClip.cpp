// AudioClip: loading by name with a cache, name checks that keep lookups inside the sounds folder.
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "AudioLog.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Assets.h"

namespace cb {
namespace {

// Turns a clip name into a shared, read-only clip. Get tries the cache, then checks the name, and
// only then lets Load read and parse the file; a success stays cached until UnloadAll. A failure
// is not cached, so the next Get tries again, but it is logged once per name. The cache has no
// lock; only the serial counter is atomic.
std::atomic<std::uint64_t> gNextSerial{1};

struct Library {
    std::string root;  // empty: environment or build default
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> reported;  // names whose failure was already logged
};

Library& library() {
    static Library lib;
    return lib;
}

// Clip files over this size are refused: every clip of the game is a few seconds long.
constexpr std::size_t kMaxClipBytes = 32u << 20;

std::shared_ptr<const AudioClip> Load(std::string_view name, std::string& why) {
    const std::string path = AudioClips::soundsFolder() + "/" + std::string(name) + ".wav";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = "no file " + path;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    file.seekg(0, std::ios::end);
    const auto size = file.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast, which would turn it into a
    // huge size.
    if (size < 0 || static_cast<std::size_t>(size) > kMaxClipBytes) {
        why = "unreadable or too large: " + path;
        return nullptr;
    }
    file.seekg(0);
    bytes.resize(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    // A read that comes up short sets the fail state, so a partly filled buffer never reaches the
    // parser.
    if (!file) {
        why = "read failed: " + path;
        return nullptr;
    }
    std::string error;
    const auto info = ParseWav(bytes, &error);
    if (!info) {
        why = path + ": " + error;
        return nullptr;
    }
    // The whole file is kept undecoded; the backend decodes it from these bytes.
    return std::make_shared<AudioClip>(std::string(name), std::move(bytes), info->length(), info->frequency,
                                       info->channels);
}

}  // namespace

// Each constructed clip takes a new serial, so a clip reloaded under the same name is not confused
// with the older one in a cache keyed by serial.
AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> fileBytes, float length, int frequency,
                     int channels)
    : name_(std::move(name)),
      fileBytes_(std::move(fileBytes)),
      length_(length),
      frequency_(frequency),
      channels_(channels),
      serial_(gNextSerial++) {}

bool AudioClips::IsValidName(std::string_view name) {
    // With no slash among the accepted characters, a name cannot select another folder: "door (2)"
    // passes, "a/b", ".door" and "a..b" do not.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.' || c == ' ' || c == '(' || c == ')';
        if (!ok) return false;
    }
    return name.find("..") == std::string_view::npos;
}

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view name) {
    Library& lib = library();
    if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
    std::string why;
    std::shared_ptr<const AudioClip> clip;
    if (!IsValidName(name))
        why = "not a clip name";
    else
        clip = Load(name, why);
    if (!clip) {
        // emplace reports true only when the name was not in the set yet.
        if (lib.reported.emplace(name).second)
            audio_detail::LogLine("AudioClip \"" + std::string(name) + "\": " + why);
        return nullptr;
    }
    lib.clips.emplace(std::string(name), clip);
    return clip;
}

void AudioClips::UnloadAll() {
    library().clips.clear();
    library().reported.clear();
}

std::size_t AudioClips::loadedCount() {
    return library().clips.size();
}

void AudioClips::SetAssetsRoot(std::string root) {
    library().root = std::move(root);
    // Cached clips belong to the old folder and must go; holders of a shared pointer keep theirs.
    UnloadAll();
}

std::string AudioClips::soundsFolder() {
    const std::string& root = library().root;
    return (root.empty() ? Assets::root().string() : root) + "/sounds";
}

}  // namespace cb
