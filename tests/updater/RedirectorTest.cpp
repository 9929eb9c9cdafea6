// CRedirector: the child's output, the markers of the checksum tool, and the release of every
// descriptor and child whichever thread closes.
#include "support/WaitUntil.h"
#include "updater/CRedirector.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// An upper limit for children expected to end by themselves, not a pause: it only has to be long
// enough that a slow machine does not fail a test.
constexpr auto kRunDeadline = 30s;

// Counts the entries of /proc/self/fd, so it works on Linux only. Listing the folder opens a
// descriptor that is itself counted; since that happens in each call, it cancels out when two
// counts are compared.
std::size_t OpenDescriptorCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// What each open descriptor refers to, for the message of a failed count.
std::string OpenDescriptors() {
    std::string list;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // The overload with an error code gives an empty target for a link that cannot be read,
        // where the other would throw while a failure message is being built.
        std::error_code error;
        list += entry.path().filename().string() + " -> " +
                std::filesystem::read_symlink(entry.path(), error).string() + "\n";
    }
    return list;
}

// True when this process has no child left, running or unreaped.
bool NoChildLeft() {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while a child still runs and a process id for one that had
    // ended unreaped; both make this false. Only -1 with ECHILD means no child is left. The call
    // reaps the ended child it finds, so asking a second time can give a different answer.
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

class RedirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The redirector member is already constructed here, so whatever it holds while idle
        // belongs to the baseline.
        m_descriptorsBefore = OpenDescriptorCount();
        m_redirector.SetOutputHandler([this](std::string_view chunk) {
            // Chunks arrive on the redirector's output thread while the test reads the text from
            // its own, so both sides take this lock.
            std::lock_guard lock(m_outputMutex);
            m_output.append(chunk);
        });
    }

    // Returns a copy made under the lock, so a test may look at the output while the child is
    // still writing.
    std::string Output() {
        std::lock_guard lock(m_outputMutex);
        return m_output;
    }

    // A file of `folder` with these bytes.
    static QString WriteFile(const QTemporaryDir& folder, const QString& name,
                             const QByteArray& data) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        // The file closes as it goes out of scope here, so its bytes are written before a child
        // reads them and it adds nothing to the descriptor count.
        return path;
    }

    // Runs a program to its end and expects the run to have finished normally.
    void RunToEnd(const std::vector<std::string>& arguments) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks and clean-up.
        ASSERT_TRUE(m_redirector.Open(arguments));
        ASSERT_TRUE(m_redirector.WaitFinished(kRunDeadline));
        EXPECT_TRUE(m_redirector.IsDone());
    }

    // Call this once the run has finished or been closed. It looks at the whole process, so a file
    // or child the test itself still holds would fail it too.
    void ExpectEverythingReleased() {
        EXPECT_EQ(OpenDescriptorCount(), m_descriptorsBefore) << OpenDescriptors();
        EXPECT_TRUE(NoChildLeft());
    }

    CRedirector m_redirector;
    std::size_t m_descriptorsBefore = 0;
    std::mutex m_outputMutex;
    std::string m_output;
};

struct LocationCase {
    const char* name;
    const char* output;
    // The expected code: 0xFF when the marker is there without a known digit after it, 0x00 when
    // there is no marker.
    std::uint8_t location;
};

class RedirectorLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(RedirectorLocationTest, CharacterAfterTheMarkerGivesTheLocationCode) {
    CRedirector redirector;
    redirector.ParseOutput(GetParam().output);
    EXPECT_EQ(redirector.GetLocation(), GetParam().location);
}

// The marker ends in 0x1a0 and the next character decides. In "Adding 0x1a020131" that is 2,
// giving 0x01; in "Adding 0x1a0a0131" it is a letter, giving 0xFF. A different bank or different
// letter case is no marker at all, so the code stays 0x00.
INSTANTIATE_TEST_SUITE_P(Codes, RedirectorLocationTest,
                         ::testing::Values(LocationCase{"Digit0", "Adding 0x1a000131\n", 0xBB},
                                           LocationCase{"Digit2", "Adding 0x1a020131\n", 0x01},
                                           LocationCase{"Digit4", "Adding 0x1a040131\n", 0x02},
                                           LocationCase{"Digit6", "Adding 0x1a060131\n", 0x03},
                                           LocationCase{"OddDigit", "Adding 0x1a010131\n", 0xFF},
                                           LocationCase{"Letter", "Adding 0x1a0a0131\n", 0xFF},
                                           LocationCase{"NothingAfter", "Adding 0x1a0", 0xFF},
                                           LocationCase{"OtherBank", "Adding 0x1b000131\n", 0x00},
                                           LocationCase{"OtherCase", "adding 0x1A020131\n", 0x00}),
                         [](const ::testing::TestParamInfo<LocationCase>& row) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the list and hold only letters, digits and underscores.
                             return row.param.name;
                         });

// Only the four codes a digit gives name a place in flash.
TEST(RedirectorParseTest, OnlyTheCodesOfTheDigitsAreListedLocations) {
    // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and the loop would
    // never end. It also makes the failure message print a number instead of a character.
    for (int code = 0; code <= 0xFF; ++code) {
        const bool listed = code == 0xBB || code == 0x01 || code == 0x02 || code == 0x03;
        EXPECT_EQ(CRedirector::IsListedLocation(static_cast<std::uint8_t>(code)), listed) << code;
    }
}

TEST(RedirectorParseTest, MarkersSplitOverTwoReadsAreFound) {
    CRedirector redirector;
    // The first two chunks join to "Adding 0x10008000", so the parser has to carry the end of one
    // read over to the next.
    redirector.ParseOutput("Adding 0x1000");
    redirector.ParseOutput("8000\nAdding 0x1a0");
    EXPECT_TRUE(redirector.IsValid());
    EXPECT_EQ(redirector.GetLocation(), 0xFF); // nothing after the marker yet
    // The 2 that opens this chunk is the character after the marker, so the provisional 0xFF
    // becomes 0x01.
    redirector.ParseOutput("20131\nChecksum 0x53ff7682 written to word 7\n");
    EXPECT_TRUE(redirector.IsValid());
    EXPECT_EQ(redirector.GetLocation(), 0x01);
}

TEST(RedirectorParseTest, ResultsHoldForTheWholeRunUntilReset) {
    CRedirector redirector;
    redirector.ParseOutput("Adding 0x10008000\nAdding 0x1a020131\n");
    // A later chunk without the image marker, or with a later location marker, changes nothing.
    redirector.ParseOutput("Adding 0x1a040131\nChecksum 0x53ff7682 written to word 7\n");
    EXPECT_TRUE(redirector.IsValid());
    EXPECT_EQ(redirector.GetLocation(), 0x01);

    redirector.Close(); // idle: changes nothing
    EXPECT_TRUE(redirector.IsValid());
    EXPECT_EQ(redirector.GetLocation(), 0x01);

    redirector.ResetResults();
    EXPECT_FALSE(redirector.IsValid());
    EXPECT_EQ(redirector.GetLocation(), 0x00);
    // A checksum line alone sets neither result.
    redirector.ParseOutput("Checksum 0x53ff7682 (file not changed)\n");
    EXPECT_FALSE(redirector.IsValid());
    EXPECT_EQ(redirector.GetLocation(), 0x00);
}

class RedirectorOpenFailureTest : public RedirectorTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(RedirectorOpenFailureTest, FailsAndLeavesNoDescriptorOpen) {
    // Successful calls do not clear errno, so it is zeroed first; a value other than 0 afterwards
    // then comes from the failed Open.
    errno = 0;
    EXPECT_FALSE(m_redirector.Open({GetParam(), "argument"}));
    EXPECT_NE(errno, 0);
    // No run was started, so there is nothing to wait for, yet the redirector does not count as
    // done either.
    EXPECT_TRUE(m_redirector.WaitFinished(0ms));
    EXPECT_FALSE(m_redirector.IsDone());
    ExpectEverythingReleased();
}

// A bare name found in no folder, a full path that does not exist, and a path that exists but is a
// folder and cannot be executed.
INSTANTIATE_TEST_SUITE_P(Programs, RedirectorOpenFailureTest,
                         ::testing::Values("vesk-no-such-program", "/no/such/folder/checksum",
                                           "/"));

TEST_F(RedirectorTest, PassesEachArgumentUnchangedWithoutAShell) {
    const std::string path = "/tmp/my image \"v2\" it's $HOME; `id` | & > * ?.bin";

    // The doubled backslash hands printf a backslash and an n, which it turns into the line break
    // itself. The empty last argument must arrive as well: if it were dropped, the "<>" line would
    // be missing.
    RunToEnd({"printf", "<%s>\\n", path, ""});

    // printf repeats its format once per argument: one line each, nothing split or expanded.
    EXPECT_EQ(Output(), "<" + path + ">\n<>\n");
    ExpectEverythingReleased();
}

TEST_F(RedirectorTest, CapturesStandardOutputAndStandardErrorInOnePipe) {
    // The order of the two lines is certain only because both streams share one pipe; with two
    // pipes either could be read first.
    RunToEnd({"sh", "-c", "echo to-stdout; echo to-stderr >&2"});

    EXPECT_EQ(Output(), "to-stdout\nto-stderr\n");
    ExpectEverythingReleased();
}

// The image is little-endian: bytes 31 01 02 1a read as 0x1A020131, whose digit after 0x1a0 is 2,
// hence location 0x01. With the 120 zeros it is 128 bytes long.
TEST_F(RedirectorTest, ChecksumToolBesideTheProgramReportsAnImageAndItsLocation) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Initial stack pointer 0x10008000, reset vector 0x1A020131, then zeros.
    const QString imagePath =
        WriteFile(folder, QStringLiteral("firmware.bin"),
                  QByteArray::fromHex("008000103101021a") + QByteArray(120, '\0'));
    std::thread::id finishedOn;
    m_redirector.SetFinishedHandler([&finishedOn] { finishedOn = std::this_thread::get_id(); });

    // With nothing on PATH the tool can only be found in the test program's own folder.
    const QByteArray path = qgetenv("PATH");
    // The environment belongs to the whole process, and later tests need PATH to find sh and cat.
    // RunToEnd returns here even when it fails, so the old value is put back either way.
    qputenv("PATH", "/no/such/folder");
    RunToEnd({"checksum", "-d", "-v", "-p", "LPC1857", QFile::encodeName(imagePath).toStdString()});
    qputenv("PATH", path);

    EXPECT_TRUE(m_redirector.IsValid()) << Output();
    EXPECT_EQ(m_redirector.GetLocation(), 0x01);
    // A default thread id stands for no thread, so this shows that the handler ran, and the next
    // check that it ran on another thread than the test's.
    EXPECT_NE(finishedOn, std::thread::id{});
    EXPECT_NE(finishedOn, std::this_thread::get_id());
    ExpectEverythingReleased();
}

struct SearchPathCase {
    const char* name;
    // PATH, "@" standing for the folder that holds the program and "%" for its name alone
    const char* path;
    bool found;
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of the
// raw bytes of the struct.
void PrintTo(const SearchPathCase& row, std::ostream* out) {
    *out << row.name;
}

class RedirectorSearchPathTest : public RedirectorTest,
                                 public ::testing::WithParamInterface<SearchPathCase> {};

// A name without a folder is looked for beside the running program, then only in the absolute
// folders of PATH: an empty or relative entry never runs what the working folder holds.
TEST_P(RedirectorSearchPathTest, OnlyAbsoluteFoldersAreSearched) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program =
        WriteFile(folder, QStringLiteral("vesk-probe-tool"), "#!/bin/sh\necho probed\n");
    // Without the execute permission the program could not start from any folder, and the rows
    // that expect a failure would pass for the wrong reason.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const QByteArray path = qgetenv("PATH");
    const QString working = QDir::currentPath();
    const QByteArray name = QFile::encodeName(QDir(folder.path()).dirName());
    // For a folder /tmp/abc, "::@" becomes "::/tmp/abc" and "../%" becomes "../abc", which leads
    // from inside the folder back to itself.
    qputenv("PATH", QByteArray(GetParam().path)
                        .replace('@', QFile::encodeName(folder.path()))
                        .replace('%', name));
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // The result is only stored here and checked after the working folder and PATH are restored,
    // so a failed check on it cannot carry them into later tests.
    const bool opened = m_redirector.Open({"vesk-probe-tool"});
    QDir::setCurrent(working);
    qputenv("PATH", path);

    EXPECT_EQ(opened, GetParam().found);
    if (opened) {
        ASSERT_TRUE(m_redirector.WaitFinished(kRunDeadline));
        EXPECT_EQ(Output(), "probed\n");
    }
    ExpectEverythingReleased();
}

// By the traditional search rule an empty entry means the working folder, which holds the program
// during the call. Those rows, like the relative ones, would therefore find it if such entries
// were followed.
INSTANTIATE_TEST_SUITE_P(
    Entries, RedirectorSearchPathTest,
    ::testing::Values(SearchPathCase{"EmptyPath", "", false},
                      SearchPathCase{"EmptyEntryLast", "/no/such/folder:", false},
                      SearchPathCase{"EmptyEntryFirst", ":/no/such/folder", false},
                      SearchPathCase{"EmptyEntryBetween", "/no/such/folder::/no/such/other", false},
                      SearchPathCase{"Dot", ".", false},
                      SearchPathCase{"RelativeFolder", "../%", false},
                      SearchPathCase{"AbsoluteFolder", "@", true},
                      SearchPathCase{"AbsoluteFolderAfterEmptyOnes", "::@", true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RedirectorTest, ChildWaitsOnAnInputThatIsNeverWrittenUntilClosed) {
    ASSERT_TRUE(m_redirector.Open({"cat"}));
    // cat ends as soon as its input ends, so still running after this wait shows that its input is
    // open and merely silent.
    EXPECT_FALSE(m_redirector.WaitFinished(200ms));

    m_redirector.Close();

    EXPECT_TRUE(m_redirector.WaitFinished(0ms));
    EXPECT_FALSE(m_redirector.IsDone());
    ExpectEverythingReleased();
}

TEST_F(RedirectorTest, CloseFromTwoThreadsAtOnceReleasesEverythingOnce) {
    ASSERT_TRUE(m_redirector.Open({"cat"}));
    // Holds both threads until each has started, so that the two Close calls overlap instead of
    // running one after the other.
    std::latch start(2);
    const auto close = [&] {
        start.arrive_and_wait();
        m_redirector.Close();
    };
    std::thread first(close);
    std::thread second(close);
    first.join();
    second.join();

    ExpectEverythingReleased();
}

TEST_F(RedirectorTest, CloseRacingTheOutputThreadsOwnCloseReleasesEverythingOnce) {
    // The output thread closes the redirector itself when the child's output ends; closing from
    // here at that moment must not release anything twice.
    for (int run = 0; run < 20; ++run) {
        ASSERT_TRUE(m_redirector.Open({"true"}));
        // Waits 0, 1, 2 and 3 ms in turn, five times each, to move Close around the moment the
        // child ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(run % 4));
        m_redirector.Close();
    }

    ExpectEverythingReleased();
}

TEST_F(RedirectorTest, StopEndsAChildThatDoesNotEndByItself) {
    bool finishedCalled = false;
    m_redirector.SetChildExitWait(60s); // Close alone would wait this long; Stop must not
    m_redirector.SetFinishedHandler([&finishedCalled] { finishedCalled = true; });
    // exec makes the sleep the redirector's own child; otherwise it would be a grandchild of the
    // test, holding the output pipe open after the shell is gone.
    ASSERT_TRUE(m_redirector.Open({"sh", "-c", "echo started; exec sleep 60"}));
    // Waits for the first output, so that Stop meets a running child. WaitFinished serves as the
    // pause and fails the test if the run ends early.
    while (Output().empty()) {
        ASSERT_FALSE(m_redirector.WaitFinished(10ms)) << "ended by itself";
    }

    const auto before = std::chrono::steady_clock::now();
    m_redirector.Stop();

    // Well below the 60 s of both the exit wait and the sleep, so passing means the child was
    // ended, not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
    EXPECT_TRUE(m_redirector.WaitFinished(0ms));
    EXPECT_FALSE(m_redirector.IsDone());
    EXPECT_FALSE(finishedCalled);
    ExpectEverythingReleased();
}

TEST_F(RedirectorTest, StopEndsAChildThatClosedItsOutputAndRunsOn) {
    m_redirector.SetChildExitWait(60s); // the output thread gives the child this long; Stop not
    // Closing both output streams ends the pipe while the process lives on for 60 s.
    ASSERT_TRUE(m_redirector.Open({"sh", "-c", "echo started; exec sleep 60 >&- 2>&-"}));
    // Done follows the end of the output, not the child's exit, so from here the child is still
    // running while the output thread waits for it.
    ASSERT_TRUE(vesk::test::WaitUntil([&] { return m_redirector.IsDone(); }, kRunDeadline));

    const auto before = std::chrono::steady_clock::now();
    m_redirector.Stop();

    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
    EXPECT_TRUE(m_redirector.WaitFinished(0ms));
    ExpectEverythingReleased();
}

} // namespace
