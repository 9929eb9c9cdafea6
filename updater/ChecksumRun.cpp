#include "updater/ChecksumRun.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

ChecksumRun::ChecksumRun() {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { OnTimeout(); });
}

ChecksumRun::~ChecksumRun() {
    Stop();
}

bool ChecksumRun::Start(const QString& path) {
    m_timer.stop();
    m_running = false;
    m_redirector.Close();
    m_redirector.ResetResults();
    // An absolute path, so that the tool never takes a name for one of its options.
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    const unsigned run = ++m_run;
    m_redirector.SetFinishedHandler([this, run] {
        QMetaObject::invokeMethod(
            &m_context, [this, run] { OnFinished(run); }, Qt::QueuedConnection);
    });
    if (!m_redirector.Open(ChecksumArguments())) {
        return false;
    }
    m_running = true;
    m_timer.start(m_timeout);
    return true;
}

void ChecksumRun::Stop() {
    m_timer.stop();
    ++m_run; // a finish still on its way no longer counts
    m_redirector.Stop();
    m_running = false;
}

std::vector<std::string> ChecksumRun::ChecksumArguments() const {
    const std::string path = QFile::encodeName(m_path).toStdString();
    return {m_program, "-d", "-v", "-p", "LPC1857", path};
}

void ChecksumRun::OnFinished(unsigned run) {
    if (run != m_run) {
        return;
    }
    m_timer.stop();
    m_redirector.Close();
    m_running = false;
    if (m_onEnd) {
        m_onEnd(End::Finished);
    }
}

void ChecksumRun::OnTimeout() {
    Stop();
    if (m_onEnd) {
        m_onEnd(End::TimedOut);
    }
}
