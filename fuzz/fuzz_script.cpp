// Fuzzes the action-script parser, then runs what it accepts against a tiny scene with a
// driver that only counts frames.
#include "app/script.h"
#include "platform/scene.h"

#include <cstdint>
#include <string_view>

namespace {

class CountingDriver final : public tv::ScriptDriver {
  public:
    explicit CountingDriver(tv::Scene& s) : scene_(s) {}
    void step_frames(int frames) override {
        // Scripts may wait for a day; the fuzzer has no time for that.
        for (int i = 0; i < frames && i < 4; ++i) scene_.frame(1.0f / 60);
    }
    float frame_time() const override { return 1.0f / 60; }
    bool dump(const std::string&, const std::vector<std::string>& parents, std::string*) override {
        (void)tv::make_dump(scene_, parents);
        return true;
    }
    bool screenshot(const std::string&, std::string* error) override {
        *error = "no pictures here";
        return false;
    }
    bool export_csv(const std::string&, std::string* error) override {
        *error = "no files here";
        return false;
    }

  private:
    tv::Scene& scene_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    tv::ParsedScript p =
        tv::parse_script(std::string_view(reinterpret_cast<const char*>(data), size));
    tv::Scene scene;
    tv::Object& canvas = scene.create("Canvas");
    tv::Object& button = scene.create("Button", &canvas);
    button.widget = tv::Widget{};
    button.widget->kind = tv::WidgetKind::Button;
    tv::Object& field = scene.create("Field", &canvas);
    field.widget = tv::Widget{};
    field.widget->kind = tv::WidgetKind::InputField;
    scene.begin();
    CountingDriver driver(scene);
    // Dumps go nowhere: the driver above never writes files.
    (void)tv::run_script(p, scene, driver);
    return 0;
}
