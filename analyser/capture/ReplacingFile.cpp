#include "analyser/capture/ReplacingFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The process's file-creation mask, read without changing it (no other thread sees it move).
mode_t CurrentUmask() {
    mode_t mask = 022;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return mask;
}

} // namespace

ReplacingFile::ReplacingFile(QString target) : m_target(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
    Discard();
}

bool ReplacingFile::Open() {
    const QFileInfo target(m_target);
    QByteArray temp = QFile::encodeName(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    m_fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (m_fd < 0) {
        return Fail(SystemReason(errno));
    }
    m_tempPath = QFile::decodeName(temp);
    struct stat existing {};
    const mode_t mode = ::stat(QFile::encodeName(m_target).constData(), &existing) == 0
                            ? existing.st_mode & 07777
                            : 0666 & ~CurrentUmask();
    if (::fchmod(m_fd, mode) != 0) {
        return Fail(SystemReason(errno));
    }
    if (!m_file.open(m_fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::DontCloseHandle)) {
        return Fail(m_file.errorString());
    }
    return true;
}

bool ReplacingFile::Commit() {
    if (m_fd < 0) {
        return false;
    }
    if (m_file.error() != QFileDevice::NoError) {
        return Fail(m_file.errorString());
    }
    m_file.close();
    if (::fsync(m_fd) != 0) {
        return Fail(SystemReason(errno));
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        return Fail(SystemReason(errno));
    }
    if (::rename(QFile::encodeName(m_tempPath).constData(),
                 QFile::encodeName(m_target).constData()) != 0) {
        return Fail(SystemReason(errno));
    }
    m_tempPath.clear();
    return true;
}

bool ReplacingFile::Fail(const QString& reason) {
    m_error = reason;
    Discard();
    return false;
}

void ReplacingFile::Discard() {
    m_file.close();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_tempPath).constData());
        m_tempPath.clear();
    }
}
