// Opening a folder through the trusted walk: a folder reached by the player's own
// link opens by its name alone, as the kernel's open does; what is not a folder
// is refused as not one, whether it is named or linked to.

#include "platform/posix/trusted_path.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

struct FolderCase {
    const char* name;
    int error;  // 0: opens as the folder "real"
};

TEST(TrustedPath, AFolderOpensByItsNameOrThroughTheLinksToIt) {
    testing::ScratchDirectory directory;
    ASSERT_EQ(::mkdir("real", 0700), 0);
    testing::WriteBytes("file", {'x'});
    ASSERT_EQ(::symlink("real", "link"), 0);
    ASSERT_EQ(::symlink("link", "link-to-link"), 0);
    ASSERT_EQ(::symlink("file", "link-to-file"), 0);
    ASSERT_EQ(::symlink("gone", "dangling"), 0);
    struct stat real {};
    ASSERT_EQ(::stat("real", &real), 0);
    const FolderCase cases[] = {
        {"real", 0},          {"link", 0},         {"link/", 0},
        {"link-to-link", 0},  {"file", ENOTDIR},   {"link-to-file", ENOTDIR},
        {"dangling", ENOENT}, {"missing", ENOENT},
    };
    for (const FolderCase& c : cases) {
        errno = 0;
        const int fd = OpenTrusted(c.name, O_RDONLY | O_DIRECTORY | O_CLOEXEC, ::geteuid());
        const int error = errno;
        struct stat opened {};
        if (fd >= 0) {
            EXPECT_EQ(::fstat(fd, &opened), 0);
            ::close(fd);
        }
        if (c.error == 0) {
            EXPECT_GE(fd, 0) << c.name << ": " << error;
            EXPECT_EQ(opened.st_ino, real.st_ino) << c.name;
        } else {
            EXPECT_LT(fd, 0) << c.name;
            EXPECT_EQ(error, c.error) << c.name;
        }
    }
}

}  // namespace
}  // namespace quintok
