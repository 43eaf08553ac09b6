#pragma once
// The text console every screen of the game is written against: one screen model,
// current colours and cursor, a peekable key queue with a bound, tones, the clock
// and the random generator.

#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "console/backend.hpp"
#include "console/colours.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"

namespace quintok {

inline constexpr double kTicksPerSecond = 18.2;

// Thrown by ExitToSystem and caught at the program's entry, so that every owner
// of a resource (the terminal above all) unwinds.
struct ExitToSystemRequest {};

class Console {
  public:
    explicit Console(Backend& backend);

    // Foreground 0-31 (16-31: the colour with the blink flag), background 0-7,
    // border 0-15; a left-out colour keeps its value.
    void SetColour(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                   std::optional<int> border = std::nullopt);
    void SetBackground(int background) { SetColour(std::nullopt, background); }
    void ClearScreen();
    void Locate(int row, int column);
    // Writes code page 437 text at the cursor; nothing is written past column 80
    // and the screen never scrolls.
    void PrintText(std::string_view text);
    // Column 0 centres the text; only the foreground colour changes.
    void PrintAt(int row, int column, int colour, std::string_view text);
    // Publishes what length cells from (row, column) on mean, on that row; text
    // written over a cell later takes its meaning away.
    void Publish(int row, int column, int length, const CellMeaning& meaning);
    // Marks the same cells with the prompt that is open, keeping the rest of their meaning.
    void PublishPrompt(int row, int column, int length, Prompt prompt);
    // Publishes which screen is up, and the roll the play screen shows; ClearScreen
    // takes both away, as it takes the cells' meanings.
    void PublishView(View view) { screen_.view = view; }
    void PublishRoll(int roll) { screen_.roll = static_cast<std::uint8_t>(roll); }

    // The next waiting key, or an empty key when none is waiting; never sleeps.
    Key ReadKey();
    // Sleeps until a key arrives and reads it: the form that every "poll until a
    // key comes" loop of the game takes, so that waiting costs no CPU.
    Key WaitForKey();
    // Sleeps until a key is waiting or the deadline (Now() seconds) has passed;
    // true when a key is waiting. The key stays unread.
    bool WaitForKeyUntil(double deadline);
    // Sleeps until a key is waiting or the backend is woken (Backend::Wake); true
    // when a key is waiting. The key stays unread. It may also return false for no
    // reason, so callers look again at what they wait for.
    bool WaitForKeyOrWake();
    // Sleeps until the deadline (Now() seconds); keys that come meanwhile stay waiting.
    void SleepUntil(double deadline);
    // Reads and drops the waiting keys up to the first one wanted, which is read
    // too; true when one was waiting. The keys after it stay waiting. Never sleeps.
    bool SkipKeysTo(const std::function<bool(const Key&)>& wanted);

    // Waits for the tone before it to end, starts this one and returns at once.
    void Tone(double hertz, double ticks);
    void Beep();
    // Waits the seconds or until a key is pressed; the key stays unread.
    void Pause(double seconds);
    double SecondsSinceMidnight() { return backend_.SecondsSinceMidnight(); }
    // Monotonic seconds of the game: the clock stands still while a key is answered.
    double Now() { return backend_.Now() - answering_seconds_; }

    void SeedRandom(double seed);
    // Uniform in [0, 1); never 1.0.
    double RandomUnit();

    void SaveScreen() { saved_ = screen_; }
    void RestoreScreen() { RestoreScreen(saved_); }
    // Puts back the cells of a screen copied earlier, with what it was published to
    // show (a practice game's take-back); the border and the blink switch stay.
    void RestoreScreen(const Screen& copy);
    void SetBrightBackgrounds();
    [[noreturn]] void ExitToSystem();

    // A key that the console answers itself wherever the game reads keys, at the
    // moment it is read: the answer draws on a screen of its own and reads its own
    // keys, and afterwards the screen, the colours and the cursor are put back as
    // they were and the reading goes on as if the key had never come. The game's
    // clock (Now) stands still meanwhile, so every wait lasts as long as without
    // it. Each key has its answer; an empty answer removes the key's.
    void AnswerKey(Key key, std::function<void(Console&)> answer);

    // While one lives, every key reaches its reader as it comes, answered keys too:
    // for a screen that takes every key as one of its own.
    class RawKeys {
      public:
        explicit RawKeys(Console& con) : con_(con) { ++con_.raw_keys_; }
        ~RawKeys() { --con_.raw_keys_; }
        RawKeys(const RawKeys&) = delete;
        RawKeys& operator=(const RawKeys&) = delete;

      private:
        Console& con_;
    };

    const Screen& GetScreen() const { return screen_; }
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }
    int CurrentForeground() const { return foreground_; }
    int CurrentBackground() const { return background_; }
    // Shows the model on the backend if anything changed since it was last shown.
    void Present();

  private:
    Attribute CurrentAttribute() const;
    // The backend's calls for keys, the queue kept to its bound after each.
    void Poll();
    void Wait(std::optional<double> deadline);
    // Answers every answered key at the head of the queue; true if there was one.
    bool AnswerWaitingKeys();
    void SleepUntilBackendTime(double until);

    Backend& backend_;
    Screen screen_;
    Screen saved_{};
    bool dirty_ = true;
    int foreground_ = kLightGrey;  // 0-31
    int background_ = kBlack;
    int row_ = 1;
    int column_ = 1;
    std::deque<Key> keys_;  // at most kKeyQueueLimit keys
    struct Answer {
        Key key;
        std::function<void(Console&)> answer;
    };
    // The answer to a key, or none.
    const Answer* AnswerTo(const Key& key) const;
    std::vector<Answer> answers_;
    int raw_keys_ = 0;
    double answering_seconds_ = 0.0;  // the time spent answering keys, off the game's clock
    double tone_end_ = 0.0;           // when the last tone started ends, by the tone clock
    std::mt19937_64 random_{0};
};

// Column where PrintAt puts a centred text: 40 - length / 2, halves to even.
int CentredColumn(int length);

}  // namespace quintok
