#include "analyser/CVeskApp.h"

#include "analyser/CBarDlg.h"
#include "analyser/CMainFrame.h"
#include "analyser/capture/CVeskDoc.h"
#include "analyser/device/SimulatedDeviceNotifier.h"
#include "analyser/tools/ViewDialogs.h"
#include "analyser/views/CVeskView.h"
#include "platform/dialog/MessageBox.h"
#include "platform/notify/DeviceNotificationService.h"
#include "platform/notify/udev/UdevMonitorSource.h"
#include "platform/profile/RegistryProfile.h"
#include "platform/version/ResourceModule.h"
#include "resources/ResourceIcons.h"
#include "resources/analyser/AnalyserIds.h"
#include "resources/analyser/AnalyserResources.h"
#include "resources/analyser/AnalyserVersion.h"

#include <QApplication>
#include <QFont>

namespace {
const QString kRegistryKey = QStringLiteral("Vesk View");
} // namespace

CVeskApp::CVeskApp() = default;

CVeskApp::~CVeskApp() {
    // Rows are widgets inside the view: the document lets go of them before the frame goes.
    if (m_doc != nullptr) {
        m_doc->ClearAll();
    }
    m_frame.reset();
    m_simulated.reset();
    m_udev.reset();
    m_doc.reset();
}

bool CVeskApp::InitInstance(const QStringList& arguments) {
    platform::SetAppResourceModule(&resources::AnalyserResourceModule());
    const QString title = resources::AnalyserString(resources::IDS_APP_TITLE);
    QApplication::setWindowIcon(resources::LoadIcon(resources::IDR_MAINFRAME));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    platform::RegistryProfile::SetRegistryKey(kRegistryKey, title);

    m_notifications = std::make_unique<platform::DeviceNotificationService>();
    m_udev = std::make_unique<platform::UdevMonitorSource>(m_notifications.get());
    m_simulated = std::make_unique<SimulatedDeviceNotifier>(m_notifications.get());

    if (!ProcessShellCommand()) {
        return false;
    }
    m_frame->show();
    m_frame->setWindowTitle(title);
    if (!arguments.isEmpty()) {
        // The bar is handed over by its own timer after start; a log shown now needs it for
        // its counters, page count and page buttons.
        m_doc->SetBarDlg(m_frame->m_wndControlBar);
        m_doc->OpenLog(arguments.first());
    }
    return true;
}

bool CVeskApp::ProcessShellCommand() {
    m_doc = std::make_unique<CVeskDoc>();
    m_frame = std::make_unique<CMainFrame>(m_notifications.get());
    m_frame->setWindowTitle(QStringLiteral("VESK"));
    if (m_frame->OnCreate() != 0) {
        m_frame.reset();
        return false;
    }
    m_view = new CVeskView(m_frame.get());
    m_view->SetDocument(m_doc.get());
    m_viewDialogs = std::make_unique<ViewDialogs>(*m_doc, *m_view);
    m_view->SetDialogLink(m_viewDialogs.get());
    m_doc->SetView(m_view);
    m_doc->SetMainFrame(m_frame.get());
    m_frame->SetActiveDocument(m_doc.get());
    m_frame->SetActiveView(m_view);

    // A file on the command line is a log, read once the window is up, into a new document.
    if (!m_doc->OnNewDocument()) {
        return false;
    }
    m_view->OnInitialUpdate();
    return true;
}
