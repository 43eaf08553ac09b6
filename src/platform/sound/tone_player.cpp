#include "platform/sound/tone_player.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace quintok {
namespace {

using namespace std::chrono_literals;

// Frames go to the device in periods this long.
constexpr auto kPeriod = 5ms;
// How far a tone may be written ahead of the clock: enough to ride over the writer's
// wake-ups, little enough that a device taking samples at once is not flooded.
constexpr auto kToneLead = 20ms;
// Silence written after the last tone, so the device's whole buffer holds silence
// when it runs dry and an underrun is not heard.
constexpr auto kTrailingSilence = 20ms;
// A tone that finds the player idle starts this much later than asked. The tones
// that follow it then reach the player while it still has sound to play, even from
// a caller that wakes a few milliseconds late, and go on without a break.
constexpr auto kStartDelay = 15ms;

std::size_t FramesIn(std::chrono::duration<double> length, int sample_rate) {
    return static_cast<std::size_t>(std::max(1.0, std::round(length.count() * sample_rate)));
}

}  // namespace

TonePlayer::TonePlayer(std::unique_ptr<PcmOutput> output, int sample_rate)
    : output_(std::move(output)),
      sample_rate_(sample_rate),
      period_frames_(FramesIn(kPeriod, sample_rate)),
      tail_frames_(FramesIn(kTrailingSilence, sample_rate)),
      writer_([this] { Run(); }) {}

TonePlayer::~TonePlayer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
    output_->Discard();
}

void TonePlayer::Play(double hertz, double seconds) {
    const std::size_t frames = ToneFrames(seconds, sample_rate_);
    if (frames == 0) return;
    {
        std::lock_guard lock(mutex_);
        if (failed_) return;
        queue_.push_back({hertz, frames, 0});
    }
    wake_.notify_one();
}

void TonePlayer::WaitUntilWritten() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return failed_ || (queue_.empty() && !busy_); });
}

TonePlayer::Clock::time_point TonePlayer::StreamEnd(const Stream& stream) const {
    const std::chrono::duration<double> heard(static_cast<double>(stream.frames) / sample_rate_);
    return stream.start + std::chrono::duration_cast<Clock::duration>(heard);
}

bool TonePlayer::WaitForRoom(std::unique_lock<std::mutex>& lock, Stream& stream,
                             Clock::duration lead, bool wake_for_tone) {
    const Clock::time_point now = Clock::now();
    if (StreamEnd(stream) < now)
        stream = {now, 0};  // the device ran dry: the next frame sounds now
    const Clock::time_point deadline = StreamEnd(stream) - lead;
    if (deadline <= now) return false;
    wake_.wait_until(lock, deadline,
                     [&] { return stopping_ || (wake_for_tone && !queue_.empty()); });
    return true;
}

std::size_t TonePlayer::FramesUntil(const Stream& stream, Clock::time_point when) const {
    const std::chrono::duration<double> ahead = when - StreamEnd(stream);
    return ahead.count() > 0 ? static_cast<std::size_t>(std::lround(ahead.count() * sample_rate_))
                             : 0;
}

void TonePlayer::Run() {
    std::vector<std::int16_t> samples(period_frames_);
    Tone tone;
    std::size_t delay = 0;    // silence still owed before the tone, when it found the player idle
    std::size_t tail = 0;     // silence still owed after the last tone
    bool after_tone = false;  // the last frames written end a tone: the next one may follow at once
    Stream stream{Clock::now(), 0};
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!tone.Sounding() && !queue_.empty()) {
            tone = queue_.front();
            queue_.pop_front();
            tail = 0;
            const Clock::time_point now = Clock::now();
            if (StreamEnd(stream) < now)
                stream = {now, 0};  // the device ran dry: the next frame sounds now
            // A tone that comes before the one ahead of it has been heard follows it
            // without a break; any other starts a little later than asked.
            delay = after_tone && stream.frames > 0 ? 0 : FramesUntil(stream, now + kStartDelay);
        }
        const bool sounding = tone.Sounding();
        busy_ = sounding || tail > 0;
        if (!busy_) {
            written_.notify_all();
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            continue;
        }
        // Trailing silence is added only as the device runs short of sound, so a tone
        // that comes before then is not queued behind it.
        const Clock::duration lead =
            sounding ? Clock::duration(kToneLead) : Clock::duration(kPeriod);
        if (delay == 0 && WaitForRoom(lock, stream, lead, !sounding)) {
            continue;
        }
        const bool padding = delay > 0 || !sounding;  // silence of the player's own, not a tone
        const std::size_t owed = delay > 0 ? delay : sounding ? tone.frames - tone.written : tail;
        const std::span chunk(samples.data(), std::min(period_frames_, owed));
        if (padding) {
            std::ranges::fill(chunk, std::int16_t{0});
        } else {
            RenderSquareWave(tone.hertz, sample_rate_, tone.written, chunk);
        }
        lock.unlock();
        const std::optional<std::size_t> taken = output_->Write(chunk);
        lock.lock();
        if (!taken) {
            // A device that fails is given up quietly; the game plays on in silence.
            failed_ = true;
            busy_ = false;
            queue_.clear();
            written_.notify_all();
            return;
        }
        if (*taken == 0) {  // the device's buffer is full: try again shortly
            wake_.wait_for(lock, kPeriod / 2, [this] { return stopping_; });
            continue;
        }
        stream.frames += *taken;
        if (delay > 0) {
            delay -= *taken;
        } else if (sounding) {
            tone.written += *taken;
            if (!tone.Sounding()) tail = tail_frames_;
        } else {
            tail -= *taken;
        }
        after_tone = !padding && !tone.Sounding();
    }
}

}  // namespace quintok
