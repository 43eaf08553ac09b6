/*
 * Pairs a directory guard with two helpers for raw file contents. The guard's constructor
 * remembers the current directory, creates a uniquely named one and moves into it; its destructor
 * moves back and deletes the tree. The working directory belongs to the whole process, so the
 * helpers' relative names resolve inside the scratch directory while a guard lives.
 */
#pragma once
// A fresh directory per test, made the working directory for its lifetime, so
// that QUINTOK.DAT of one test never meets another's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace quintok::testing {

using Bytes = std::vector<std::uint8_t>;

class ScratchDirectory {
  public:
    ScratchDirectory() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quintok-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so afterwards pattern holds the real name.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        // The error_code overloads keep these calls from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        // A test may have made the directory read-only, which would stop remove_all from deleting
        // its entries.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes, or nothing when it does not exist.
inline std::optional<Bytes> ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace quintok::testing
