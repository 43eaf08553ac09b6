/*
 * Drives a program in a private tmux server and turns what its pane shows into a grid of cells
 * that tests can compare. Session methods build a tmux command line, run it through popen with
 * standard error kept apart, and throw when tmux reports failure. Captured text goes through the
 * parser, where colour sequences change a pen that is copied into the cells after them. The
 * waiting methods repeat such captures or queries until a condition holds or time runs out. The
 * socket name ties the calls of one session together, and the stored width must follow the
 * window's size, since short rows are padded to it.
 */
#include "e2e/tmux_session.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace quintok::e2e {

namespace {

// Runs a shell command; its standard output, and the status pclose reports.
std::string RunPiped(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("popen failed: " + command);
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    status = pclose(pipe);
    return output;
}

}  // namespace

// Discards the exit status, so a caller that needs it has the command print it, as with "echo $?".
std::string RunCommand(const std::string& command) {
    int status = 0;
    return RunPiped(command, status);
}

// popen hands back only standard output, so standard error goes through a temporary file that is
// read once the command has ended.
CommandResult RunCommandWithStatus(const std::string& command) {
    char pattern[] = "/tmp/quintok-e2e-stderr-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) throw std::runtime_error("mkstemp failed for the standard error of: " + command);
    // Only the unique name is needed; the shell opens the file again itself.
    close(fd);
    CommandResult result;
    int status = 0;
    // The braces make the redirection cover a whole list of commands, and the newline ends the
    // last one so that the closing brace is recognised.
    result.out = RunPiped("{ " + command + "\n} 2>" + ShellQuote(pattern), status);
    {
        std::ifstream err(pattern, std::ios::binary);
        result.err.assign(std::istreambuf_iterator<char>(err), {});
    }
    unlink(pattern);
    while (!result.err.empty() && result.err.back() == '\n') result.err.pop_back();
    // Follows the shell's convention: an exit gives its own code, and a death by signal 9 gives
    // 137. -1 means that pclose itself failed.
    result.status = status == -1        ? -1
                    : WIFEXITED(status) ? WEXITSTATUS(status)
                                        : 128 + WTERMSIG(status);
    return result;
}

bool TmuxInstalled() {
    return !RunCommand("command -v tmux").empty();
}

// Being set is enough, even to an empty value.
bool EndToEndRequired() {
    return std::getenv("QUINTOK_E2E_REQUIRED") != nullptr;
}

// Inside single quotes only the quote itself is special: it closes the string, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The length counts cells, not bytes, so a box-drawing character of three bytes counts as one.
std::string TerminalScreen::TextAt(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length; ++c) out += At(row, c).glyph;
    return out;
}

std::string TerminalScreen::Row(int row) const {
    return TextAt(row, 1, static_cast<int>(rows.at(row - 1).size()));
}

namespace {

// Applies one colour sequence's parameters to the pen, from left to right: "1;31" sets bold and
// then foreground 1. Attributes not named keep their value, and unknown numbers are passed over.
void ApplySgr(const std::string& parameters, TerminalCell& pen) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start <= parameters.size()) {
        const std::size_t end = parameters.find(';', start);
        const std::string part =
            parameters.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty parameter means 0, so a bare "ESC[m" resets the pen.
        values.push_back(part.empty() ? 0 : std::stoi(part));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (v == 0) {
            pen = TerminalCell{};
        } else if (v == 1) {
            pen.bold = true;
        } else if (v == 4) {
            pen.underline = true;
        } else if (v == 5) {
            pen.blink = true;
        } else if (v == 7) {
            pen.reverse = true;
        } else if (v == 24) {
            pen.underline = false;
        } else if (v == 27) {
            pen.reverse = false;
        } else if (v == 22) {
            pen.bold = false;
        } else if (v == 25) {
            pen.blink = false;
        } else if (v >= 30 && v <= 37) {
            pen.foreground = v - 30;
        } else if (v >= 90 && v <= 97) {
            // The bright colours follow the eight normal ones: 91 becomes 9.
            pen.foreground = v - 90 + 8;
        } else if (v >= 40 && v <= 47) {
            pen.background = v - 40;
        } else if (v >= 100 && v <= 107) {
            pen.background = v - 100 + 8;
        } else if (v == 39) {
            // -1 stands for the terminal's default colour, distinct from black, which is 0.
            pen.foreground = -1;
        } else if (v == 49) {
            pen.background = -1;
        } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
            (v == 38 ? pen.foreground : pen.background) = values[i + 2];
            // Steps over the 5 and the colour index, which would otherwise be read as attributes
            // of their own: in "38;5;7" as blink and reverse.
            i += 2;
        }
    }
}

}  // namespace

// The pen lives across line ends, because a colour set on one row holds on the next until it is
// changed.
TerminalScreen ParseCapture(const std::string& capture, int width) {
    TerminalScreen screen;
    TerminalCell pen;
    std::vector<TerminalCell> row;
    auto finish_row = [&] {
        while (static_cast<int>(row.size()) < width) row.push_back(TerminalCell{});
        screen.rows.push_back(std::move(row));
        // A moved-from vector has an unspecified state; clearing makes it surely empty for the
        // next row.
        row.clear();
    };
    for (std::size_t i = 0; i < capture.size();) {
        const unsigned char c = static_cast<unsigned char>(capture[i]);
        if (c == '\n') {
            finish_row();
            ++i;
        } else if (c == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7e)) ++end;
            if (end < capture.size() && capture[end] == 'm')
                ApplySgr(capture.substr(i + 2, end - i - 2), pen);
            // Sequences other than colours are skipped whole. One cut off at the end of the text
            // leaves the index past the end, which stops the loop.
            i = end + 1;
        } else {
            // The lead byte of a UTF-8 character tells its length: 0xE2, which begins "█", gives 3
            // bytes for one cell.
            std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            TerminalCell cell = pen;
            cell.glyph = capture.substr(i, length);
            row.push_back(cell);
            i += length;
        }
    }
    // The last row may lack its newline.
    if (!row.empty()) finish_row();
    return screen;
}

TmuxSession::TmuxSession(const std::string& command, int width, int height) : width_(width) {
    static int counter = 0;
    // The process id and the counter give each session its own server, so tests running side by
    // side do not meet.
    socket_ = "quintok-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    // Without a status line from the start, so that the program starts in a pane of
    // exactly the size asked for.
    config_ = "/tmp/" + socket_ + ".conf";
    // With remain-on-exit the pane outlives its program, so the last screen and the exit status
    // can still be read.
    RunCommand("printf 'set -g status off\\nset -g remain-on-exit on\\n' > " + ShellQuote(config_));
    try {
        Tmux("-f " + ShellQuote(config_) + " new-session -d -s main -x " + std::to_string(width) +
             " -y " + std::to_string(height) + " " + ShellQuote(command));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the file is
        // removed here.
        unlink(config_.c_str());
        throw;
    }
}

TmuxSession::~TmuxSession() {
    // No report from here: the server may be gone already, and a destructor must not throw.
    try {
        RunCommandWithStatus("tmux -L " + socket_ + " kill-server");
    } catch (const std::exception&) {
    }
    unlink(config_.c_str());
}

// A failing tmux call fails the test with tmux's own words, instead of leaving an
// empty screen behind that shows only as a time-out later.
std::string TmuxSession::Tmux(const std::string& arguments) {
    const CommandResult result = RunCommandWithStatus("tmux -L " + socket_ + " " + arguments);
    if (result.status != 0)
        throw std::runtime_error("tmux " + arguments + " failed with status " +
                                 std::to_string(result.status) + ": " + result.err);
    return result.out;
}

// With -l the text is sent literally: "Enter" arrives as five letters, not as the key.
void TmuxSession::Type(const std::string& text) {
    Tmux("send-keys -t main -l " + ShellQuote(text));
}
// The name reaches the shell unquoted, so a key with special characters must bring its own quotes.
void TmuxSession::Press(const std::string& key_name) {
    Tmux("send-keys -t main " + key_name);
}

// Each byte becomes a space and two hex digits, 0x1b giving " 1b"; the first space also parts the
// list from -H.
void TmuxSession::SendBytes(const std::string& bytes) {
    std::string hex;
    for (unsigned char b : bytes) {
        constexpr char kDigits[] = "0123456789abcdef";
        hex += ' ';
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    Tmux("send-keys -t main -H" + hex);
}

std::string TmuxSession::PaneFormat(const std::string& format) {
    std::string value = Tmux("display-message -p -t main " + ShellQuote(format));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

void TmuxSession::Paste(const std::string& text) {
    // The double dash keeps text that starts with a dash from being taken for an option.
    Tmux("set-buffer -b paste -- " + ShellQuote(text));
    // -p adds the bracketed-paste marks if the program has asked for them, and -d deletes the
    // buffer afterwards.
    Tmux("paste-buffer -p -d -b paste -t main");
}

void TmuxSession::Resize(int width, int height) {
    width_ = width;
    Tmux("resize-window -t main -x " + std::to_string(width) + " -y " + std::to_string(height));
}

TerminalScreen TmuxSession::Capture() {
    // -e keeps the colour sequences that the parser reads, and -N keeps trailing spaces, whose
    // background may matter.
    return ParseCapture(Tmux("capture-pane -p -e -N -t main"), width_);
}

namespace {

// Each look at the pane starts a tmux client: often at first, when the screen
// usually changes, and less often in a long wait such as a whole game, whose end a
// tenth of a second late costs nothing.
std::chrono::milliseconds PollInterval(std::chrono::steady_clock::time_point began) {
    using namespace std::chrono_literals;
    return std::chrono::steady_clock::now() - began < 1s ? 20ms : 100ms;
}

}  // namespace

// Looks before it checks the clock, so even a zero timeout gets one capture, and a condition met
// during the last sleep still counts.
bool TmuxSession::WaitFor(const std::function<bool(const TerminalScreen&)>& done,
                          std::chrono::milliseconds timeout) {
    const auto began = std::chrono::steady_clock::now();
    const auto deadline = began + timeout;
    for (;;) {
        if (done(Capture())) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(PollInterval(began));
    }
}

bool TmuxSession::WaitForText(int row, int column, const std::string& text,
                              std::chrono::milliseconds timeout) {
    int length = 0;
    // Counts characters by leaving out UTF-8 continuation bytes: "D█" has four bytes but length 2,
    // matching the cells compared.
    for (char c : text) length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return WaitFor(
        [&](const TerminalScreen& s) {
            // The row count is tested first, so a capture still too short means "not yet" instead
            // of a read past its rows.
            return static_cast<int>(s.rows.size()) >= row && s.TextAt(row, column, length) == text;
        },
        timeout);
}

int TmuxSession::PanePid() {
    // The leading "0" turns an empty answer into 0, where stoi would throw; "01234" still reads as
    // 1234.
    return std::stoi("0" + Tmux("display-message -p -t main '#{pane_pid}'"));
}

bool TmuxSession::PaneDead() {
    return Tmux("display-message -p -t main '#{pane_dead}'").rfind("1", 0) == 0;
}

// Returns -1 on a time-out. A dead pane for which tmux reports no status gives 0.
int TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
    const auto began = std::chrono::steady_clock::now();
    const auto deadline = began + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (PaneDead())
            return std::stoi("0" + Tmux("display-message -p -t main '#{pane_dead_status}'"));
        std::this_thread::sleep_for(PollInterval(began));
    }
    return -1;
}

}  // namespace quintok::e2e
