// The table goes into the file in one write: whatever stops the write, a failing
// device or a kill, the file holds either the old table or the new one.

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "child_process.hpp"
#include "high_score_test_support.hpp"
#include "highscores/high_score_step.hpp"
#include "highscores/posix_record_file.hpp"

namespace quintok::testing {
namespace {

constexpr std::size_t kTableBytes = kHighScorePlaces * kRecordSize;

enum class Fault {
    kDeviceFailsAtByte,  // no byte from offset k on can be written, ever
    kStopsOnceAfter,     // the first write stops after k bytes; later ones go through
};

// The real file with faults put into its writes; the disk flush is only counted.
class FaultyFile : public PosixRecordFile {
public:
    FaultyFile(Fault fault, std::size_t k) : PosixRecordFile("QUINTOK.DAT"), fault_(fault), k_(k) {}
    int syncs = 0;
    bool written_after_sync = false;

protected:
    ssize_t WriteAt(const std::uint8_t* data, std::size_t size, off_t offset) override {
        if (syncs > 0) written_after_sync = true;
        std::size_t allowed = size;
        if (fault_ == Fault::kDeviceFailsAtByte)
            allowed = static_cast<std::size_t>(std::clamp<off_t>(static_cast<off_t>(k_) - offset, 0,
                                                                 static_cast<off_t>(size)));
        else if (calls_++ == 0)
            allowed = std::min(size, k_);
        if (allowed == 0) {
            errno = EIO;
            return -1;
        }
        return PosixRecordFile::WriteAt(data, allowed, offset);
    }
    int SyncData() override {
        ++syncs;
        return 0;
    }

private:
    Fault fault_;
    std::size_t k_;
    int calls_ = 0;
};

// The file after one entry at place 1 of a file of any length: a short file
// grows to 500 bytes, bytes after offset 499 stay.
Bytes EnteredAtTop(const Bytes& before, const HighScoreRecord& entry) {
    Bytes after(kTableBytes, 0);
    const RecordBytes record = EncodeRecord(entry);
    std::copy(record.begin(), record.end(), after.begin());
    std::copy_n(before.begin(), std::min(before.size(), kTableBytes - kRecordSize), after.begin() + kRecordSize);
    if (before.size() > kTableBytes) after.insert(after.end(), before.begin() + kTableBytes, before.end());
    return after;
}

TEST(HighScoreTornWrite, WriteStoppedAfterAnyByteLeavesTheOldOrTheNewTable) {
    Bytes full = FileOf(FallingTable(1000, 10));
    Bytes longer = full;
    longer.insert(longer.end(), {'T', 'A', 'I', 'L', 0xFF});
    const std::pair<const char*, Bytes> files[] = {
        {"full", full}, {"7 bytes", Bytes(full.begin(), full.begin() + 7)}, {"505 bytes", longer}};
    const std::pair<const char*, Fault> faults[] = {{"device fails at byte k", Fault::kDeviceFailsAtByte},
                                                    {"first write stops after k bytes", Fault::kStopsOnceAfter}};
    for (const auto& [file_name, before] : files) {
        const Bytes after = EnteredAtTop(before, Rec(2000, "TOP"));
        for (const auto& [fault_name, fault] : faults) {
            SCOPED_TRACE(std::string(file_name) + ", " + fault_name);
            std::vector<std::size_t> mixed, wrong_outcome;
            for (std::size_t k = 0; k <= kTableBytes; ++k) {
                ScratchDirectory dir;
                WriteBytes("QUINTOK.DAT", before);
                HeadlessGame g;
                FinishGame(g, {{"TOP", 2000}}, "n");
                FaultyFile file(fault, k);

                const std::string answer = HighScoreStep(g.game, file);

                const Bytes now = *ReadBytes("QUINTOK.DAT");
                // A write that can be completed is; one that cannot leaves the old file.
                const bool completes = k == kTableBytes || (fault == Fault::kStopsOnceAfter && k > 0);
                if (now != before && now != after) mixed.push_back(k);
                else if (completes ? (now != after || g.screen().TextAt(4, 1, 13) != " #1  TOP 2000" ||
                                      file.syncs != 1 || file.written_after_sync)
                                   : (now != before || GiveUpFaults(g, answer, "N") != 0))
                    wrong_outcome.push_back(k);
            }
            EXPECT_EQ(mixed, std::vector<std::size_t>{}) << "neither the old nor the new table";
            EXPECT_EQ(wrong_outcome, std::vector<std::size_t>{});
        }
    }
}

// Runs the step on QUINTOK.DAT in a child process; the child says "go" through
// the pipe just before the step. Returns its id.
pid_t StartStepInChild(int go_pipe) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    HeadlessGame g;
    FinishGame(g, {{"TOP", 2000}}, "n");
    const char go = 'g';
    if (::write(go_pipe, &go, 1) != 1) ::_exit(2);
    HighScoreStep(g.game);
    ::_exit(0);
}

bool AwaitGo(int go_pipe) {
    char go = 0;
    return ::read(go_pipe, &go, 1) == 1;
}

// The game killed (SIGKILL) at a random moment of the step, over and over, with
// the longest shift: 100 records and an entry at place 1.
TEST(HighScoreTornWrite, GameKilledInsideTheStepLeavesTheOldOrTheNewTable) {
    ScratchDirectory dir;
    const Bytes before = FileOf(FallingTable(1000, 10));
    const Bytes after = FileOf(Inserted(FallingTable(1000, 10), 1, Rec(2000, "TOP")));
    int go[2];
    if (::pipe(go) != 0) GTEST_SKIP() << "no pipe for the child processes";

    // How long the step takes here, from "go" to the child's end.
    std::vector<double> durations;
    for (int i = 0; i < 5; ++i) {
        WriteBytes("QUINTOK.DAT", before);
        const pid_t pid = StartStepInChild(go[1]);
        if (pid < 0) GTEST_SKIP() << "cannot fork";
        ASSERT_TRUE(AwaitGo(go[0]));
        const double start = Seconds();
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        durations.push_back(Seconds() - start);
        ASSERT_EQ(ReadBytes("QUINTOK.DAT"), after);
    }
    std::sort(durations.begin(), durations.end());
    const double span = 1.5 * durations[2];

    std::mt19937 random(1995);
    std::uniform_real_distribution<double> delay(0.0, span);
    int old_tables = 0, new_tables = 0, mixed = 0, runs = 0, killed = 0;
    const double deadline = Seconds() + 15.0;
    for (; runs < 200 && Seconds() < deadline; ++runs) {
        WriteBytes("QUINTOK.DAT", before);
        const pid_t pid = StartStepInChild(go[1]);
        ASSERT_GE(pid, 0);
        ASSERT_TRUE(AwaitGo(go[0]));
        const double wait = delay(random);
        timespec pause{0, static_cast<long>(wait * 1e9)};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        killed += WIFSIGNALED(status);
        const auto now = ReadBytes("QUINTOK.DAT");
        if (now == before) ++old_tables;
        else if (now == after) ++new_tables;
        else ++mixed;
    }
    ::close(go[0]);
    ::close(go[1]);

    EXPECT_EQ(mixed, 0) << old_tables << " old and " << new_tables << " new tables after " << runs << " kills, "
                        << killed << " of them inside the step";
    // Most kills must have found the step still running, or nothing was tried.
    EXPECT_GE(runs, 50);
    EXPECT_GE(killed, runs / 5);
}

}  // namespace
}  // namespace quintok::testing
