// File names, current directory and relative paths.
#include "Stringpp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A bare name gives "." as its path and a trailing slash gives an empty name. A root file keeps
// "/" as its path. A backslash is not treated as a separator, so "a\\b" is a whole name.
TEST(StringppFiles, NameAndPath)
{
    struct Case { const char* s; const char* name; const char* path; };
    const Case cases[] = {
        {"dir/sub/f.gt", "f.gt", "dir/sub"},
        {"f.gt", "f.gt", "."},
        {"dir/", "", "dir"},
        {"/x", "x", "/"},
        {"", "", "."},
        {"a\\b", "a\\b", "."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, extract_filename_name(c.s)) << c.s;
        EXPECT_EQ(c.path, extract_filename_path(c.s)) << c.s;
    }
}

// The expected texts fix where the cut falls. "/a/x.tar.gz" loses only ".gz", and "dir/.hidden"
// keeps its slash. A dot that appears only before a slash, as in "dir.d/file", leaves the text
// whole.
TEST(StringppFiles, SupressExtension)
{
    struct Case { const char* s; const char* r; };
    const Case cases[] = {
        {"name.gt", "name"}, {"name.", "name"},       {".gt", ""},          {"a..b", "a..b"},
        {".\\x", ".\\x"},    {"..\\x", "..\\x"},      {"a.b\\c", "a"},      {"dir/file", "dir/file"},
        {"dir.d/file", "dir.d/file"},                 {"dir/.hidden", "dir/"},
        {"a.b.c", "a.b"},    {"", ""},                {".", ""},            {"/a/x.tar.gz", "/a/x.tar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r, supress_filename_extension(c.s)) << c.s;
}

namespace {

// relative_directory_path writes a trace to stderr. Capturing it around exactly this one call
// keeps test output quiet, and when trace is given, the captured text is handed back to the
// caller.
std::string relative_quiet(const std::string& target, const std::string& base, std::string* trace = nullptr)
{
    testing::internal::CaptureStderr();
    std::string r = relative_directory_path(target, base);
    std::string t = testing::internal::GetCapturedStderr();
    if (trace)
        *trace = t;
    return r;
}

} // namespace

// "/home/u/docs/f.gt" against "/home/u/work" shares "/home/u". So one ".." climbs out of "work"
// and "docs/f.gt" follows. A target with nothing in common with the base is returned as given.
TEST(StringppFiles, RelativeDirectoryPath)
{
    struct Case { const char* target; const char* base; const char* r; };
    const Case cases[] = {
        {"/home/u/docs/f.gt", "/home/u/work", "../docs/f.gt"},
        {"/a/b", "/a/b/c", ".."},
        {"/a/b/c", "/a/b", "c"},
        {"/a/x", "/a/b/c/d", "../../../x"},
        {"/x/y", "/a/b", "../../x/y"},
        {"rel/f", "/a", "rel/f"},  // nothing in common, relative target
        {"/a/b", "/a/b", "."},
        // both walks run out together: must end, the same directory
        {"/a/b", "/a/b/", "."},
        {"/a/b/", "/a/b", "."},
        {"", "/", "."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r, relative_quiet(c.target, c.base)) << c.target << " | " << c.base;
}

// The trace holds the starting pair, then the pair left after the shared prefix, then the result.
// With equal paths the middle line is absent. The same string is reused, so each call overwrites
// it.
TEST(StringppFiles, RelativeDirectoryPathTrace)
{
    std::string trace;
    relative_quiet("/home/u/docs/f.gt", "/home/u/work", &trace);
    EXPECT_EQ("demarrage /home/u/docs/f.gt|/home/u/work\n"
              "intermediaire: docs/f.gt|work\n"
              "--> ../docs/f.gt\n",
              trace);
    relative_quiet("/a", "/a", &trace);
    EXPECT_EQ("demarrage /a|/a\n--> .\n", trace);
}

// The fixture saves the working directory before each test and restores it afterwards, so a test
// that calls chdir leaves nothing behind for the next one.
class CurrentDirectory : public testing::Test {
protected:
    void SetUp() override
    {
        char buf[4096];
        ASSERT_NE(nullptr, getcwd(buf, sizeof buf));
        saved_ = buf;
    }
    void TearDown() override { EXPECT_EQ(0, chdir(saved_.c_str())); }
    std::string saved_;
};

TEST_F(CurrentDirectory, MatchesTheProcessAndDrivesRelativePaths)
{
    EXPECT_EQ(saved_, my_current_directory());
    // With an empty base the relative path is taken from the current directory, so its parent
    // comes out as "..".
    EXPECT_EQ("..", relative_quiet(extract_filename_path(saved_), ""));
}

TEST_F(CurrentDirectory, LongerThanAFixedBuffer)
{
    char tmpl[] = "/tmp/qor_cwd_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(tmpl));
    const std::string root = tmpl;
    ASSERT_EQ(0, chdir(root.c_str()));
    // built step by step: the whole path is longer than the system's own limit
    std::string path = root;
    const std::string part(200, 'd');
    int depth = 0;
    // 24 levels of "/" plus 200 bytes add 4824 bytes to the root. Each mkdir and chdir uses only
    // the short relative name, so no single call is handed the full path.
    for (; depth < 24; ++depth) {
        if (mkdir(part.c_str(), 0700) != 0 || chdir(part.c_str()) != 0)
            break;
        path += "/" + part;
    }
    ASSERT_EQ(24, depth);
    ASSERT_GT(path.size(), 4096u);
    EXPECT_EQ(path, my_current_directory());
    // The tree is removed in reverse order: climb one level, then remove the child just left.
    // Returning to saved_ before the final rmdir takes the process out of root first.
    for (; depth > 0; --depth) {
        ASSERT_EQ(0, chdir(".."));
        EXPECT_EQ(0, rmdir(part.c_str()));
    }
    ASSERT_EQ(0, chdir(saved_.c_str()));
    EXPECT_EQ(0, rmdir(root.c_str()));
}
