#pragma once
// A file written beside its target and put in the target's place only when all went well. Every
// write, the flush to disk and the close are checked; a short write is a failure (a buffered
// save file of the toolkit may report a truncated file as saved). Until Commit succeeds the
// target stays as it was, and a file that is not committed is removed.

#include <QFile>
#include <QString>

class ReplacingFile {
public:
    explicit ReplacingFile(QString target);
    // Removes the temporary file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file in the target's folder, with the target's permissions when it
    // exists; false (and ErrorString) when it cannot.
    bool Open();
    // Where to write, once open: unbuffered, so a failed or short write shows at once.
    QIODevice& Device() { return m_file; }
    // Flushes to disk, closes and renames over the target; false (and ErrorString) when any
    // step or any earlier write failed.
    bool Commit();
    // The system's reason of the last failure.
    QString ErrorString() const { return m_error; }

private:
    bool Fail(const QString& reason);
    void Discard();

    QString m_target;
    QString m_tempPath;
    QFile m_file;
    int m_fd = -1;
    QString m_error;
};
