// Save and Export replace the file the user meant: links followed,
// permission bits, owner and group kept, write-protected files left alone,
// and nothing half written left behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "editor_test_support.h"

using editor_test::exists;
using editor_test::read_file;
using editor_test::temp_dir;
using editor_test::write_file;

namespace {

// Save or Export of the chart into a file named in full.
struct writer {
  // what names the test instance and ext is the file extension. write calls the chart operation
  // with a full path and a message out-parameter, and the tests expect it to return 1 on success
  // and 0 on failure.
  const char* what;
  const char* ext;
  std::function<int(visugrafcet&, const std::string&, std::string*)> write;
};

// The suite parameter indexes this array: 0 saves under the name "pump", 1 exports with a 0
// argument.
const writer writers[] = {
    {"Save", ".gt",
     [](visugrafcet& v, const std::string& f, std::string* m) { return v.sauve(f, "pump", m); }},
    {"Export", ".pdf",
     [](visugrafcet& v, const std::string& f, std::string* m) { return v.exporte(f, 0, m); }},
};

mode_t mode_of(const std::string& path) {
  struct stat st;
  // Keeps the set-ID and sticky bits as well as rwx; a failed stat gives 07777, which no test
  // expects, so a missing file fails the comparison.
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// Owner, group and permission bits of a file.
struct ownership {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  bool operator==(const ownership& o) const {
    return uid == o.uid && gid == o.gid && mode == o.mode;
  }
};

std::ostream& operator<<(std::ostream& out, const ownership& o) {
  return out << o.uid << ":" << o.gid << " " << std::oct << o.mode << std::dec;
}

ownership ownership_of(const std::string& path) {
  struct stat st;
  // A failed stat yields uid and gid -1 and mode 0, which differs from every ownership the tests
  // expect.
  if (stat(path.c_str(), &st) != 0) return {static_cast<uid_t>(-1), static_cast<gid_t>(-1), 0};
  return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

void give(const std::string& path, const ownership& o) {
  // the owner first: changing it may clear the set-ID bits
  ASSERT_EQ(chown(path.c_str(), o.uid, o.gid), 0) << path;
  ASSERT_EQ(chmod(path.c_str(), o.mode), 0) << path;
}

std::string link_text(const std::string& path) {
  char buf[4096];
  // readlink adds no terminating zero, so the returned length builds the string; an error gives an
  // empty string.
  const ssize_t n = readlink(path.c_str(), buf, sizeof buf);
  return n < 0 ? std::string() : std::string(buf, static_cast<std::size_t>(n));
}

// Temporary files left in a folder.
int litter(const std::string& dir) {
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strncmp(e->d_name, ".qor-save-", 10) == 0) ++n;
    closedir(d);
  }
  return n;
}

// Each test runs twice, with parameter 0 for Save and 1 for Export, each time in a fresh temporary
// folder with a charts subfolder.
class FileReplace : public testing::TestWithParam<int> {
 protected:
  temp_dir d;
  std::unique_ptr<visugrafcet> chart;
  std::string expected;  // what the writer itself produces

  const writer& w() const { return writers[GetParam()]; }
  std::string name(const std::string& base) const { return d / (base + w().ext); }

  // expected is the writer's own output: for Save the example chart file itself, for Export a PDF
  // made by put_pdf and removed at once, so the folder holds only what each test writes.
  void SetUp() override {
    chart.reset(parse_visugrafcet(editor_test::example_chart()));
    ASSERT_TRUE(chart);
    ASSERT_EQ(mkdir((d / "charts").c_str(), 0755), 0);
    if (GetParam() == 0) {
      expected = read_file(editor_test::example_chart());
    } else {
      ASSERT_TRUE(chart->grafcet.put_pdf(d / "reference.pdf", 0));
      expected = read_file(d / "reference.pdf");
      std::remove((d / "reference.pdf").c_str());
    }
  }

  int write(const std::string& file, std::string* message = nullptr) {
    std::string m;
    const int r = w().write(*chart, file, &m);
    if (message) *message = m;
    return r;
  }
  void expect_no_litter() {
    EXPECT_EQ(litter(d.path), 0);
    EXPECT_EQ(litter(d / "charts"), 0);
  }
};

// The name generator labels the two instances Save and Export instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(SaveAndExport, FileReplace, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& i) {
                           return std::string(writers[i.param].what);
                         });

TEST_P(FileReplace, WritesTheFileALinkNamesAndKeepsTheLink) {
  const std::string x = w().ext;
  // links to make (name, what it holds), the name written, the file that
  // must receive the chart and whether it is there before
  const struct {
    std::vector<std::pair<std::string, std::string>> links;
    std::string written, target;
    bool there;
  } cases[] = {
      {{{"plan" + x, "charts/plan" + x}}, "plan" + x, "charts/plan" + x, true},
      {{{"plan" + x, d / ("charts/plan" + x)}}, "plan" + x, "charts/plan" + x, true},
      {{{"a" + x, "b" + x}, {"b" + x, "charts/c" + x}}, "a" + x, "charts/c" + x, true},
      {{{"charts/up" + x, "../top" + x}}, "charts/up" + x, "top" + x, true},
      {{{"new" + x, "charts/new" + x}}, "new" + x, "charts/new" + x, false},
  };
  for (const auto& c : cases) {
    const std::string where = c.written + " -> " + c.target;
    if (c.there) write_file(d / c.target, "old");
    // symlink stores the text as given, relative to the link's own folder, and link_text later
    // compares it byte for byte.
    for (const auto& l : c.links) ASSERT_EQ(symlink(l.second.c_str(), (d / l.first).c_str()), 0);
    std::string message;
    ASSERT_EQ(write(d / c.written, &message), 1) << where << ": " << message;
    EXPECT_EQ(read_file(d / c.target), expected) << where;
    // Each link must still hold its original text, showing the file was written through it rather
    // than the link being replaced by a regular file.
    for (const auto& l : c.links) EXPECT_EQ(link_text(d / l.first), l.second) << where;
    expect_no_litter();
    // Links and targets are removed so that the next case starts from an empty folder.
    for (const auto& l : c.links) std::remove((d / l.first).c_str());
    std::remove((d / c.target).c_str());
  }
  // a loop of links is refused with the system's reason
  ASSERT_EQ(symlink(("loop" + x).c_str(), (d / ("loop" + x)).c_str()), 0);
  std::string message;
  EXPECT_EQ(write(name("loop"), &message), 0);
  EXPECT_EQ(message, "Cannot write " + name("loop") + ": " + std::strerror(ELOOP));
  expect_no_litter();
}

TEST_P(FileReplace, KeepsThePermissionBits) {
  // Each mode is set on an existing file before the write and must be the same after it.
  for (const mode_t mode : {0600, 0640, 0664, 0644, 0604, 0755}) {
    write_file(name("plan"), "old");
    ASSERT_EQ(chmod(name("plan").c_str(), mode), 0);
    std::string message;
    ASSERT_EQ(write(name("plan"), &message), 1) << std::oct << mode << ": " << message;
    EXPECT_EQ(mode_of(name("plan")), mode) << std::oct << mode;
    EXPECT_EQ(read_file(name("plan")), expected) << std::oct << mode;
  }
  // through a link, the linked file's bits
  write_file(d / ("charts/private" + std::string(w().ext)), "old");
  ASSERT_EQ(chmod((d / ("charts/private" + std::string(w().ext))).c_str(), 0600), 0);
  ASSERT_EQ(symlink(("charts/private" + std::string(w().ext)).c_str(), name("link").c_str()), 0);
  ASSERT_EQ(write(name("link")), 1);
  EXPECT_EQ(mode_of(d / ("charts/private" + std::string(w().ext))), 0600u);
  // a new file: 0666 less the umask
  for (const mode_t mask : {022, 077, 002}) {
    const mode_t before = umask(mask);
    const std::string file = name("new" + std::to_string(mask));
    const int r = write(file);
    umask(before);
    ASSERT_EQ(r, 1);
    EXPECT_EQ(mode_of(file), 0666 & ~mask) << std::oct << mask;
  }
  expect_no_litter();
}

TEST_P(FileReplace, KeepsTheOwnerAndGroupOfAnotherUsersFile) {
  // Giving a file to another user needs root, so ordinary runs skip this test.
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  // root keeps owner and group, and so the set-ID bits
  for (const mode_t mode : {0644, 06755, 04755, 02755, 0600}) {
    const ownership before = {65534, 65534, mode};
    write_file(name("plan"), "old");
    give(name("plan"), before);
    std::string message;
    ASSERT_EQ(write(name("plan"), &message), 1) << before << ": " << message;
    EXPECT_EQ(ownership_of(name("plan")), before);
    EXPECT_EQ(read_file(name("plan")), expected) << before;
  }
  // a new file belongs to the user who saves it
  const mode_t mask = umask(022);
  const int r = write(name("new"));
  umask(mask);
  ASSERT_EQ(r, 1);
  // With umask 022 a new file is 0644 and belongs to the process's effective user and group.
  EXPECT_EQ(ownership_of(name("new")), (ownership{geteuid(), getegid(), 0644}));
  expect_no_litter();
}

TEST_P(FileReplace, AnOrdinaryUserKeepsWhatItMayAndNoSetIdBitsOtherwise) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become an ordinary user in a child";
  // the child becomes this user, with its own group and one more
  const uid_t user = 40001;
  const gid_t own = 40001, other = 40002, foreign = 65534;
  ASSERT_EQ(chmod(d.path.c_str(), 0755), 0);
  ASSERT_EQ(chmod((d / "charts").c_str(), 0777), 0);
  const std::string file = d / ("charts/plan" + std::string(w().ext));
  // the file before, and after the child's save
  const struct {
    ownership before, after;
  } cases[] = {
      {{foreign, foreign, 06777}, {user, own, 0777}},  // nothing kept
      {{foreign, other, 06777}, {user, other, 0777}},  // the group alone
      {{user, foreign, 06755}, {user, own, 0755}},     // the owner alone
      {{user, other, 06755}, {user, other, 06755}},    // both
      {{foreign, foreign, 0666}, {user, own, 0666}},
  };
  for (const auto& c : cases) {
    write_file(file, "old");
    give(file, c.before);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const gid_t groups[] = {own, other};
      // setuid comes last because after it the process could no longer change its groups; status 2
      // reports that any of the three calls failed.
      if (setgroups(2, groups) != 0 || setgid(own) != 0 || setuid(user) != 0) _exit(2);
      std::string message;
      const int r = write(file, &message);
      if (r != 1) std::fprintf(stderr, "%s\n", message.c_str());
      // _exit ends the child without running the parent's test teardown; the status is 0 for a
      // successful write and 1 otherwise.
      _exit(r == 1 ? 0 : 1);
    }
    int status = 0;
    // The parent judges only the exit status and the file, since the child's results never reach
    // the parent's test run.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << c.before << " (2: the child could not change user)";
    EXPECT_EQ(ownership_of(file), c.after) << c.before;
    EXPECT_EQ(read_file(file), expected) << c.before;
    std::remove(file.c_str());
  }
  expect_no_litter();
}

TEST_P(FileReplace, LeavesAWriteProtectedFileAlone) {
  const bool root = geteuid() == 0;
  // mode, and whether this user may write it: no write bit at all protects
  // a file even from root; 0464 has a write bit only for the group
  const struct {
    mode_t mode;
    bool replaced;
  } cases[] = {{0444, false}, {0400, false}, {0555, false}, {0000, false}, {0464, root}};
  for (const auto& c : cases) {
    write_file(name("plan"), "old");
    ASSERT_EQ(chmod(name("plan").c_str(), c.mode), 0);
    std::string message;
    const int r = write(name("plan"), &message);
    if (c.replaced) {
      EXPECT_EQ(r, 1) << std::oct << c.mode;
      EXPECT_EQ(read_file(name("plan")), expected);
    } else {
      EXPECT_EQ(r, 0) << std::oct << c.mode;
      EXPECT_EQ(message, "Cannot write " + name("plan") + ": " + std::strerror(EACCES));
      // Mode 0600 is restored before reading, because a mode such as 0000 stops a non-root test
      // from reading the file.
      chmod(name("plan").c_str(), 0600);
      EXPECT_EQ(read_file(name("plan")), "old") << std::oct << c.mode;
    }
    std::remove(name("plan").c_str());
  }
  // through a link
  const std::string target = d / ("charts/plan" + std::string(w().ext));
  // A read-only target reached through a link is refused with EACCES; its mode and the link text
  // must both stay as they were.
  write_file(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  ASSERT_EQ(symlink(target.c_str(), name("link").c_str()), 0);
  std::string message;
  EXPECT_EQ(write(name("link"), &message), 0);
  EXPECT_EQ(message, "Cannot write " + name("link") + ": " + std::strerror(EACCES));
  EXPECT_EQ(mode_of(target), 0444u);
  EXPECT_EQ(link_text(name("link")), target);
  expect_no_litter();
}

TEST_P(FileReplace, AFullDiskLeavesTheOldFileAndNoEmptyFile) {
  write_file(name("plan"), "old");
  // the file size limit stands in for a full disk: writing stops with an error
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 64;
  // SIGXFSZ is ignored so that exceeding the limit makes the write fail with EFBIG instead of
  // killing the test process.
  void (*signal_before)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string replaced, created;
  const int r1 = write(name("plan"), &replaced);
  const int r2 = write(name("new"), &created);
  // The limit and the handler are restored before any EXPECT, so the checks and later tests are
  // not held to 64 bytes.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, signal_before);
  EXPECT_EQ(r1, 0);
  EXPECT_EQ(r2, 0);
  // A failed replace keeps the old content, and a failed creation leaves no file at all.
  EXPECT_EQ(read_file(name("plan")), "old");
  EXPECT_FALSE(exists(name("new")));
  const std::string reason = std::string(" (") + std::strerror(EFBIG) + ").";
  EXPECT_EQ(replaced, "Cannot write " + name("plan") + ": writing it failed" + reason);
  EXPECT_EQ(created, "Cannot write " + name("new") + ": writing it failed" + reason);
  expect_no_litter();
}

TEST_P(FileReplace, AFolderMissingOrInTheWayIsReported) {
  std::string message;
  // Three folder errors: a missing folder (ENOENT, reported as a folder that cannot be written), a
  // directory at the name (EISDIR), and a regular file used as a folder (ENOTDIR).
  EXPECT_EQ(write(name("no/such/plan"), &message), 0);
  EXPECT_EQ(message, "Cannot write " + name("no/such/plan") + ": the folder cannot be written (" +
                         std::strerror(ENOENT) + ").");
  ASSERT_EQ(mkdir(name("taken").c_str(), 0755), 0);
  EXPECT_EQ(write(name("taken"), &message), 0);
  EXPECT_EQ(message, "Cannot write " + name("taken") + ": " + std::strerror(EISDIR));
  write_file(name("file"), "old");
  EXPECT_EQ(write(name("file") + "/plan" + w().ext, &message), 0);
  EXPECT_EQ(message, "Cannot write " + name("file") + "/plan" + w().ext + ": " +
                         std::strerror(ENOTDIR));
  expect_no_litter();
}

}  // namespace
