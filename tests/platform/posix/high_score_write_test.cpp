// The table goes into the file in one write: whatever stops the write, a failing
// device or a kill, the file holds either the old table or the new one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "highscores/high_score_step.hpp"
#include "platform/posix/posix_record_file.hpp"
#include "support/child_process.hpp"
#include "support/high_score_files.hpp"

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
            allowed = static_cast<std::size_t>(
                std::clamp<off_t>(static_cast<off_t>(k_) - offset, 0, static_cast<off_t>(size)));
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
    std::copy_n(before.begin(), std::min(before.size(), kTableBytes - kRecordSize),
                after.begin() + kRecordSize);
    if (before.size() > kTableBytes)
        after.insert(after.end(), before.begin() + kTableBytes, before.end());
    return after;
}

TEST(HighScoreTornWrite, WriteStoppedAfterAnyByteLeavesTheOldOrTheNewTable) {
    Bytes full = FileOf(FallingTable(1000, 10));
    Bytes longer = full;
    longer.insert(longer.end(), {'T', 'A', 'I', 'L', 0xFF});
    const std::pair<const char*, Bytes> files[] = {
        {"full", full}, {"7 bytes", Bytes(full.begin(), full.begin() + 7)}, {"505 bytes", longer}};
    const std::pair<const char*, Fault> faults[] = {
        {"device fails at byte k", Fault::kDeviceFailsAtByte},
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
                const bool completes =
                    k == kTableBytes || (fault == Fault::kStopsOnceAfter && k > 0);
                if (now != before && now != after)
                    mixed.push_back(k);
                else if (completes
                             ? (now != after || g.screen().TextAt(4, 1, 13) != " #1  TOP 2000" ||
                                file.syncs != 1 || file.written_after_sync)
                             : (now != before || GiveUpFaults(g, answer, "N") != 0))
                    wrong_outcome.push_back(k);
            }
            EXPECT_EQ(mixed, std::vector<std::size_t>{}) << "neither the old nor the new table";
            EXPECT_EQ(wrong_outcome, std::vector<std::size_t>{});
        }
    }
}

// The step on QUINTOK.DAT in a child process that says "g" through its pipe
// just before the step and "d" right after it.
struct StepInChild {
    pid_t pid = -1;
    int says = -1;

    StepInChild() {
        int pipe_ends[2];
        if (::pipe(pipe_ends) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(pipe_ends[0]);
            HeadlessGame g;
            FinishGame(g, {{"TOP", 2000}}, "n");
            if (::write(pipe_ends[1], "g", 1) != 1) ::_exit(2);
            HighScoreStep(g.game);
            if (::write(pipe_ends[1], "d", 1) != 1) ::_exit(2);
            ::_exit(0);
        }
        ::close(pipe_ends[1]);
        says = pipe_ends[0];
    }
    ~StepInChild() {
        if (says >= 0) ::close(says);
    }
    // The next word of the child, 0 once it has ended without one.
    char Next() const {
        char word = 0;
        return ::read(says, &word, 1) == 1 ? word : 0;
    }
};

// The game killed (SIGKILL) at a random moment of the step, over and over, with
// the longest shift: 100 records and an entry at place 1.
TEST(HighScoreTornWrite, GameKilledInsideTheStepLeavesTheOldOrTheNewTable) {
    ScratchDirectory dir;
    const Bytes before = FileOf(FallingTable(1000, 10));
    const Bytes after = FileOf(Inserted(FallingTable(1000, 10), 1, Rec(2000, "TOP")));

    // How long the step takes here, from "g" to "d".
    std::vector<double> durations;
    for (int i = 0; i < 5; ++i) {
        WriteBytes("QUINTOK.DAT", before);
        StepInChild child;
        if (child.pid < 0) GTEST_SKIP() << "cannot start a child process";
        ASSERT_EQ(child.Next(), 'g');
        const double start = Seconds();
        ASSERT_EQ(child.Next(), 'd');
        durations.push_back(Seconds() - start);
        ASSERT_EQ(::waitpid(child.pid, nullptr, 0), child.pid);
        ASSERT_EQ(ReadBytes("QUINTOK.DAT"), after);
    }
    std::sort(durations.begin(), durations.end());

    std::mt19937 random(1995);
    std::uniform_real_distribution<double> delay(0.0, 1.2 * durations[2]);
    int old_tables = 0, new_tables = 0, mixed = 0, runs = 0, inside = 0;
    // Until enough kills have landed inside the step, within a bounded time.
    const double deadline = Seconds() + 15.0;
    for (; (inside < 100 || runs < 200) && runs < 2000 && Seconds() < deadline; ++runs) {
        WriteBytes("QUINTOK.DAT", before);
        StepInChild child;
        ASSERT_GE(child.pid, 0);
        ASSERT_EQ(child.Next(), 'g');
        timespec pause{0, static_cast<long>(delay(random) * 1e9)};
        ::nanosleep(&pause, nullptr);
        ::kill(child.pid, SIGKILL);
        ASSERT_EQ(::waitpid(child.pid, nullptr, 0), child.pid);
        inside += child.Next() != 'd';
        const auto now = ReadBytes("QUINTOK.DAT");
        if (now == before)
            ++old_tables;
        else if (now == after)
            ++new_tables;
        else
            ++mixed;
    }

    EXPECT_EQ(mixed, 0) << old_tables << " old and " << new_tables << " new tables after " << runs
                        << " kills, " << inside << " of them inside the step";
    EXPECT_GE(inside, 20) << "too few kills found the step still running to show anything";
}

}  // namespace
}  // namespace quintok::testing
