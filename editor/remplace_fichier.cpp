// Replacing a file through a temporary file beside it and a rename.
#include "remplace_fichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Stringpp.h"

namespace {

// Links followed at most before giving up, as the system does.
const int liens_max = 40;

// Follows the links of path into cible; 0 or an errno value. exists tells
// whether cible exists; st then holds its state.
int suit_liens(const std::string& path, std::string& cible, bool& exists, struct stat& st) {
  cible = path;
  for (int n = 0;; ++n) {
    if (lstat(cible.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      exists = false;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      return 0;
    }
    if (n == liens_max) return ELOOP;
    std::vector<char> buf(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 256);
    ssize_t len = 0;
    while ((len = readlink(cible.c_str(), buf.data(), buf.size())) >= 0 &&
           static_cast<std::size_t>(len) == buf.size())
      buf.resize(buf.size() * 2);
    if (len < 0) return errno;
    const std::string lien(buf.data(), static_cast<std::size_t>(len));
    if (lien.empty()) return ENOENT;
    cible = lien[0] == '/' ? lien : extract_filename_path(cible) + "/" + lien;
  }
}

// Gives the open file fd the owner and group of the file old, or its group
// alone, as far as the system lets this user; true when both are kept.
bool garde_proprietaire(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return true;
  // an ordinary user cannot give a file away, but may keep its group
  struct stat now;
  return fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0 && fstat(fd, &now) == 0 &&
         now.st_uid == old.st_uid;
}

bool echec(std::string* message, const std::string& text) {
  if (message) *message = text;
  return false;
}

}  // namespace

bool remplace_fichier(const std::string& file, const std::string& suffix,
                      const std::function<bool(const std::string&)>& ecrit,
                      std::string* message) {
  const std::string tete = "Cannot write " + file + ": ";
  std::string cible;
  bool exists = false;
  struct stat st;
  const int e = suit_liens(file, cible, exists, st);
  if (e != 0) return echec(message, tete + std::strerror(e));

  mode_t mode = 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) return echec(message, tete + std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return echec(message, tete + "it is not a regular file");
    // no write bit at all protects the file even from a user who may override it
    if ((st.st_mode & 0222) == 0) return echec(message, tete + std::strerror(EACCES));
    if (access(cible.c_str(), W_OK) != 0) return echec(message, tete + std::strerror(errno));
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }

  const std::string dossier = extract_filename_path(cible);
  const std::string modele = dossier + "/.qor-save-XXXXXX" + suffix;
  std::vector<char> pattern(modele.begin(), modele.end());
  pattern.push_back('\0');
  const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  if (fd < 0)
    return echec(message,
                 tete + "the folder cannot be written (" + std::strerror(errno) + ").");
  const std::string temp = pattern.data();

  // From here a failure removes the temporary file; the old file stays.
  bool ouvert = true;
  const auto abandon = [&](const std::string& why) {
    if (ouvert) close(fd);
    unlink(temp.c_str());
    return echec(message, tete + why);
  };
  errno = 0;
  if (!ecrit(temp)) {
    const int err = errno;
    return abandon(std::string("writing it failed") +
                   (err != 0 ? std::string(" (") + std::strerror(err) + ")" : "") + ".");
  }
  // The set-ID bits stay only with the owner and group they were given for,
  // and are set after the owner changes, which may clear them.
  const mode_t set_id = S_ISUID | S_ISGID;
  if (fchmod(fd, mode & ~set_id) != 0) return abandon(std::strerror(errno));
  if (exists && garde_proprietaire(fd, st) && (mode & set_id) != 0 && fchmod(fd, mode) != 0)
    return abandon(std::strerror(errno));
  if (fsync(fd) != 0) return abandon(std::strerror(errno));
  ouvert = false;
  if (close(fd) != 0) return abandon(std::strerror(errno));
  if (std::rename(temp.c_str(), cible.c_str()) != 0) return abandon(std::strerror(errno));

  // The rename reaches the disk with the folder. A folder that cannot be
  // opened for reading is not flushed.
  const int dir = open(dossier.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    const bool flushed = fsync(dir) == 0 || errno == EINVAL;
    const int err = errno;
    close(dir);
    if (!flushed)
      return echec(message, file + " was written, but its folder may not have reached the disk (" +
                                std::strerror(err) + ").");
  }
  return true;
}
