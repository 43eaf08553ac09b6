#pragma once
// Opens a path following only the symbolic links that the player (or root)
// owns, as the kernel's link protection does in sticky folders: in a folder
// that others may write to, a link planted by another user must not make the
// game write over a file that only the player may write.

#include <sys/types.h>

#include <string>

namespace quintok {

// open(2) of the path with the flags, every link on the way (a folder of the
// path, the file itself, a link to a link) checked first; -1 with errno EACCES
// when a link belongs to someone else. With O_CREAT (and O_EXCL) a new file is
// made only under the name itself, never where a link points.
int OpenTrusted(const std::string& path, int flags, uid_t player);

}  // namespace quintok
