#include "analyser/capture/LogFile.h"

#include "analyser/capture/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool LogFile::OpenRegularFile(const QString& path, QFile& file) {
    file.close();
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; fstat then tells what it is.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const int flags = regular ? ::fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

LoadedLog LogFile::Read(const QString& path, const std::function<LoadedLog(QFile&)>& read) {
    QFile file;
    if (!OpenRegularFile(path, file)) {
        LoadedLog log;
        log.outcome = LoadedLog::Outcome::NotOpened;
        return log;
    }
    return read(file);
}

QString LogFile::Save(const QString& path, const std::function<bool(QIODevice&)>& write) {
    ReplacingFile file(path);
    if (!file.Open()) {
        return file.ErrorString();
    }
    if (!write(file.Device())) {
        // The device knows why its write failed; the target stays as it was.
        const QString reason = file.Device().errorString();
        return reason.isEmpty() ? QStringLiteral("Write failed") : reason;
    }
    return file.Commit() ? QString() : file.ErrorString();
}
