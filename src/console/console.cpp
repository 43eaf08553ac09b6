#include "console/console.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/key_queue.hpp"

namespace quintok {

int CentredColumn(int length) {
    const int twice = 80 - length;  // twice the exact column
    if (twice % 2 == 0) return twice / 2;
    const int below = (twice - 1) / 2;
    return below % 2 == 0 ? below : below + 1;
}

Console::Console(Backend& backend) : backend_(backend) {}

void Console::SetColour(std::optional<int> foreground, std::optional<int> background,
                        std::optional<int> border) {
    if (foreground) foreground_ = *foreground & 0x1F;
    if (background) background_ = *background & 0x07;
    if (border && screen_.border != (*border & 0x0F)) {
        screen_.border = *border & 0x0F;
        dirty_ = true;
    }
}

Attribute Console::CurrentAttribute() const {
    return Attribute::Make(foreground_ & 0x0F, background_, foreground_ >= 16);
}

void Console::ClearScreen() {
    const Cell blank{' ', CurrentAttribute()};
    for (auto& row : screen_.cells) row.fill(blank);
    screen_.view = View::kOther;
    screen_.roll = 0;
    row_ = 1;
    column_ = 1;
    dirty_ = true;
}

void Console::Locate(int row, int column) {
    row_ = std::clamp(row, 1, kRows);
    column_ = std::clamp(column, 1, kColumns);
}

void Console::PrintText(std::string_view text) {
    const Attribute attribute = CurrentAttribute();
    for (char c : text) {
        if (column_ > kColumns) break;  // the cursor rests behind the row's end
        Cell& cell = screen_.At(row_, column_);
        const Cell written{static_cast<std::uint8_t>(c), attribute};
        if (cell != written) {
            cell = written;
            dirty_ = true;
        }
        ++column_;
    }
}

void Console::Publish(int row, int column, int length, const CellMeaning& meaning) {
    if (row < 1 || row > kRows) return;
    for (int c = std::max(column, 1); c < column + length && c <= kColumns; ++c) {
        screen_.At(row, c).meaning = meaning;  // nothing to show: the backends draw no meaning
    }
}

void Console::PublishPrompt(int row, int column, int length, Prompt prompt) {
    if (row < 1 || row > kRows) return;
    for (int c = std::max(column, 1); c < column + length && c <= kColumns; ++c) {
        screen_.At(row, c).meaning.prompt = prompt;
    }
}

void Console::PrintAt(int row, int column, int colour, std::string_view text) {
    Locate(row, column != 0 ? column : CentredColumn(static_cast<int>(text.size())));
    SetColour(colour);
    PrintText(text);
}

void Console::Poll() {
    backend_.PollInput(keys_);
    BoundKeyQueue(keys_);
}

void Console::Wait(std::optional<double> deadline) {
    backend_.WaitForInput(deadline, keys_);
    BoundKeyQueue(keys_);
}

Key Console::ReadKey() {
    if (keys_.empty()) Poll();
    if (AnswerWaitingKeys() && keys_.empty()) Poll();
    if (keys_.empty()) return {};
    Key key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

Key Console::WaitForKey() {
    for (;;) {
        AnswerWaitingKeys();
        if (!keys_.empty()) return ReadKey();
        Present();
        Wait(std::nullopt);
    }
}

bool Console::WaitForKeyUntil(double deadline) {
    for (;;) {
        // The deadline on the backend's clock, which runs on while a key is answered.
        const double until = deadline + answering_seconds_;
        while (keys_.empty() && backend_.Now() < until) {
            Present();
            Wait(until);
        }
        if (keys_.empty()) Poll();
        if (!AnswerWaitingKeys()) return !keys_.empty();
    }
}

bool Console::WaitForKeyOrWake() {
    AnswerWaitingKeys();
    if (keys_.empty()) {
        Present();
        Wait(std::nullopt);
        AnswerWaitingKeys();
    }
    return !keys_.empty();
}

bool Console::SkipKeysTo(const std::function<bool(const Key&)>& wanted) {
    if (keys_.empty()) Poll();
    const auto found = std::find_if(keys_.begin(), keys_.end(), wanted);
    const bool any = found != keys_.end();
    keys_.erase(keys_.begin(), any ? found + 1 : keys_.end());
    return any;
}

void Console::SleepUntil(double deadline) {
    SleepUntilBackendTime(deadline + answering_seconds_);
}

void Console::SleepUntilBackendTime(double until) {
    while (backend_.Now() < until) {
        Present();
        Wait(until);  // keys that come meanwhile stay queued
    }
}

bool Console::AnswerWaitingKeys() {
    bool answered = false;
    while (raw_keys_ == 0 && !keys_.empty()) {
        const Answer* const found = AnswerTo(keys_.front());
        if (found == nullptr) break;
        // A copy: the answer may answer other keys anew while it runs.
        const std::function<void(Console&)> answer = found->answer;
        keys_.pop_front();
        const double start = backend_.Now();
        const Screen screen = screen_;
        const int foreground = foreground_, background = background_, row = row_, column = column_;
        {
            // The answer's own keys are its own: another answered key among them
            // is one of them, not a second answer.
            const RawKeys raw(*this);
            answer(*this);
        }
        screen_ = screen;
        foreground_ = foreground;
        background_ = background;
        row_ = row;
        column_ = column;
        dirty_ = true;
        answering_seconds_ += backend_.Now() - start;
        answered = true;
    }
    return answered;
}

const Console::Answer* Console::AnswerTo(const Key& key) const {
    for (const Answer& a : answers_)
        if (a.key == key) return &a;
    return nullptr;
}

void Console::AnswerKey(Key key, std::function<void(Console&)> answer) {
    std::erase_if(answers_, [&key](const Answer& a) { return a.key == key; });
    if (answer) answers_.push_back({std::move(key), std::move(answer)});
}

void Console::Tone(double hertz, double ticks) {
    // Tones keep the backend's clock: a tone that sounded while a key was answered
    // has really ended.
    const double seconds = ticks / kTicksPerSecond;
    double start = backend_.Now();
    if (start < tone_end_) {
        SleepUntilBackendTime(tone_end_);
        // The tone follows the one before it: its clock runs from that tone's end,
        // not from the wake-up, which comes late and would add up over a roll.
        start = tone_end_;
    }
    tone_end_ = start + seconds;
    backend_.StartTone(hertz, seconds);
}

void Console::Beep() {
    Present();
    backend_.Beep();
}

void Console::Pause(double seconds) {
    WaitForKeyUntil(Now() + seconds);
}

void Console::SeedRandom(double seed) {
    // The seed's bits, copied rather than bit_cast: emscripten's library lacks bit_cast.
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seed);
    std::memcpy(&bits, &seed, sizeof bits);
    std::seed_seq sequence{static_cast<std::uint32_t>(bits),
                           static_cast<std::uint32_t>(bits >> 32)};
    random_.seed(sequence);
}

double Console::RandomUnit() {
    // 53 random bits scaled into [0, 1): exactly representable, so never 1.0.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

void Console::RestoreScreen(const Screen& copy) {
    screen_.cells = copy.cells;
    screen_.view = copy.view;
    screen_.roll = copy.roll;
    dirty_ = true;
}

void Console::SetBrightBackgrounds() {
    if (!screen_.bright_backgrounds) {
        screen_.bright_backgrounds = true;
        dirty_ = true;
    }
}

void Console::ExitToSystem() {
    Present();
    throw ExitToSystemRequest{};
}

void Console::Present() {
    if (!dirty_) return;
    backend_.Present(screen_);
    dirty_ = false;
}

}  // namespace quintok
