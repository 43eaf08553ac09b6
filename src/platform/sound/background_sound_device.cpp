#include "platform/sound/background_sound_device.hpp"

#include <future>
#include <new>
#include <system_error>

#include "platform/sound/sound_device.hpp"

namespace quintok {
namespace {

// A device whose player thread cannot start (the process limit) or that runs out
// of memory is no reason to stop the game: it plays silent, with the console's
// timing unchanged.
std::unique_ptr<ToneSink> OpenOrSilence(const std::function<std::unique_ptr<ToneSink>()>& open) {
    try {
        return open();
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    return std::make_unique<SilentToneSink>();
}

class BackgroundOpenedSink : public ToneSink {
  public:
    explicit BackgroundOpenedSink(std::future<std::unique_ptr<ToneSink>> opening)
        : opening_(std::move(opening)) {}
    void Play(double hertz, double seconds) override {
        if (!sink_) sink_ = opening_.get();
        sink_->Play(hertz, seconds);
    }

  private:
    std::future<std::unique_ptr<ToneSink>> opening_;  // waited for on destruction, if never used
    std::unique_ptr<ToneSink> sink_;
};

}  // namespace

std::unique_ptr<ToneSink> OpenInBackground(std::function<std::unique_ptr<ToneSink>()> open) {
    try {
        return std::make_unique<BackgroundOpenedSink>(
            std::async(std::launch::async, [open] { return OpenOrSilence(open); }));
    } catch (const std::system_error&) {
        return OpenOrSilence(open);  // no thread to be had: open it here and now
    }
}

std::unique_ptr<ToneSink> OpenSoundDeviceInBackground() {
    return OpenInBackground(OpenSoundDevice);
}

}  // namespace quintok
