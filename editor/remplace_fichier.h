// Replacing a file safely: Save and Export write through it.
#ifndef QOR_REMPLACE_FICHIER_H
#define QOR_REMPLACE_FICHIER_H

#include <functional>
#include <string>

// Writes file through ecrit, which fills the temporary file it is given.
// The temporary file (its name ends with suffix) is made beside the file
// that file names once its links are followed, flushed to disk, given the
// replaced file's owner and group as far as the system allows and its
// permission bits (the set-ID bits only when both owner and group were kept;
// a new file gets 0666 less the umask and the user's owner) and renamed
// over it; the folder is then flushed too. A write-protected file
// (one the user may not write, or with no write bit at all) is left alone.
// Returns true when the file was replaced; otherwise the old file is as it
// was, no temporary file remains and message says why, naming file.
bool remplace_fichier(const std::string& file, const std::string& suffix,
                      const std::function<bool(const std::string&)>& ecrit,
                      std::string* message);

#endif
