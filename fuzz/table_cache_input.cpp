/*
 * Damages a well-formed table image as the input directs, writes it to a file and checks what the
 * cache reader makes of it. WellFormed builds the image once and later runs copy it. The first
 * input byte picks the kind of file, and the groups after it patch single bytes. The reader must
 * accept exactly the undamaged image and refuse everything else.
 */
#include "table_cache_input.hpp"

#include <fstream>
#include <vector>

#include "fuzz_check.hpp"
#include "platform/threads/table_cache_file.hpp"
#include "strategy/table_image.hpp"

namespace quintok::fuzz {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A well-formed image without computing a table: every value a possible one
// (the full card 0), the checksum right.
const Bytes& WellFormed() {
    static const Bytes image = [] {
        Bytes bytes(TableImage::Size(), 0);
        const std::string magic = "QTKTABLE";
        for (std::size_t i = 0; i < magic.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(magic[i]);
        // The count of 8-byte values follows from the image's size. It is stored after the
        // version, both with the low byte first.
        const std::size_t count = (bytes.size() - TableImage::kHeaderBytes) / 8;
        for (int i = 0; i < 4; ++i) {
            bytes[8 + i] = static_cast<std::uint8_t>(TableImage::kVersion >> (8 * i));
            bytes[12 + i] = static_cast<std::uint8_t>(count >> (8 * i));
        }
        // Value 0 keeps its zero bytes, so the loop starts at 1. The others differ only in byte 6:
        // value 65 gets 1 there.
        for (std::size_t n = 1; n < count; ++n)
            bytes[TableImage::kHeaderBytes + 8 * n + 6] = static_cast<std::uint8_t>(n % 0x40);
        // The checksum is taken once the other fields are filled, while its own eight bytes are
        // still zero.
        const std::uint64_t sum = TableImage::Checksum(bytes);
        for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
        return bytes;
    }();
    return image;
}

}  // namespace

void RunTableCache(const std::uint8_t* data, std::size_t size, const std::string& path) {
    if (size < 1) return;
    const Bytes& good = WellFormed();
    // If the good image were refused, the refusals expected below would prove nothing about the
    // damage.
    Check(TableImage::Decode(good) != nullptr, "the well-formed image is read");
    Bytes file;
    std::size_t at = 1;
    // The low two bits choose the case and the upper six a length change of 1 to 64 bytes. Byte 9
    // cuts 3 bytes off the end; byte 10 adds 3 bytes, each of value 10.
    switch (data[0] % 4) {
        case 0:
            file = good;
            break;
        case 1:
            file.assign(good.begin(), good.end() - 1 - (data[0] >> 2));
            break;
        case 2:
            file = good;
            file.resize(good.size() + 1 + (data[0] >> 2), data[0]);
            break;
        default:
            file.assign(data + 1, data + size);
            // The whole input became the file, so nothing is left to use as patches.
            at = size;
            break;
    }
    for (; at + 4 <= size; at += 4) {
        // The three offset bytes, low one first, wrap round the file's size. The max avoids a
        // modulo by zero, and an empty file is then left alone.
        const std::size_t offset = (data[at] | data[at + 1] << 8 | data[at + 2] << 16) %
                                   std::max<std::size_t>(file.size(), 1);
        if (offset < file.size()) file[offset] = data[at + 3];
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }
    // A patch may write the value already there, or a later one may undo it. The checks therefore
    // compare the contents with the good image and do not go by the case chosen.
    const std::unique_ptr<StrategyTable> read = TableCacheFile(path).Read();
    // What is read is exactly the file: a table whose image is its bytes.
    if (read != nullptr) Check(TableImage::Encode(*read) == file, "a table read is the file");
    // Damage that leaves the checksum right is vanishingly rare: any change of
    // the good image's bytes is refused.
    if (file != good)
        Check(read == nullptr, "a changed image is refused");
    else
        Check(read != nullptr, "the good image is read");
}

}  // namespace quintok::fuzz
