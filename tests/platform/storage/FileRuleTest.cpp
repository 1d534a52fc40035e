/*
 * Checks how text is made printable and how files are opened, read and written under the rule of
 * their kind. The file tests share a fixture whose temporary folder holds real files, FIFOs and
 * sockets. A call gives back either its result or a problem, which carries a category, a bare
 * reason and a full message. The tests compare these texts word for word, so a change of wording
 * has to be made here too.
 */
#include "platform/storage/FileRule.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/PrintableText.h"
#include "support/TempFolder.h"

namespace tandem::platform {
namespace {

TEST(Printable, EscapesWhatCouldDriveATerminalOrBreakALineAndKeepsReadableText) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // Escaping goes byte by byte: a newline becomes the four characters \x0a, and a rejected
  // sequence of four bytes becomes four escapes. Readable characters of two, three and four bytes
  // pass through unchanged.
  const Case cases[] = {
      {"plain words", "plain words"},
      {"line\nbreak\tand \x1b[2J", "line\\x0abreak\\x09and \\x1b[2J"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80"},
      // Not UTF-8: a stray byte, a cut sequence, an overlong slash, a surrogate, past U+10FFFF.
      {"\xff", "\\xff"},
      {"ab\xe2\x86", "ab\\xe2\\x86"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf8\x88\x80\x80", "\\xf8\\x88\\x80\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      // C1 controls (U+009B is a terminal's one-byte CSI).
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

class FileRuleTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::filesystem::path At(const std::string& name) const { return folder_.Path() / name; }
  testing::TempFolder folder_;
};

TEST_F(FileRuleTest, ReadsARegularFileWhole) {
  // The length is given because a bare literal would end at the NUL: three letters, the NUL and
  // three letters make 7. A read that stopped at the NUL would return only "one".
  testing::WriteBytes(At("a.txt"), std::string("one\0two", 7));
  const auto read = FileRule::Read(At("a.txt"), FileKind::Script);
  ASSERT_TRUE(read.bytes) << read.problem.message;
  EXPECT_EQ(*read.bytes, std::string("one\0two", 7));
}

TEST_F(FileRuleTest, RefusesEveryOtherKindOfFileWithoutWaitingAndSaysWhatItIs) {
  // Fault pinned: a FIFO given as a script, remote settings or preferences hung the game
  // in its open; a folder read as an empty script.
  ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(At("folder"));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = At("socket").string();
  // sun_path is a fixed array, and the name needs one byte more for its NUL, which the zeroed
  // struct supplies. A temporary folder with a very long name stops the test here.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  // Binding is what creates the socket file; nobody has to listen on it.
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  std::filesystem::create_symlink(At("fifo"), At("link-to-fifo"));
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  // The link gives the same reason as the FIFO it points to: what counts is the target, not the
  // link.
  const Case cases[] = {
      {At("fifo"), "it is a FIFO, not a regular file"},
      {At("link-to-fifo"), "it is a FIFO, not a regular file"},
      {At("folder"), "it is a folder, not a regular file"},
      {At("socket"), "it is a socket, not a regular file"},
      {"/dev/zero", "it is a character device, not a regular file"},
  };
  const auto started = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    // The three calls use three different kinds, yet the reason must be the same; the kind only
    // changes how the message names the file.
    const auto read = FileRule::Read(c.path, FileKind::RemoteConfig);
    EXPECT_FALSE(read.bytes) << c.path;
    EXPECT_EQ(read.problem.what, FileRule::Problem::What::NotRegular) << c.path;
    EXPECT_EQ(read.problem.message, "cannot open the remote settings file " + c.path.string() + ": " + c.reason);
    // Opening a FIFO for writing can wait for a reader just as reading can wait for a writer, so
    // the refusal has to cover both directions.
    const auto written = FileRule::Write(c.path, FileKind::Trace, FileRule::WriteMode::Replace);
    EXPECT_EQ(written.file, nullptr) << c.path;
    EXPECT_EQ(written.problem.reason, c.reason) << c.path;
    const auto checked = FileRule::CheckAbsentOrRegular(c.path, FileKind::Preferences);
    ASSERT_TRUE(checked) << c.path;
    EXPECT_EQ(checked->reason, c.reason);
  }
  // Bounds all fifteen calls above together, so a refusal that first waits a while fails as well.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  ::close(sock);
}

TEST_F(FileRuleTest, StopsAtTheKindsSize) {
  // The limit itself is still allowed: 65536 bytes can be read, 65537 are too many. The sizes
  // follow MaxBytes, but the "64 KiB" in the reason below is fixed text.
  const auto limit = FileRule::MaxBytes(FileKind::RemoteConfig);
  testing::WriteBytes(At("fits.json"), std::string(limit, 'x'));
  testing::WriteBytes(At("big.json"), std::string(limit + 1, 'x'));
  EXPECT_TRUE(FileRule::Read(At("fits.json"), FileKind::RemoteConfig).bytes);
  const auto big = FileRule::Read(At("big.json"), FileKind::RemoteConfig);
  EXPECT_FALSE(big.bytes);
  EXPECT_EQ(big.problem.what, FileRule::Problem::What::TooLarge);
  EXPECT_EQ(big.problem.reason, "it is larger than 64 KiB");
  // Only the head is wanted: size is no problem.
  const auto head = FileRule::ReadHead(At("big.json"), FileKind::RemoteConfig, 3);
  ASSERT_TRUE(head.bytes);
  EXPECT_EQ(*head.bytes, "xxx");
}

TEST_F(FileRuleTest, NamesAMissingFileAndQuotesItsPathPrintably) {
  const auto path = At("no\x1b[2Jsuch.txt");
  const auto read = FileRule::Read(path, FileKind::Script);
  EXPECT_EQ(read.problem.what, FileRule::Problem::What::Missing);
  // The call to At here only builds the expected text, with the escape byte spelled out as four
  // characters; no such file is involved.
  EXPECT_EQ(read.problem.message, "cannot open the input script " + At("no\\x1b[2Jsuch.txt").string() +
                                      ": No such file or directory");
  EXPECT_FALSE(FileRule::CheckAbsentOrRegular(path, FileKind::Preferences)) << "absent is fine for SQLite to make";
}

TEST_F(FileRuleTest, WritesReplaceOrAppendAndStopAtTheKindsSize) {
  {
    auto out = FileRule::Write(At("out.csv"), FileKind::Trace, FileRule::WriteMode::Replace);
    ASSERT_NE(out.file, nullptr) << out.problem.message;
    *out.file << "first\n";
    EXPECT_TRUE(out.file->Finish());
  }
  {
    // Finish is left out in this block, so the second line must reach the file when `out` is
    // destroyed.
    auto out = FileRule::Write(At("out.csv"), FileKind::Trace, FileRule::WriteMode::Append);
    ASSERT_NE(out.file, nullptr);
    // Five letters and the newline: the size before anything is appended.
    EXPECT_EQ(out.file->SizeAtOpen(), 6u);
    EXPECT_EQ(out.file->LastByteAtOpen(), '\n');
    *out.file << "second\n";
  }
  EXPECT_EQ(testing::ReadBytes(At("out.csv")), "first\nsecond\n");
  {
    auto out = FileRule::Write(At("out.csv"), FileKind::Trace, FileRule::WriteMode::Replace);
    // Replace has already emptied the file at this point, so there is no last byte to report, and
    // the file stays empty with nothing written.
    EXPECT_FALSE(out.file->LastByteAtOpen());
  }
  EXPECT_EQ(testing::ReadBytes(At("out.csv")), "");

  // An analytics log may not pass its size, however it is written.
  testing::WriteBytes(At("log"), std::string(FileRule::MaxBytes(FileKind::Analytics) - 2, 'x'));
  // The log starts two bytes below its limit. "ab" fills it exactly and is accepted, while "c"
  // would be one byte too many.
  auto out = FileRule::Write(At("log"), FileKind::Analytics, FileRule::WriteMode::Append);
  *out.file << "ab";
  EXPECT_TRUE(out.file->Finish());
  *out.file << "c";
  EXPECT_FALSE(out.file->Finish());
  // The refused byte neither grows the file nor costs it what was already written.
  EXPECT_EQ(std::filesystem::file_size(At("log")), FileRule::MaxBytes(FileKind::Analytics));
}

TEST_F(FileRuleTest, AFolderIsWhereAFolderIsMeant) {
  testing::WriteBytes(At("file"), "x");
  EXPECT_FALSE(FileRule::CheckFolder(folder_.Path(), "cache folder"));
  // The call returns a problem or nothing, so a false result means the folder can be used; one
  // that does not exist yet is fine.
  EXPECT_FALSE(FileRule::CheckFolder(At("not-yet"), "cache folder"));
  const auto problem = FileRule::CheckFolder(At("file"), "cache folder");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->message,
            "cannot use the cache folder " + At("file").string() + ": it is a regular file, not a folder");
}

}  // namespace
}  // namespace tandem::platform
