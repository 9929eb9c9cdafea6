// The checksum tool, run as the updater runs it: a separate process on an image file.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace {

QByteArray LittleEndianWords(std::initializer_list<std::uint32_t> words) {
    QByteArray bytes;
    for (const std::uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.append(static_cast<char>(word >> shift));
        }
    }
    return bytes;
}

std::uint32_t WordAt(const QByteArray& bytes, int index) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i) {
        word = word << 8 | static_cast<std::uint8_t>(bytes.at(4 * index + i));
    }
    return word;
}

// Vector table of an image for the device's flash bank A, then some code bytes.
const QByteArray kImage = LittleEndianWords({0x10008000, 0x1A000131, 0x1A0001A5, 0x1A0001A7,
                                             0x1A0001A9, 0x1A0001AB, 0x1A0001AD, 0x12345678}) +
                          QByteArray(96, '\x5A');

struct ToolRun {
    int exitCode = -1;
    QString output; // standard output and standard error, as the updater's pipe gets them
};

class ChecksumToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString WriteFile(const QByteArray& bytes) {
        const QString path = m_folder.filePath(QStringLiteral("image.bin"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs the tool with `arguments`, through `launcher` (a program and its arguments) if given.
    static ToolRun Run(const QStringList& arguments, const QStringList& launcher = {}) {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        const QString toolPath = QStringLiteral(CHECKSUM_TOOL_PATH);
        if (launcher.isEmpty()) {
            tool.start(toolPath, arguments);
        } else {
            tool.start(launcher.front(), launcher.mid(1) + QStringList{toolPath} + arguments);
        }
        ToolRun run;
        if (tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit) {
            run.exitCode = tool.exitCode();
        }
        run.output = QString::fromLocal8Bit(tool.readAll());
        return run;
    }

    static QStringList UpdaterArguments(const QString& path) {
        return {QStringLiteral("-d"), QStringLiteral("-v"), QStringLiteral("-p"),
                QStringLiteral("LPC1857"), path};
    }

    QTemporaryDir m_folder;
};

TEST_F(ChecksumToolTest, WritesWordSevenSoTheVectorTableSumsToZeroAndPrintsTheMarkers) {
    const QString path = WriteFile(kImage);

    const ToolRun run = Run(UpdaterArguments(path));

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.toStdString(), "Adding 0x10008000\n"
                                        "Adding 0x1a000131\n"
                                        "Adding 0x1a0001a5\n"
                                        "Adding 0x1a0001a7\n"
                                        "Adding 0x1a0001a9\n"
                                        "Adding 0x1a0001ab\n"
                                        "Adding 0x1a0001ad\n"
                                        "Checksum 0x53ff7682 written to word 7\n");
    const QByteArray written = ReadFile(path);
    ASSERT_EQ(written.size(), kImage.size());
    std::uint32_t sum = 0;
    for (int i = 0; i < 8; ++i) {
        sum += WordAt(written, i);
    }
    EXPECT_EQ(sum, 0u);
    EXPECT_EQ(written.left(28), kImage.left(28));
    EXPECT_EQ(written.mid(32), kImage.mid(32));
}

TEST_F(ChecksumToolTest, WithoutDReportsTheChecksumAndLeavesTheFileUnchanged) {
    const QString path = WriteFile(kImage);

    const ToolRun run =
        Run({QStringLiteral("-v"), QStringLiteral("-p"), QStringLiteral("LPC1857"), path});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.startsWith(QStringLiteral("Adding 0x10008000\nAdding 0x1a000131\n")));
    EXPECT_TRUE(run.output.endsWith(QStringLiteral("Checksum 0x53ff7682 (file not changed)\n")));
    EXPECT_EQ(ReadFile(path), kImage);
}

// Each row, run with the updater's options: the file (or none), the part and the message
// expected. The file must come out as it went in.
struct RefusalCase {
    const char* name;
    bool fileExists;
    QByteArray content;
    const char* part;
    const char* message;
};

class ChecksumToolRefusalTest : public ChecksumToolTest,
                                public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ChecksumToolRefusalTest, FailsWithAMessageAndWithoutAMarkerOrAChange) {
    const RefusalCase& row = GetParam();
    const QString path =
        row.fileExists ? WriteFile(row.content) : m_folder.filePath(QStringLiteral("missing.bin"));

    const ToolRun run = Run({QStringLiteral("-d"), QStringLiteral("-v"), QStringLiteral("-p"),
                             QString::fromLatin1(row.part), path});

    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains(QString::fromLatin1(row.message))) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("Adding 0x10008000")));
    EXPECT_FALSE(run.output.contains(QStringLiteral("Adding 0x1a0")));
    if (row.fileExists) {
        EXPECT_EQ(ReadFile(path), row.content);
    } else {
        EXPECT_FALSE(QFile::exists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChecksumToolRefusalTest,
    ::testing::Values(
        RefusalCase{"ForeignFile", true,
                    QByteArray("This is a plain text file and no firmware image at all.\n"),
                    "LPC1857", "not a firmware image for LPC1857"},
        RefusalCase{"ShortFile", true, kImage.left(31), "LPC1857",
                    "shorter than its 32-byte vector table"},
        RefusalCase{"MissingFile", false, {}, "LPC1857", "cannot open the image"},
        RefusalCase{"UnknownPart", true, kImage, "LPC1768", "unknown part \"LPC1768\""}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return row.param.name; });

TEST_F(ChecksumToolTest, ForeignFileWithoutDPrintsNoMarker) {
    const QString path =
        WriteFile(QByteArray("This is a plain text file and no firmware image at all.\n"));

    const ToolRun run =
        Run({QStringLiteral("-v"), QStringLiteral("-p"), QStringLiteral("LPC1857"), path});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains(QStringLiteral("Adding 0x")));
    EXPECT_FALSE(run.output.contains(QStringLiteral("Adding 0x10008000")));
    EXPECT_FALSE(run.output.contains(QStringLiteral("Adding 0x1a0")));
}

// How to start the tool so that a file's permissions bind it: directly, or for root, who writes
// into read-only files, as the unprivileged user. Nothing when root cannot take that user here.
std::optional<QStringList> UnprivilegedLauncher() {
    if (::geteuid() != 0) {
        return QStringList{};
    }
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        return std::nullopt;
    }
    const QStringList launcher{setpriv, QStringLiteral("--reuid=65534"),
                               QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    // A container may deny root the change of user.
    QProcess probe;
    probe.start(setpriv, launcher.mid(1) + QStringList{QStringLiteral("true")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        return std::nullopt;
    }
    return launcher;
}

TEST_F(ChecksumToolTest, ReadOnlyImageIsRefusedWithD) {
    const std::optional<QStringList> launcher = UnprivilegedLauncher();
    if (!launcher) {
        GTEST_SKIP() << "root writes into read-only files, and cannot run the tool as another user";
    }
    const QString path = WriteFile(kImage);
    // Readable by all, writable by none; its folder open to the tool's user.
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(
        m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));

    const ToolRun run = Run(UpdaterArguments(path), *launcher);

    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains(QStringLiteral("cannot open the image for writing")));
    EXPECT_FALSE(run.output.contains(QStringLiteral("Adding 0x10008000")));
    EXPECT_EQ(ReadFile(path), kImage);
}

} // namespace
