#include "platform/recorders/FileDialogRecorder.h"

namespace platform {

FileDialogRecorder::FileDialogRecorder()
    : m_previous(SetFileDialogHandler(
          [this](const FileDialogRequest& request) { return show(request); })) {}

FileDialogRecorder::~FileDialogRecorder() {
    SetFileDialogHandler(std::move(m_previous));
}

void FileDialogRecorder::answer(const QString& path) {
    m_answers.push_back(path);
}

QString FileDialogRecorder::show(const FileDialogRequest& request) {
    m_dialogs.push_back(request);
    if (m_answers.empty()) {
        return {};
    }
    QString path = m_answers.front();
    m_answers.pop_front();
    return path;
}

} // namespace platform
