#include "platform/web/stored_record_file.hpp"

#include <gtest/gtest.h>

namespace quintok::web {
namespace {

struct MemoryStore : ByteStore {
    std::optional<std::string> kept;
    bool refuse = false;
    int saves = 0;
    std::optional<std::string> Load() override { return kept; }
    bool Save(const std::string& bytes) override {
        ++saves;
        if (refuse) return false;
        kept = bytes;
        return true;
    }
};

HighScoreTable TableOf(std::initializer_list<HighScoreRecord> first_records) {
    HighScoreTable table;
    table.fill(kBlankRecord);
    std::size_t i = 0;
    for (const HighScoreRecord& record : first_records) table[i++] = record;
    return table;
}

TEST(StoredRecordFile, OpensWhatIsKeptAndCreatesOnlyWhenAsked) {
    MemoryStore store;
    StoredRecordFile file(store);
    EXPECT_FALSE(file.Open(RecordFile::Mode::kRead));
    EXPECT_FALSE(file.Open(RecordFile::Mode::kReadWrite));
    EXPECT_EQ(store.saves, 0);
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWriteCreate));
    EXPECT_EQ(store.kept, "");
    EXPECT_EQ(file.Length(), 0);
    EXPECT_TRUE(file.TryLock());
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.TryLock());
    EXPECT_TRUE(file.Open(RecordFile::Mode::kRead));
}

TEST(StoredRecordFile, WritesTheTableAsTheFileHoldsItAndReadsItBack) {
    MemoryStore store;
    StoredRecordFile file(store);
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWriteCreate));
    ASSERT_TRUE(file.WriteTable(TableOf({MakeRecord(300, "AB"), MakeRecord(-2, "XYZW")})));
    ASSERT_EQ(store.kept->size(), 500u);
    EXPECT_EQ(store.kept->substr(0, 10), std::string("\x2c\x01"
                                                     "AB "
                                                     "\xfe\xff"
                                                     "XYZ",
                                                     10));
    EXPECT_EQ(store.kept->substr(10, 5), std::string("\0\0   ", 5));
    HighScoreRecord record;
    ASSERT_TRUE(file.Read(2, record));
    EXPECT_EQ(record, MakeRecord(-2, "XYZ"));
    EXPECT_EQ(file.Length(), 500);
}

TEST(StoredRecordFile, ShortStoresReadAsZerosAndLongOnesKeepTheirTail) {
    MemoryStore store;
    store.kept = std::string(
        "\x05\x00"
        "AB",
        4);
    StoredRecordFile file(store);
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWrite));
    HighScoreRecord record;
    ASSERT_TRUE(file.Read(1, record));
    EXPECT_EQ(record.score, 5);
    EXPECT_EQ(record.initials, (std::array<std::uint8_t, 3>{'A', 'B', 0}));
    ASSERT_TRUE(file.Read(7, record));
    EXPECT_EQ(record, HighScoreRecord{});

    std::string longer(504, 'x');
    longer.replace(500, 4, "tail");
    store.kept = longer;
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWrite));
    ASSERT_TRUE(file.WriteTable(TableOf({})));
    EXPECT_EQ(store.kept->size(), 504u);
    EXPECT_EQ(store.kept->substr(500), "tail");
}

TEST(StoredRecordFile, ARefusedWriteLeavesTheOldTable) {
    MemoryStore store;
    StoredRecordFile file(store);
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWriteCreate));
    ASSERT_TRUE(file.WriteTable(TableOf({MakeRecord(100, "OLD")})));
    store.refuse = true;
    EXPECT_FALSE(file.WriteTable(TableOf({MakeRecord(200, "NEW")})));
    HighScoreRecord record;
    ASSERT_TRUE(file.Read(1, record));
    EXPECT_EQ(record, MakeRecord(100, "OLD"));
    EXPECT_EQ(store.kept->substr(2, 3), "OLD");
}

}  // namespace
}  // namespace quintok::web
