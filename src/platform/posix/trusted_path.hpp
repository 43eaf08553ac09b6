#pragma once
// Opens a path following only the symbolic links that the player (or root)
// owns, as the kernel's link protection does in sticky folders: in a folder
// that others may write to, a link planted by another user must not make the
// game write over a file that only the player may write.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace quintok {

// open(2) of the path with the flags, every link on the way (a folder of the
// path, the file itself, a link to a link) checked first; -1 with errno EACCES
// when a link belongs to someone else. With O_CREAT (and O_EXCL) a new file is
// made only under the name itself, never where a link points. In a sticky folder
// that everyone may write to (/tmp), a file that neither the player nor root owns
// is refused too (EACCES): anyone could rewrite what the game writes there.
int OpenTrusted(const std::string& path, int flags, uid_t player);

// What an open made on its way: the missing folders and the new file, each as
// its folder's descriptor and its name, so that they can be taken back when the
// file is given up. Forgotten (kept) unless Remove is called.
class MadeOnTheWay {
  public:
    MadeOnTheWay() = default;
    ~MadeOnTheWay() { Keep(); }
    MadeOnTheWay(const MadeOnTheWay&) = delete;
    MadeOnTheWay& operator=(const MadeOnTheWay&) = delete;

    bool Empty() const { return made_.empty(); }
    // Records a name made in the folder (whose descriptor is duplicated); false
    // when no descriptor is left for it.
    bool Add(int folder, const std::string& name);
    // Removes what was made, the newest first; a folder that something else has
    // been put in meanwhile stays.
    void Remove();
    void Keep();
    // Takes over what another recorded.
    void Adopt(MadeOnTheWay& other);

  private:
    std::vector<std::pair<int, std::string>> made_;  // folder descriptor, name
};

// OpenTrusted, which with `make_folders` first makes each missing folder on the
// way (0700) one name at a time from the folder before it, under the same rule
// for links; what it makes is added to `made`, and taken back again when the open
// fails.
int OpenTrustedMaking(const std::string& path, int flags, uid_t player, bool make_folders,
                      MadeOnTheWay& made);

}  // namespace quintok
