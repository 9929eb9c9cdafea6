#pragma once
// For tests: records every file dialog and answers it at once with a preset path or Cancel.
#include "platform/dialog/FileDialog.h"
#include "platform/recorders/AnswerQueue.h"

#include <vector>

namespace platform {

class FileDialogRecorder {
public:
    /// Installs itself as the file-dialog handler; the destructor restores the previous one.
    FileDialogRecorder();
    ~FileDialogRecorder();
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    /// Queues the path the next dialog returns; an empty path, or an empty queue, is Cancel.
    void answer(const QString& path) { m_dialogs.push(path); }

    const std::vector<FileDialogRequest>& dialogs() const { return m_dialogs.requests(); }

private:
    QString show(const FileDialogRequest& request);

    FileDialogHandler m_previous;
    AnswerQueue<FileDialogRequest, QString> m_dialogs;
};

} // namespace platform
