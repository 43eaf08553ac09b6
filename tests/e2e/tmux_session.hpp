#pragma once
// Drives a program in a real terminal emulator (tmux) and reads its screen back
// with characters and colours.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace quintok::e2e {

// One cell as tmux shows it: the glyph and the terminal colours (256-colour
// indices, -1 for the terminal's default) with the attributes that matter here.
struct TerminalCell {
    std::string glyph = " ";
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
};

struct TerminalScreen {
    std::vector<std::vector<TerminalCell>> rows;  // rows[0] is row 1
    // Glyphs of a stretch of one row (1-based), as UTF-8.
    std::string TextAt(int row, int column, int length) const;
    std::string Row(int row) const;
    const TerminalCell& At(int row, int column) const { return rows.at(row - 1).at(column - 1); }
};

// Parses the output of `tmux capture-pane -p -e`.
TerminalScreen ParseCapture(const std::string& capture, int width);

// How long a wait for the screen gives the program by default.
inline constexpr std::chrono::milliseconds kScreenWait{15000};

class TmuxSession {
  public:
    // Starts command (run by /bin/sh) in a detached session of the given size. Every
    // method throws std::runtime_error with tmux's message and status when tmux fails.
    TmuxSession(const std::string& command, int width = 80, int height = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Literal text, typed as it stands.
    void Type(const std::string& text);
    // tmux key names: Escape, Enter, Up, Down, F3, C-c ...
    void Press(const std::string& key_name);
    // Pastes the text as a terminal pastes it: between bracketed-paste markers
    // when the program asked for them.
    void Paste(const std::string& text);
    // Bytes as a terminal sends them to the program (a mouse report, say).
    void SendBytes(const std::string& bytes);
    // A tmux format of the pane, as #{mouse_sgr_flag}.
    std::string PaneFormat(const std::string& format);
    void Resize(int width, int height);
    TerminalScreen Capture();
    // Polls the screen until the predicate holds; false after the timeout. A wait
    // that is met costs no more for a long timeout, and a machine loaded to twice its
    // cores takes seconds for what an idle one shows at once.
    bool WaitFor(const std::function<bool(const TerminalScreen&)>& done,
                 std::chrono::milliseconds timeout = kScreenWait);
    bool WaitForText(int row, int column, const std::string& text,
                     std::chrono::milliseconds timeout = kScreenWait);
    // The process id of the program in the pane.
    int PanePid();
    bool PaneDead();
    // Waits for the pane's program to end; its exit status, or -1 on timeout.
    int WaitForExit(std::chrono::milliseconds timeout = kScreenWait);

  private:
    std::string Tmux(const std::string& arguments);
    std::string socket_;
    std::string config_;
    int width_;
};

// Runs a shell command and returns its standard output.
std::string RunCommand(const std::string& command);
struct CommandResult {
    std::string out;
    std::string err;
    int status;  // the exit status; 128 + the signal that ended it; -1 when unknown
};
// Runs a shell command and returns its standard output and error and its status.
CommandResult RunCommandWithStatus(const std::string& command);
// Quotes a string for /bin/sh.
std::string ShellQuote(const std::string& text);

bool TmuxInstalled();
// The test command sets QUINTOK_E2E_REQUIRED: flow control and SIGPIPE are caught
// only by these tests, so there a missing tmux fails them instead of skipping them.
bool EndToEndRequired();

}  // namespace quintok::e2e

// At the start of a test or its SetUp: without tmux it is skipped, or failed where
// the end-to-end tests are required.
#define QUINTOK_SKIP_WITHOUT_TMUX()                                                         \
    do {                                                                                    \
        if (::quintok::e2e::TmuxInstalled()) break;                                         \
        if (::quintok::e2e::EndToEndRequired())                                             \
            FAIL() << "tmux is not installed, and QUINTOK_E2E_REQUIRED asks for this test"; \
        GTEST_SKIP() << "tmux is not installed";                                            \
    } while (false)

namespace quintok::e2e {}  // namespace quintok::e2e
