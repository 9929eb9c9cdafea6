#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Runs a console program as a child process, reads its standard output and standard error
// through one pipe on an output thread of its own, and scans the text for the checksum tool's
// two markers: "Adding 0x10008000" (the file is a firmware image of this device) and
// "Adding 0x1a0" followed by the digit that gives the image's place in flash.
//
// Threads: Open, ResetResults and the setters belong to the owner's thread. Close and Stop may be
// called from any thread, also from two at once and from the output thread. The output thread
// parses the output and calls the handlers. The results may be read from any thread.
class CRedirector {
public:
    // Called on the output thread with every chunk read from the child, after ParseOutput.
    using OutputHandler = std::function<void(std::string_view chunk)>;
    // Called on the output thread once the run has ended by itself (output ended, child ended or
    // read error), after the descriptors are released; not when Close or Stop ended it.
    using FinishedHandler = std::function<void()>;

    CRedirector();
    // Closes. Not to be destroyed from the handlers.
    virtual ~CRedirector();
    CRedirector(const CRedirector&) = delete;
    CRedirector& operator=(const CRedirector&) = delete;

    // Ends any earlier run, then starts arguments[0] with arguments[1..] exactly as given, never
    // through a shell. A name without '/' is looked for in the running program's folder first,
    // then in the absolute folders of PATH (never in an empty or relative entry). The child's
    // standard output and standard error share one pipe; its standard input is a pipe that is never
    // written. Returns true when the child runs and the output thread reads it; false with errno
    // set by the failing step and no descriptor left open. Not to be called from the handlers.
    bool Open(const std::vector<std::string>& arguments);
    // Stops the output thread, closes every descriptor (each exactly once) and reaps the child.
    // A child still running after the child exit wait is killed, as it can no longer be reaped
    // otherwise. On the output thread it releases without waiting for the thread itself.
    virtual void Close();
    // Kills a still-running child at once, then closes as Close does; the results stay.
    void Stop();
    // Blocks until the current run has ended or timeout has passed; true when no run is active.
    bool WaitFinished(std::chrono::milliseconds timeout);

    // done, valid and location code back to 0.
    void ResetResults();
    // True once the child's output has ended (every writer has closed the pipe).
    bool IsDone() const { return m_done; }
    // True when the output of the run so far holds "Adding 0x10008000".
    bool IsValid() const { return m_valid; }
    // Code of the image's place in flash from the first "Adding 0x1a0" and the character after
    // it: '0' 0xBB, '2' 0x01, '4' 0x02, '6' 0x03, any other or none 0xFF; 0 while not seen.
    std::uint8_t GetLocation() const { return m_location; }

    // Whether `location` is one of the codes the digit after "Adding 0x1a0" gives (0xBB, 0x01,
    // 0x02, 0x03): 0 (no marker) and 0xFF (another character) name no place in flash.
    static bool IsListedLocation(std::uint8_t location);

    // Scans one chunk of the child's output. Chunks are read as one stream, so a marker split
    // over two reads is still found. Called by the output thread; public for tests.
    void ParseOutput(std::string_view chunk);

    // Owner's thread, while idle.
    void SetOutputHandler(OutputHandler handler);
    void SetFinishedHandler(FinishedHandler handler);
    // How long the output thread waits for output between reads; 100 ms.
    void SetPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }
    // How long Close waits for a child to end by itself before it kills it; 1,000 ms.
    void SetChildExitWait(std::chrono::milliseconds wait) { m_childExitWait = wait; }

private:
    bool OnOutputThread() const;
    void CloseLocked();
    bool CreateChild(const std::string& program, const std::vector<std::string>& arguments,
                     int output, int input);
    bool StartOutputThread();
    void RunOutputThread(const OutputHandler& onOutput, const FinishedHandler& onFinished);
    int OutputThreadProc(const OutputHandler& onOutput);
    int ReadPipe(const OutputHandler& onOutput);
    bool WaitForOutputOrStop();
    // True once no child of the run is left: reaped now or before.
    bool ReapChildIfEnded();
    void RequestStop();
    void KillChild();
    void ReleaseHandles();
    // After the pipes are closed: gives the child the exit wait to end, kills it after that, and
    // reaps it either way. Stop may kill it meanwhile, which ends the wait at once.
    void EndChild();
    void MarkRunEnded();
    static std::uint8_t LocationCodeFor(char digit);

    std::mutex m_ownerMutex;  // serialises Open, Close and Stop outside the output thread
    std::mutex m_handleMutex; // guards the descriptors and the child's id; never held long
    std::thread m_outputThread;
    std::atomic<std::thread::id> m_outputThreadId{};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<std::chrono::milliseconds> m_pollInterval{std::chrono::milliseconds(100)};
    std::atomic<std::chrono::milliseconds> m_childExitWait{std::chrono::milliseconds(1000)};
    int m_stopEvent = -1;  // eventfd, readable once the output thread is to end
    int m_inputWrite = -1; // our end of the child's standard input; nothing is ever written
    int m_outputRead = -1; // our end of the child's standard output and standard error
    pid_t m_child = -1;    // kept until reaped, cleared with the reap: never another id
    OutputHandler m_outputHandler;
    FinishedHandler m_finishedHandler;

    std::mutex m_runMutex;
    std::condition_variable m_runEnded;
    bool m_running = false;

    std::atomic<bool> m_done{false};
    std::atomic<bool> m_valid{false};
    std::atomic<std::uint8_t> m_location{0};
    std::mutex m_parseMutex;
    std::string m_parseTail; // end of the last chunk, where a marker may begin
    bool m_locationFound = false;
};
