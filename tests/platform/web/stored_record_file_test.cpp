/*
 * Runs StoredRecordFile and UpdateStored against a store in memory that logs its calls, can refuse
 * writes and can let another tab write just before the lock is had. The first tests drive the file
 * by hand in the order open, lock, write, close, and check the exact bytes kept. Later ones play a
 * finished game through HighScoreStep, or give UpdateStored a callback that decides what to do
 * with the value read under the lock. The log of calls is the evidence for order: a write made
 * without the lock is logged under another name.
 */
#include "platform/web/stored_record_file.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "highscores/high_score_step.hpp"
#include "support/headless_game.hpp"
#include "support/high_score_files.hpp"

namespace quintok::web {
namespace {

using quintok::testing::HeadlessGame;

// A store in memory, its lock shared with "another tab" that may hold it or
// write between two of this tab's calls.
struct MemoryStore : ByteStore {
    // Load gives out bytes only while this is kBytes, so a test can mark the value unusable or
    // absent without clearing the bytes.
    ByteStore::Kept kept = Kept::kNothing;
    std::string bytes;
    bool refuse = false;
    int saves = 0;
    int lock_refusals = 0;  // attempts refused before the lock is had
    bool locked = false;
    std::vector<std::string> calls;
    std::function<void()> before_lock;  // what another tab does meanwhile

    Contents Load() override {
        calls.push_back("load");
        return {kept, kept == Kept::kBytes ? bytes : ""};
    }
    // The attempt is logged and counted before a refusal, so saves == 0 proves that no write was
    // even tried. A refused save leaves kept and bytes as they were.
    bool Save(const std::string& new_bytes) override {
        calls.push_back(locked ? "save" : "save unlocked");
        ++saves;
        if (refuse) return false;
        kept = Kept::kBytes;
        bytes = new_bytes;
        return true;
    }
    bool Remove() override {
        calls.push_back(locked ? "remove" : "remove unlocked");
        if (refuse) return false;
        kept = Kept::kNothing;
        return true;
    }
    // The other tab's write comes first, even on an attempt that is then refused. The exchange
    // empties before_lock before running it, so it happens once however often the lock is tried.
    // Refused attempts are not logged: "lock" in calls means the lock was had.
    bool TryLock() override {
        if (before_lock) std::exchange(before_lock, nullptr)();
        if (lock_refusals > 0) {
            --lock_refusals;
            return false;
        }
        calls.push_back("lock");
        return locked = true;
    }
    void Unlock() override {
        calls.push_back("unlock");
        locked = false;
    }
    // Sets the value as another tab would, past the log, the save count and the lock, so it does
    // not disturb what a test expects of this tab's calls.
    void Keep(std::string new_bytes) {
        kept = Kept::kBytes;
        bytes = std::move(new_bytes);
    }
};

HighScoreTable TableOf(std::initializer_list<HighScoreRecord> first_records) {
    HighScoreTable table;
    table.fill(kBlankRecord);
    std::size_t i = 0;
    for (const HighScoreRecord& record : first_records) table[i++] = record;
    return table;
}

// The whole table as the store holds it: five bytes a record, so record n, counted from 1, begins
// at byte 5 * (n - 1).
std::string BytesOf(const HighScoreTable& table) {
    std::string bytes;
    for (const HighScoreRecord& record : table)
        for (std::uint8_t b : EncodeRecord(record)) bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST(StoredRecordFile, OpensWhatIsKeptAndCreatesOnlyUnderTheLock) {
    MemoryStore store;
    StoredRecordFile file(store);
    // With nothing kept, both modes that cannot create must fail; only kReadWriteCreate opens, as
    // an empty file of length 0.
    EXPECT_FALSE(file.Open(RecordFile::Mode::kRead));
    EXPECT_FALSE(file.Open(RecordFile::Mode::kReadWrite));
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWriteCreate));
    EXPECT_EQ(file.Length(), 0);
    // Nothing is written before the lock: another tab's first table must not be blanked.
    EXPECT_FALSE(file.WriteTable(TableOf({})));
    EXPECT_EQ(store.saves, 0);
    EXPECT_TRUE(file.TryLock());
    EXPECT_TRUE(file.WriteTable(TableOf({MakeRecord(7, "AB")})));
    EXPECT_TRUE(file.Close());
    // After Close the file no longer reaches for the store's lock. The store would have granted
    // it, and a second "lock" would show in the calls below.
    EXPECT_FALSE(file.TryLock());
    // The three opens give the first three loads. The fourth comes after the lock, because what
    // was read at the open may be out of date by then. The write refused earlier leaves no entry.
    EXPECT_EQ(store.calls,
              (std::vector<std::string>{"load", "load", "load", "lock", "load", "save", "unlock"}));
    EXPECT_TRUE(file.Open(RecordFile::Mode::kRead));
}

TEST(StoredRecordFile, WritesTheTableAsTheFileHoldsItAndReadsItBack) {
    MemoryStore store;
    StoredRecordFile file(store);
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWriteCreate));
    ASSERT_TRUE(file.TryLock());
    ASSERT_TRUE(file.WriteTable(TableOf({MakeRecord(300, "AB"), MakeRecord(-2, "XYZW")})));
    ASSERT_EQ(store.bytes.size(), 500u);
    // Scores are two bytes, low byte first: 300 is 0x012c, so 2c 01, and -2 is fe ff. Initials
    // take three bytes, padded with spaces or cut, so XYZW becomes XYZ. The literal is split after
    // \x01 because A and B would be read as hex digits.
    EXPECT_EQ(store.bytes.substr(0, 10), std::string("\x2c\x01"
                                                     "AB "
                                                     "\xfe\xff"
                                                     "XYZ",
                                                     10));
    // An unused record is a zero score and three spaces. The length is given because the string
    // would otherwise end at its first zero byte.
    EXPECT_EQ(store.bytes.substr(10, 5), std::string("\0\0   ", 5));
    HighScoreRecord record;
    // Records are counted from 1, so this is the second one written.
    ASSERT_TRUE(file.Read(2, record));
    EXPECT_EQ(record, MakeRecord(-2, "XYZ"));
    EXPECT_EQ(file.Length(), 500);
}

TEST(StoredRecordFile, ShortStoresReadAsZerosAndLongOnesKeepTheirTail) {
    MemoryStore store;
    // Four bytes are one short of a record: the score 5, then A and B, with the third initial read
    // as 0. Record 7 would begin at byte 30, wholly past the end, and reads as all zeros, not as a
    // blank record with its spaces.
    store.Keep(
        std::string("\x05\x00"
                    "AB",
                    4));
    StoredRecordFile file(store);
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWrite));
    HighScoreRecord record;
    ASSERT_TRUE(file.Read(1, record));
    EXPECT_EQ(record.score, 5);
    EXPECT_EQ(record.initials, (std::array<std::uint8_t, 3>{'A', 'B', 0}));
    ASSERT_TRUE(file.Read(7, record));
    EXPECT_EQ(record, HighScoreRecord{});

    // A full table is 500 bytes, so the last four belong to no record. Writing the table must
    // replace the first 500 and carry these over.
    std::string longer(504, 'x');
    longer.replace(500, 4, "tail");
    store.Keep(longer);
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWrite));
    ASSERT_TRUE(file.TryLock());
    ASSERT_TRUE(file.WriteTable(TableOf({})));
    EXPECT_EQ(store.bytes.size(), 504u);
    EXPECT_EQ(store.bytes.substr(500), "tail");
}

TEST(StoredRecordFile, ARefusedWriteLeavesTheOldTable) {
    MemoryStore store;
    StoredRecordFile file(store);
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWriteCreate));
    ASSERT_TRUE(file.TryLock());
    ASSERT_TRUE(file.WriteTable(TableOf({MakeRecord(100, "OLD")})));
    store.refuse = true;
    EXPECT_FALSE(file.WriteTable(TableOf({MakeRecord(200, "NEW")})));
    HighScoreRecord record;
    // The read after the refused write must show the old record: the file may not hold on to a
    // table that the store did not take.
    ASSERT_TRUE(file.Read(1, record));
    EXPECT_EQ(record, MakeRecord(100, "OLD"));
    EXPECT_EQ(store.bytes.substr(2, 3), "OLD");
}

// Two tabs finishing at once: the other's entry, written after this tab's open and
// before its lock, is read again under the lock and kept.
TEST(StoredRecordFile, TheStepKeepsWhatAnotherTabWroteBeforeTheLock) {
    HeadlessGame g;
    MemoryStore store;
    store.Keep(BytesOf(TableOf({MakeRecord(100, "OLD")})));
    store.before_lock = [&store] {
        store.Keep(BytesOf(TableOf({MakeRecord(150, "TAB"), MakeRecord(100, "OLD")})));
    };
    // The first three attempts are refused and the fourth gets the lock, so the step has to try
    // again for its entry to be written at all.
    store.lock_refusals = 3;  // the other tab holds it a moment
    StoredRecordFile file(store);
    quintok::testing::FinishGame(g, {{"ME", 120}});
    EXPECT_EQ(HighScoreStep(g.game, file), "N");
    // 120 belongs between 150 and 100. Had the step used the table from its open, TAB would be
    // missing from these first three records of five bytes each.
    EXPECT_EQ(
        store.bytes.substr(0, 15),
        BytesOf(TableOf({MakeRecord(150, "TAB"), MakeRecord(120, "ME"), MakeRecord(100, "OLD")}))
            .substr(0, 15));
    EXPECT_EQ(store.calls.back(), "unlock");
    EXPECT_FALSE(store.locked);
    for (const std::string& call : store.calls) EXPECT_NE(call, "save unlocked");
}

// A value that is no table (the browser's storage said so) is left out like a file
// that cannot be used: the question follows and nothing is written over it, even
// when it turns up only under the lock.
TEST(StoredRecordFile, AnUnusableValueIsLeftOutAndNeverWrittenOver) {
    for (const bool under_lock : {false, true}) {
        SCOPED_TRACE(under_lock ? "found under the lock" : "found at the open");
        HeadlessGame g;
        MemoryStore store;
        if (under_lock) {
            store.Keep(BytesOf(TableOf({})));
            // The open finds a good table and the value turns unusable at the first try for the
            // lock, so only the second reading can notice it.
            store.before_lock = [&store] { store.kept = ByteStore::Kept::kUnusable; };
        } else {
            store.kept = ByteStore::Kept::kUnusable;
        }
        StoredRecordFile file(store);
        quintok::testing::FinishGame(g, {{"ME", 120}});
        const std::string answer = HighScoreStep(g.game, file);
        EXPECT_EQ(quintok::testing::GiveUpFaults(g, answer, "N"), 0);
        EXPECT_EQ(store.saves, 0);
        EXPECT_EQ(store.kept, ByteStore::Kept::kUnusable);
        EXPECT_FALSE(store.locked);
    }
}

TEST(UpdateStored, ChangesWhatIsReadUnderTheLockAndWaitsForItBoundedly) {
    HeadlessGame g;
    MemoryStore store;
    store.Keep("one");
    store.lock_refusals = 5;
    store.before_lock = [&store] { store.Keep("two"); };
    std::optional<std::string> seen;
    // The first of the six attempts brings in "two", so seeing "one" here would mean that the
    // value was read before the lock.
    EXPECT_TRUE(UpdateStored(g.con, store, [&](const std::optional<std::string>& kept) {
        seen = kept;
        return StoredResult::Save(*kept + "+");
    }));
    EXPECT_EQ(seen, "two");
    EXPECT_EQ(store.bytes, "two+");
    EXPECT_EQ(store.calls, (std::vector<std::string>{"lock", "load", "save", "unlock"}));

    // A lock held by another tab past the patience: nothing read, nothing written.
    store.calls.clear();
    // More refusals than the patience allows, so the wait ends by time. It is measured on the
    // console's clock and may miss kLockPatience by up to two retry steps.
    store.lock_refusals = 1000000;
    const double started = g.con.Now();
    EXPECT_FALSE(UpdateStored(g.con, store, [](const auto&) { return StoredResult::Save("x"); }));
    EXPECT_NEAR(g.con.Now() - started, kLockPatience, 2 * kLockRetry);
    EXPECT_TRUE(store.calls.empty());
    EXPECT_EQ(store.bytes, "two+");
}

TEST(UpdateStored, LeavesAnUnusableValueAndNothingKeptIsNone) {
    HeadlessGame g;
    MemoryStore store;
    store.kept = ByteStore::Kept::kUnusable;
    bool asked = false;
    // The callback must not be asked about an unusable value: its Remove would destroy what cannot
    // be read. The lock is still given back.
    EXPECT_FALSE(UpdateStored(g.con, store, [&](const auto&) {
        asked = true;
        return StoredResult::Remove();
    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(store.kept, ByteStore::Kept::kUnusable);
    EXPECT_FALSE(store.locked);

    store.kept = ByteStore::Kept::kNothing;
    // Starting from a value, not from nullopt, shows that the callback really ran and was given
    // nullopt. Leave counts as success though nothing is written.
    std::optional<std::string> seen = "unset";
    EXPECT_TRUE(UpdateStored(g.con, store, [&](const std::optional<std::string>& kept) {
        seen = kept;
        return StoredResult::Leave();
    }));
    EXPECT_EQ(seen, std::nullopt);
    EXPECT_EQ(store.saves, 0);
}

TEST(UpdateStored, RemovesUnderTheLock) {
    HeadlessGame g;
    MemoryStore store;
    store.Keep("saved");
    EXPECT_TRUE(UpdateStored(g.con, store, [](const auto&) { return StoredResult::Remove(); }));
    EXPECT_EQ(store.kept, ByteStore::Kept::kNothing);
    EXPECT_EQ(store.calls, (std::vector<std::string>{"lock", "load", "remove", "unlock"}));
    store.Keep("saved");
    // A refused removal must be reported as false, with the value still there.
    store.refuse = true;
    EXPECT_FALSE(UpdateStored(g.con, store, [](const auto&) { return StoredResult::Remove(); }));
    EXPECT_EQ(store.kept, ByteStore::Kept::kBytes);
}

}  // namespace
}  // namespace quintok::web
