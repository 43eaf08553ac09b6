// Drives the real quintok executable in a pseudo-terminal and reports what it
// costs: CPU while idle, bytes and write calls to the terminal, key-to-output
// latency, start-up time against a bare ncursesw program showing the same title,
// and peak memory. Usage: quintok_bench path/to/quintok [path/to/quintok_bare_title]
// (the baseline is looked for beside the benchmark when left out).

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
Clock::time_point After(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

class Pty {
  public:
    // With a trace path, the program runs under strace, which logs its writes there.
    Pty(const char* program, const std::string& directory, const std::string& trace = "") {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        started_ = Clock::now();
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) {
            perror("forkpty");
            std::exit(1);
        }
        if (pid_ == 0) {
            if (chdir(directory.c_str()) != 0) _exit(127);
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("LC_ALL");
            if (trace.empty()) {
                execl(program, program, static_cast<char*>(nullptr));
            } else {
                execlp("strace", "strace", "-f", "-y", "-qq", "-e", "trace=write,writev,pwrite64",
                       "-e", "signal=none", "-o", trace.c_str(), program,
                       static_cast<char*>(nullptr));
            }
            _exit(127);
        }
    }
    ~Pty() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(master_);
    }

    void Send(const std::string& keys) {
        if (write(master_, keys.data(), keys.size()) < 0) perror("write");
    }
    // Reads for the given time; the bytes the program wrote meanwhile.
    std::string ReadFor(double seconds) {
        std::string out;
        const auto end = After(seconds);
        while (Clock::now() < end) ReadSome(out, end);
        return out;
    }
    // Reads until the program has been quiet for the given time.
    std::string ReadUntilQuiet(double quiet = 0.15) {
        std::string out;
        for (;;) {
            const std::size_t before = out.size();
            ReadSome(out, After(quiet));
            if (out.size() == before) return out;
        }
    }
    // Reads until the output so far contains text; the time it took from start.
    double ReadUntil(const std::string& text, std::string& out, double timeout = 5) {
        const auto end = After(timeout);
        while (out.find(text) == std::string::npos && Clock::now() < end) ReadSome(out, end);
        return Seconds(Clock::now() - started_);
    }
    // Seconds from sending keys until the first byte of output.
    double LatencyOf(const std::string& keys) {
        ReadUntilQuiet(0.05);
        const auto sent = Clock::now();
        Send(keys);
        std::string out;
        ReadSome(out, sent + std::chrono::seconds(2));
        const double latency = Seconds(Clock::now() - sent);
        ReadUntilQuiet(0.05);
        return latency;
    }
    // CPU seconds (user + system) the program has used so far.
    double CpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i) fields >> skip;
        long user = 0, system = 0;
        fields >> user >> system;
        return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    long PeakResidentKb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return -1;
    }
    // Share of one core used while idle for the given seconds, and the bytes written.
    std::pair<double, std::size_t> Idle(double seconds) {
        ReadUntilQuiet();
        const double cpu = CpuSeconds();
        const auto begin = Clock::now();
        const std::string out = ReadFor(seconds);
        return {(CpuSeconds() - cpu) / Seconds(Clock::now() - begin), out.size()};
    }

  private:
    void ReadSome(std::string& out, Clock::time_point until) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(std::max<long>(0, left))) <= 0) return;
        char buffer[65536];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    }

    int master_ = -1;
    pid_t pid_ = -1;
    Clock::time_point started_;
};

// The least a terminal must be sent to change some cells: their glyphs, the
// cursor moves to each run of them, and one change of both colours.
std::size_t StrictlyNeeded(const std::string& output) {
    constexpr std::size_t kOneColourChange = sizeof "\x1b[38;5;231m\x1b[48;5;16m" - 1;
    std::size_t needed = kOneColourChange;
    for (std::size_t i = 0; i < output.size();) {
        if (output[i] != '\x1b') {
            ++needed;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        if (end < output.size() && output[end] == '[') {
            ++end;
            while (end < output.size() && !(output[end] >= 0x40 && output[end] <= 0x7e)) ++end;
        } else {
            ++end;  // a two- or three-byte sequence such as ESC ( B
        }
        if (end < output.size() && output[end] == 'H') needed += end + 1 - i;
        i = end + 1;
    }
    return needed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string LoadAverage() {
    std::ifstream load("/proc/loadavg");
    std::string one, five, fifteen;
    load >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Milliseconds from start until the program shows the player-count question.
double StartUpMs(const std::string& program, const std::string& directory) {
    Pty run(program.c_str(), directory);
    std::string out;
    return run.ReadUntil("How many players?", out) * 1000;
}

// Milliseconds from the first H of a run to its hint on the screen. The build
// played in place keeps the coach's table beside its high-score file, here in
// the benchmark's directory.
double FirstHintMs(const std::string& program, const std::string& directory) {
    Pty run(program.c_str(), directory);
    std::string out;
    run.ReadUntil("How many players?", out, 10);
    run.Send("1");
    run.Send("A\r");
    run.ReadUntilQuiet();
    const auto sent = Clock::now();
    run.Send("h");
    out.clear();
    run.ReadUntil("Best", out, 20);
    const double ms = Seconds(Clock::now() - sent) * 1000;
    run.Send("qq");
    run.ReadUntilQuiet();
    return ms;
}

// The write calls to the terminal in a trace of strace -y so far. /proc's count
// of write calls cannot serve: it also counts the writes with which the game
// gathers an update in memory before it writes the update to the terminal.
long TerminalWrites(const std::string& trace) {
    std::ifstream in(trace);
    long count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("write") != std::string::npos && line.find("(") != std::string::npos &&
            line.find("</dev/pts/") != std::string::npos &&
            line.find("resumed>") == std::string::npos)
            ++count;
    return count;
}

// The write calls to the terminal of each update that the benchmark measures.
struct WriteCalls {
    long title = -1, toggle = -1, roll = -1, move = -1;
    double boss_step = -1;
};

WriteCalls CountWriteCalls(const std::string& program, const std::string& directory) {
    WriteCalls calls;
    if (std::system("strace -V > /dev/null 2>&1") != 0) return calls;
    const std::string trace = directory + "/writes.trace";
    Pty game(program.c_str(), directory, trace);
    std::string out;
    game.ReadUntil("How many players?", out, 10);
    game.ReadUntilQuiet(0.3);
    calls.title = TerminalWrites(trace);
    if (calls.title <= 0) return WriteCalls{};  // strace could not trace here (no ptrace)
    const auto writes_of = [&](const std::string& keys, double quiet) {
        const long before = TerminalWrites(trace);
        game.Send(keys);
        game.ReadUntilQuiet(quiet);
        return TerminalWrites(trace) - before;
    };
    writes_of("1A\r", 0.3);
    calls.toggle = writes_of("1", 0.3);
    writes_of("2345", 0.3);
    calls.roll = writes_of("r", 0.5);
    writes_of("r", 0.5);
    calls.move = writes_of("\x1b[B", 0.3);
    game.Send("b");
    game.ReadFor(0.5);
    const long boss_before = TerminalWrites(trace);
    const auto boss_begin = Clock::now();
    game.ReadFor(2);
    calls.boss_step = static_cast<double>(TerminalWrites(trace) - boss_before) /
                      (27 * Seconds(Clock::now() - boss_begin));
    game.Send("\x1b");
    game.ReadUntilQuiet();
    game.Send("qq");
    game.ReadUntilQuiet();
    return calls;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s path/to/quintok [path/to/quintok_bare_title]\n", argv[0]);
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const std::string baseline =
        argc == 3
            ? std::filesystem::absolute(argv[2]).string()
            : (std::filesystem::absolute(argv[0]).parent_path() / "quintok_bare_title").string();
    if (!std::filesystem::exists(baseline)) {
        std::fprintf(stderr, "%s: no baseline program at %s\n", argv[0], baseline.c_str());
        return 2;
    }
    char pattern[] = "/tmp/quintok-bench-XXXXXX";
    const std::string directory = mkdtemp(pattern);
    const double idle_seconds = 3;

    std::printf("load average at the start         %s\n", LoadAverage().c_str());
    // Taken in turns, so that both see the same load.
    constexpr int kStarts = 21;
    std::vector<double> game_starts, bare_starts;
    for (int i = 0; i < kStarts; ++i) {
        game_starts.push_back(StartUpMs(program, directory));
        bare_starts.push_back(StartUpMs(baseline, directory));
    }
    const double game_start = Median(game_starts), bare_start = Median(bare_starts);
    std::printf("start-up to the title screen      %8.1f ms (median of %d)\n", game_start, kStarts);
    std::printf("  bare ncursesw, same title       %8.1f ms (median of %d); ratio %.2f\n",
                bare_start, kStarts, game_start / bare_start);

    std::vector<double> cold_hints, warm_hints;
    for (int i = 0; i < 3; ++i) {
        std::filesystem::remove(directory + "/QUINTOK.TBL");
        cold_hints.push_back(FirstHintMs(program, directory));
        warm_hints.push_back(FirstHintMs(program, directory));
    }
    std::printf("first H of a run, no table kept   %8.1f ms (median of 3)\n", Median(cold_hints));
    std::printf("first H of a run, table kept      %8.1f ms (median of 3)\n", Median(warm_hints));

    const WriteCalls calls = CountWriteCalls(program, directory);
    if (calls.title < 0)
        std::printf("(write calls are counted with strace, which cannot run here: -1 below)\n");

    Pty game(program.c_str(), directory);
    std::string out;
    game.ReadUntil("How many players?", out);
    out += game.ReadUntilQuiet();
    std::printf("title screen                      %8zu bytes, %ld write calls from start\n",
                out.size(), calls.title);

    auto [count_cpu, count_bytes] = game.Idle(idle_seconds);
    std::printf("idle at the player-count prompt   %8.3f %% of a core, %zu bytes\n",
                count_cpu * 100, count_bytes);

    game.Send("1");
    game.Send("A\r");
    game.ReadUntilQuiet();
    auto [roll_cpu, roll_bytes] = game.Idle(idle_seconds);
    std::printf("idle in the roll phase            %8.3f %% of a core, %zu bytes\n", roll_cpu * 100,
                roll_bytes);

    game.Send("1");
    const std::string toggle = game.ReadUntilQuiet();
    game.Send("1");
    game.ReadUntilQuiet();
    std::printf(
        "one die toggle                    %8zu bytes, %ld write calls (15 cells; %.2f x the %zu "
        "strictly needed)\n",
        toggle.size(), calls.toggle,
        static_cast<double>(toggle.size()) / static_cast<double>(StrictlyNeeded(toggle)),
        StrictlyNeeded(toggle));

    std::vector<double> latencies;
    for (int i = 0; i < 20; ++i) latencies.push_back(game.LatencyOf("2"));
    std::printf("key to first byte (toggle)        %8.2f ms (median of 20)\n",
                Median(latencies) * 1000);

    game.Send("12345");
    game.ReadUntilQuiet();
    game.Send("r");
    // Five dice, one after the other in step with their clicks: five updates.
    const std::size_t roll = game.ReadUntilQuiet(0.3).size();
    std::printf("one full roll of five dice        %8zu bytes, %ld write calls (5 updates)\n", roll,
                calls.roll);

    game.Send("r");
    game.ReadUntilQuiet(0.3);
    auto [score_cpu, score_bytes] = game.Idle(idle_seconds);
    std::printf("idle in the scoring phase         %8.3f %% of a core, %zu bytes\n",
                score_cpu * 100, score_bytes);
    game.Send("\x1b[B");
    const std::size_t move = game.ReadUntilQuiet().size();
    std::printf("one cursor move                   %8zu bytes, %ld write calls\n", move,
                calls.move);

    game.Send("b");
    game.ReadFor(0.5);
    const double boss_cpu_before = game.CpuSeconds();
    const auto boss_begin = Clock::now();
    const std::size_t boss_bytes = game.ReadFor(idle_seconds).size();
    const double boss_time = Seconds(Clock::now() - boss_begin);
    std::printf(
        "boss screen running               %8.3f %% of a core, %.0f bytes and %.2f write calls a "
        "step (27 steps/s)\n",
        (game.CpuSeconds() - boss_cpu_before) / boss_time * 100,
        static_cast<double>(boss_bytes) / (27 * boss_time), calls.boss_step);
    game.Send("\x1b");
    game.ReadUntilQuiet();
    std::printf("peak resident memory              %8.1f MB\n",
                static_cast<double>(game.PeakResidentKb()) / 1024);
    game.Send("qq");
    game.ReadUntilQuiet();
    std::filesystem::remove_all(directory);
    return 0;
}
