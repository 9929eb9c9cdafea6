// ChecksumRun without a window: the tool's verdict, the time limit, a tool that cannot start, and
// a run that is stopped. Stand-ins for the tool are shell scripts.
#include "updater/ChecksumRun.h"
#include "support/ProcessUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace vesk::test;
using namespace std::chrono_literals;

namespace {

class ChecksumRunTest : public ::testing::Test {
protected:
    ChecksumRunTest() {
        run.SetEndHandler([this](ChecksumRun::End end) {
            ++ends;
            lastEnd = end;
        });
    }

    // A stand-in for the tool: a shell script with this body.
    std::string WriteTool(const QString& name, const QByteArray& body) const {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return path.toStdString();
    }
    bool WaitForEnd() {
        return ProcessUntil([&] { return ends > 0; }, 20s);
    }
    void ExpectNoEndTold() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 0);
    }

    QTemporaryDir dir;
    ChecksumRun run;
    int ends = 0;
    std::optional<ChecksumRun::End> lastEnd;
};

struct VerdictCase {
    const char* name;
    const char* body;
    ChecksumRun::End end;
    bool valid;
    std::uint8_t location;
};

void PrintTo(const VerdictCase& row, std::ostream* out) {
    *out << row.name;
}

class ChecksumVerdictTest : public ChecksumRunTest,
                            public ::testing::WithParamInterface<VerdictCase> {};

// The tool is given the file as an absolute path, in one argument after its options; the end is
// told once, and the verdict is read from its output.
TEST_P(ChecksumVerdictTest, EndIsToldOnceWithTheVerdict) {
    const QString image = dir.filePath("image.bin");
    run.SetProgram(WriteTool("tool", QByteArray("[ \"$1 $2 $3 $4 $5\" = \"-d -v -p LPC1857 ") +
                                         QFile::encodeName(image) + "\" ] || exit 1\n" +
                                         GetParam().body));
    run.SetTimeout(500ms);
    const QString folder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool started = run.Start(QStringLiteral("image.bin"));
    QDir::setCurrent(folder);
    ASSERT_TRUE(started);
    EXPECT_TRUE(run.IsRunning());
    EXPECT_EQ(run.Path(), image);
    EXPECT_EQ(ends, 0); // never from within Start

    ASSERT_TRUE(WaitForEnd());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(lastEnd, GetParam().end);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(run.IsValid(), GetParam().valid);
    EXPECT_EQ(run.GetLocation(), GetParam().location);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ChecksumVerdictTest,
    ::testing::Values(VerdictCase{"Image", "echo 'Adding 0x10008000'; echo 'Adding 0x1a020131'\n",
                                  ChecksumRun::End::Finished, true, 0x01},
                      VerdictCase{"ForeignFile", "echo 'Adding 0x00000000'\n",
                                  ChecksumRun::End::Finished, false, 0},
                      VerdictCase{"Hangs", "exec sleep 60\n", ChecksumRun::End::TimedOut, false,
                                  0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChecksumRunTest, AToolThatCannotStartIsRefusedAndNoEndIsTold) {
    run.SetProgram("checksum-that-is-not-installed");
    EXPECT_FALSE(run.Start(dir.filePath("image.bin")));
    EXPECT_FALSE(run.IsRunning());
    ExpectNoEndTold();
}

// The tool may end by itself just before the stop: its end is on its way then, and is dropped.
TEST_F(ChecksumRunTest, AStoppedRunTellsNoEnd) {
    run.SetProgram(WriteTool("quick", "echo 'Adding 0x10008000'\n"));
    ASSERT_TRUE(run.Start(dir.filePath("image.bin")));
    run.Stop(); // the output thread is joined: whatever it posted is queued now
    EXPECT_FALSE(run.IsRunning());
    ExpectNoEndTold();
}

} // namespace
