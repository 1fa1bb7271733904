// Fuzz target: scene and template text must load or be refused with a message, never crash.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"

namespace {

enum class Kind { A, B };

class Sample : public cb::Behaviour {
  public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    cb::Vector3 offset;
    cb::Quaternion turn;
    cb::Color tint;
    Kind kind = Kind::A;
    cb::Ref<cb::GameObject> target;
    cb::Ref<Sample> peer;
    cb::Prefab spawn;
    std::vector<cb::Ref<cb::GameObject>> list;
    std::vector<float> numbers;
};

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    cb::RegisterEnum<Kind>({{"A", Kind::A}, {"B", Kind::B}});
    cb::RegisterComponent<Sample>("Sample")
        .Field("count", &Sample::count)
        .Field("speed", &Sample::speed)
        .Field("flag", &Sample::flag)
        .Field("text", &Sample::text)
        .Field("offset", &Sample::offset)
        .Field("turn", &Sample::turn)
        .Field("tint", &Sample::tint)
        .Field("kind", &Sample::kind)
        .Field("target", &Sample::target)
        .Field("peer", &Sample::peer)
        .Field("spawn", &Sample::spawn)
        .Field("list", &Sample::list)
        .Field("numbers", &Sample::numbers);
    cb::Log::SetSink([](cb::LogLevel, std::string_view) {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegisterOnce();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    cb::World world;
    std::string error;
    // The same text as a template (so scenes can name it "T") and as a scene, twice: the second
    // load replaces the first scene.
    cb::Prefab::ClearCache();
    cb::Prefab::FromText(text, "T", &error);
    if (world.LoadSceneText(text, "Fuzz", &error)) {
        world.Step(0.02f);
        (void)world.DumpScene().Dump();
        world.LoadSceneText(text, "Fuzz", &error);
    }
    return 0;
}
