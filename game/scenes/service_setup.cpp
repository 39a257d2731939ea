/*
 * Chooses the audio, analytics, notification and link services for a run and registers them on the
 * engine. Headless runs get a null audio device and a link opener that reports to the trace, while
 * windowed runs try real audio and use their platform's opener. The device comes first because the
 * sound library's mode depends on it, and analytics and notifications read time through the same
 * function.
 */
#include "game/scenes/service_setup.h"

#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_library.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/sdl/sdl_link_opener.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/web_link_opener.h"
#endif
#include "engine/services/analytics_json_lines_sink.h"
#include "engine/services/analytics_local_client.h"
#include "engine/services/notifications_stored.h"

namespace game {

namespace {

// Headless runs, drawn or not, never start a browser: they refuse like the real opener and
// write the link to the trace instead.
class TracedLinkOpener final : public engine::ILinkOpener {
public:
    explicit TracedLinkOpener(engine::Trace& trace) : trace(trace) {}
    bool OpenURL(const std::string& url) override {
        // The recorder's answer is both traced and returned, so a refused link still leaves a
        // line, with "opened" false.
        const bool ok = recorder.OpenURL(url);
        trace.Write("link", {{"url", url}, {"opened", ok}});
        return ok;
    }

private:
    // Held by reference, so the trace must outlive this opener.
    engine::Trace& trace;
    engine::RecordingLinkOpener recorder;
};

}  // namespace

void SetUpRunServices(engine::Engine& engine, const AppOptions& options, const std::filesystem::path& dataDir,
                      std::shared_ptr<engine::KeyValueStore> store) {
    std::shared_ptr<engine::IAudioDevice> device;
    if (options.headless)
        device = std::make_shared<engine::NullAudioDevice>();
    else
        device = engine::OpenAudioOrSilent();
    engine.SetService<engine::IAudioDevice>(device);
    // A device that plays nothing needs only each clip's name and length, not its sound.
    const bool silent = dynamic_cast<engine::NullAudioDevice*>(device.get()) != nullptr;
    // Decided by the device's actual type and not by the headless option, so a null device in a
    // windowed run gets silent clips as well.
    engine.SetService(std::make_shared<engine::SoundLibrary>(silent ? engine::SoundLibrary::Clips::Silent
                                                                    : engine::SoundLibrary::Clips::Synthesised));

    engine::Engine* e = &engine;
    // Asks the engine for its clock on each call, so a clock replaced later is picked up. It holds
    // a plain pointer, so the engine must be alive whenever a service calls it.
    auto now = [e] { return e->Clock().NowUtcSeconds(); };
    engine::LocalAnalyticsOptions analytics;
    if (options.analyticsMode == "unavailable")
        analytics.checkResult = engine::AnalyticsDependencyStatus::UnavailableMissing;
#ifdef __EMSCRIPTEN__
    constexpr std::uintmax_t ANALYTICS_MAX_BYTES = 256 * 1024;  // a browser's storage is small and shared
#else
    constexpr std::uintmax_t ANALYTICS_MAX_BYTES = 0;
#endif
    auto sink = std::make_shared<engine::JsonLinesAnalyticsSink>(dataDir / engine::JsonLinesAnalyticsSink::FILE_NAME,
                                                                 ANALYTICS_MAX_BYTES);
    engine.SetService<engine::IAnalyticsClient>(std::make_shared<engine::LocalAnalyticsClient>(sink, now, analytics));

    engine.SetService<engine::ILocalNotifications>(std::make_shared<engine::StoredLocalNotifications>(store, now));

    if (options.headless)
        engine.SetService<engine::ILinkOpener>(std::make_shared<TracedLinkOpener>(engine.GetTrace()));
    else
#ifdef __EMSCRIPTEN__
        engine.SetService<engine::ILinkOpener>(std::make_shared<engine::WebLinkOpener>());
#else
        engine.SetService<engine::ILinkOpener>(std::make_shared<engine::SdlLinkOpener>());
#endif
}

}  // namespace game
