#pragma once
// Opening and saving a capture log as files. Reading takes only a regular file and never
// blocks on the way (a FIFO or a device named as a log is refused, not waited for). Saving
// writes a temporary file beside the target and puts it in the target's place only when every
// write, the flush and the close succeeded, so a failed save leaves an earlier file unchanged.

#include "analyser/capture/LoadedLog.h"

#include <QFile>
#include <QString>

#include <functional>

class QIODevice;

class LogFile {
public:
    // Opens `path` into `file` (read-only, closed first); false when it is not a regular file
    // or cannot be opened.
    static bool OpenRegularFile(const QString& path, QFile& file);

    // `read` of the opened file; NotOpened (and no frames) when it cannot be opened.
    static LoadedLog Read(const QString& path, const std::function<LoadedLog(QFile&)>& read);

    // Saves what `write` writes (false from it: a write failed) as `path`. Returns the
    // system's reason of a failure, empty on success.
    static QString Save(const QString& path, const std::function<bool(QIODevice&)>& write);
};
