#include "platform/recorders/FileDialogRecorder.h"

namespace platform {

FileDialogRecorder::FileDialogRecorder()
    : m_previous(SetFileDialogHandler(
          [this](const FileDialogRequest& request) { return show(request); })) {}

FileDialogRecorder::~FileDialogRecorder() {
    SetFileDialogHandler(std::move(m_previous));
}

QString FileDialogRecorder::show(const FileDialogRequest& request) {
    return m_dialogs.take(request, QString());
}

} // namespace platform
