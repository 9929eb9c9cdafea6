#pragma once

#include "updater/CRedirector.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One run of the checksum tool on a firmware image, with a time limit: starts the tool through
// the redirector and keeps its verdict, whether the file is a firmware image of this device and
// the code of its place in flash.
//
// Threads: every call on the thread that constructed it (the user-interface thread). The end of a
// run is told there through its event loop, never from within Start or Stop.
class ChecksumRun {
public:
    enum class End {
        Finished, // the tool's output ended: IsValid and GetLocation hold its verdict
        TimedOut, // the tool was still running at the time limit and has been killed
    };
    using EndHandler = std::function<void(End)>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{60000};

    ChecksumRun();
    // Stops.
    ~ChecksumRun();
    ChecksumRun(const ChecksumRun&) = delete;
    ChecksumRun& operator=(const ChecksumRun&) = delete;

    void SetEndHandler(EndHandler handler) { m_onEnd = std::move(handler); }
    // Longest run of the tool.
    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds Timeout() const { return m_timeout; }
    // The tool's program (argument 0); "checksum" by default.
    void SetProgram(std::string program) { m_program = std::move(program); }

    // Ends any earlier run, forgets its verdict and starts the tool on `path`. False when the
    // tool cannot be started; then no run is active and no end will be told.
    bool Start(const QString& path);
    // Ends a run at once and kills the tool; that run's end is not told. The verdict so far stays.
    void Stop();
    // True from a successful Start until its end is told or Stop.
    bool IsRunning() const { return m_running; }
    // The file the last Start gave the tool, made absolute (empty for an empty path).
    const QString& Path() const { return m_path; }

    bool IsValid() const { return m_redirector.IsValid(); }
    std::uint8_t GetLocation() const { return m_redirector.GetLocation(); }
    // The whole verdict: a firmware image of this device, and its place in flash is one the
    // device knows.
    bool IsFirmwareImage() const {
        return IsValid() && CRedirector::IsListedLocation(GetLocation());
    }

private:
    std::vector<std::string> ChecksumArguments() const;
    void OnFinished(unsigned run);
    void OnTimeout();

    QObject m_context; // receives the redirector's end; outlives it
    QTimer m_timer;
    CRedirector m_redirector;
    EndHandler m_onEnd;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    std::string m_program = "checksum";
    QString m_path;
    unsigned m_run = 0; // tells a finished run from one that was given up
    bool m_running = false;
};
