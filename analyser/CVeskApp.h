#pragma once

#include <QStringList>

#include <memory>

class CMainFrame;
class CVeskDoc;
class CVeskView;
class SimulatedDeviceNotifier;
class ViewDialogs;

namespace platform {
class DeviceNotificationService;
class UdevMonitorSource;
} // namespace platform

// The application object: makes the document, the main frame and the view as the single-document
// template would, and owns them and the device-notification sources for the program's life.
class CVeskApp {
public:
    CVeskApp();
    ~CVeskApp();
    CVeskApp(const CVeskApp&) = delete;
    CVeskApp& operator=(const CVeskApp&) = delete;

    // Start-up with the program's arguments (without the program name); true when the main
    // window is up. A log named as the first argument is read as File, Open Log reads it,
    // once the window is up; a log that cannot be read is reported and the program runs on.
    bool InitInstance(const QStringList& arguments);

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CVeskDoc* Document() const { return m_doc.get(); }
    CVeskView* View() const { return m_view; }
    platform::DeviceNotificationService* Notifications() const { return m_notifications.get(); }

private:
    bool ProcessShellCommand();

    std::unique_ptr<platform::DeviceNotificationService> m_notifications;
    std::unique_ptr<platform::UdevMonitorSource> m_udev;
    std::unique_ptr<SimulatedDeviceNotifier> m_simulated;
    std::unique_ptr<CVeskDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    CVeskView* m_view = nullptr; // owned by the frame
    std::unique_ptr<ViewDialogs> m_viewDialogs;
};
