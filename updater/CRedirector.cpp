#include "updater/CRedirector.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view kImageMarker = "Adding 0x10008000";
constexpr std::string_view kLocationMarker = "Adding 0x1a0";
// Enough of a chunk's end to hold the start of either marker.
constexpr std::size_t kTailLength = kImageMarker.size() - 1;
static_assert(kLocationMarker.size() < kTailLength);
constexpr std::uint8_t kLocationUnknown = 0xFF;

// The digit after the location marker and the code of the place in flash it names.
struct LocationDigit {
    char digit;
    std::uint8_t code;
};
constexpr std::array<LocationDigit, 4> kLocationDigits{
    {{'0', 0xBB}, {'2', 0x01}, {'4', 0x02}, {'6', 0x03}}};

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string FindInOwnFolder(const std::string& name) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::string candidate = (self.parent_path() / name).string();
    return IsExecutableFile(candidate) ? candidate : std::string();
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string_view folders = path != nullptr ? path : "/bin:/usr/bin";
    std::size_t begin = 0;
    while (begin <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', begin), folders.size());
        const std::string_view folder = folders.substr(begin, end - begin);
        begin = end + 1;
        // An empty or relative entry is found from the working folder, which may hold anything:
        // a program that is run on the user's file is never taken from there.
        if (!folder.starts_with('/')) {
            continue;
        }
        const std::string candidate = std::string(folder) + "/" + name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

// The updater's own folder first, so the checksum tool installed beside it wins over any other.
std::string FindProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) {
        return name;
    }
    std::string found = FindInOwnFolder(name);
    return found.empty() ? FindOnPath(name) : found;
}

void CloseDescriptor(int& descriptor) {
    if (descriptor >= 0) {
        // Linux releases the descriptor even when close reports EINTR; never retry.
        ::close(descriptor);
        descriptor = -1;
    }
}

bool SetNonBlocking(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

// True once the child is reaped, or is no child of ours any more.
bool HasExited(pid_t child) {
    int status = 0;
    pid_t result = 0;
    do {
        result = ::waitpid(child, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result == child || (result < 0 && errno == ECHILD);
}

// A descriptor of the process, or -1 where the kernel has none (before 5.3). Through the system
// call: the C library's declaration is not usable from C++ on every system we build on.
int OpenProcessDescriptor(pid_t child) {
    return static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
}

void WaitForExit(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// Waits until the process behind `pidfd` has ended or `deadline` has passed. False when the
// descriptor cannot be waited on.
bool WaitForEnd(int pidfd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{pidfd, POLLIN, 0};
        const int result = ::poll(&wait, 1,
                                  static_cast<int>(std::clamp<std::int64_t>(
                                      left.count(), 0, std::numeric_limits<int>::max())));
        if (result > 0 || (result == 0 && left.count() <= 0)) {
            return true;
        }
        if (result < 0 && errno != EINTR) {
            return false;
        }
    }
}

} // namespace

CRedirector::CRedirector() = default;

CRedirector::~CRedirector() {
    CRedirector::Close();
}

bool CRedirector::Open(const std::vector<std::string>& arguments) {
    if (OnOutputThread()) {
        errno = EDEADLK;
        return false;
    }
    std::lock_guard owner(m_ownerMutex);
    CloseLocked();
    if (arguments.empty()) {
        errno = EINVAL;
        return false;
    }
    const std::string program = FindProgram(arguments.front());
    if (program.empty()) {
        errno = ENOENT;
        return false;
    }
    {
        // A new stream: an earlier run's last bytes must not join this run's first ones.
        std::lock_guard parse(m_parseMutex);
        m_parseTail.clear();
        m_locationFound = false;
    }

    int childOutput = -1;
    int childInput = -1;
    const auto fail = [&] {
        const int error = errno;
        CloseDescriptor(childOutput);
        CloseDescriptor(childInput);
        KillChild();
        ReleaseHandles();
        MarkRunEnded();
        errno = error;
        return false;
    };
    // Close-on-exec everywhere: the child gets exactly the three ends placed by CreateChild.
    std::array<int, 2> ends{-1, -1};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return fail();
    }
    m_outputRead = ends[0];
    childOutput = ends[1];
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return fail();
    }
    childInput = ends[0];
    m_inputWrite = ends[1];
    if (!SetNonBlocking(m_outputRead)) {
        return fail();
    }
    m_stopEvent = ::eventfd(0, EFD_CLOEXEC);
    if (m_stopEvent < 0 || !CreateChild(program, arguments, childOutput, childInput)) {
        return fail();
    }
    // The child holds its own copies now; ours would keep the pipe from ever reporting its end.
    CloseDescriptor(childOutput);
    CloseDescriptor(childInput);
    if (!StartOutputThread()) {
        return fail();
    }
    return true;
}

void CRedirector::Close() {
    if (OnOutputThread()) {
        ReleaseHandles();
        return;
    }
    std::lock_guard owner(m_ownerMutex);
    CloseLocked();
}

void CRedirector::Stop() {
    if (OnOutputThread()) {
        RequestStop();
        KillChild();
        ReleaseHandles();
        return;
    }
    std::lock_guard owner(m_ownerMutex);
    // Stop first, so that the end of output caused by the kill is not taken for a finished run.
    RequestStop();
    KillChild();
    CloseLocked();
}

bool CRedirector::WaitFinished(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_runMutex);
    return m_runEnded.wait_for(lock, timeout, [this] { return !m_running; });
}

void CRedirector::ResetResults() {
    std::lock_guard parse(m_parseMutex);
    m_parseTail.clear();
    m_locationFound = false;
    m_done = false;
    m_valid = false;
    m_location = 0;
}

void CRedirector::ParseOutput(std::string_view chunk) {
    std::lock_guard parse(m_parseMutex);
    std::string text = m_parseTail;
    text.append(chunk);
    if (text.find(kImageMarker) != std::string::npos) {
        m_valid = true;
    }
    if (!m_locationFound) {
        const std::size_t at = text.find(kLocationMarker);
        if (at != std::string::npos) {
            const std::size_t digit = at + kLocationMarker.size();
            // Nothing after the marker yet: unknown, unless the next chunk brings the digit.
            m_location = digit < text.size() ? LocationCodeFor(text[digit]) : kLocationUnknown;
            m_locationFound = digit < text.size();
        }
    }
    m_parseTail = text.substr(text.size() - std::min(text.size(), kTailLength));
}

void CRedirector::SetOutputHandler(OutputHandler handler) {
    std::lock_guard owner(m_ownerMutex);
    m_outputHandler = std::move(handler);
}

void CRedirector::SetFinishedHandler(FinishedHandler handler) {
    std::lock_guard owner(m_ownerMutex);
    m_finishedHandler = std::move(handler);
}

bool CRedirector::OnOutputThread() const {
    return m_outputThreadId.load() == std::this_thread::get_id();
}

void CRedirector::CloseLocked() {
    RequestStop();
    if (m_outputThread.joinable()) {
        m_outputThread.join();
    }
    m_outputThreadId = std::thread::id{};
    ReleaseHandles();
    MarkRunEnded();
}

bool CRedirector::CreateChild(const std::string& program, const std::vector<std::string>& arguments,
                              int output, int input) {
    posix_spawn_file_actions_t actions;
    int result = ::posix_spawn_file_actions_init(&actions);
    if (result != 0) {
        errno = result;
        return false;
    }
    result = ::posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (result == 0) {
        result = ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    }
    if (result == 0) {
        result = ::posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    if (result == 0) {
        result = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    }
    ::posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        errno = result;
        return false;
    }
    std::lock_guard handles(m_handleMutex);
    m_child = child;
    return true;
}

bool CRedirector::StartOutputThread() {
    m_stopRequested = false;
    {
        std::lock_guard run(m_runMutex);
        m_running = true;
    }
    try {
        m_outputThread =
            std::thread(&CRedirector::RunOutputThread, this, m_outputHandler, m_finishedHandler);
    } catch (const std::system_error& error) {
        errno = error.code().value();
        return false;
    }
    return true;
}

void CRedirector::RunOutputThread(const OutputHandler& onOutput,
                                  const FinishedHandler& onFinished) {
    m_outputThreadId = std::this_thread::get_id();
    OutputThreadProc(onOutput);
    ReleaseHandles();
    if (!m_stopRequested && onFinished) {
        onFinished();
    }
    MarkRunEnded();
}

int CRedirector::OutputThreadProc(const OutputHandler& onOutput) {
    for (;;) {
        const int result = ReadPipe(onOutput);
        if (result <= 0) {
            return result;
        }
        if (WaitForOutputOrStop()) {
            return 1;
        }
        if (ReapChildIfEnded()) {
            // Whatever the child wrote before it ended is still in the pipe.
            const int last = ReadPipe(onOutput);
            return last > 0 ? 0 : last;
        }
    }
}

int CRedirector::ReadPipe(const OutputHandler& onOutput) {
    std::array<char, 4096> buffer{};
    for (;;) {
        if (m_stopRequested) {
            return 1;
        }
        const ssize_t count = ::read(m_outputRead, buffer.data(), buffer.size());
        if (count > 0) {
            const std::string_view chunk(buffer.data(), static_cast<std::size_t>(count));
            ParseOutput(chunk);
            if (onOutput) {
                onOutput(chunk);
            }
        } else if (count == 0) {
            if (!m_stopRequested) {
                m_done = true;
            }
            return 0;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return 1;
        } else if (errno != EINTR) {
            return -1;
        }
    }
}

bool CRedirector::WaitForOutputOrStop() {
    std::array<pollfd, 2> waits{{{m_outputRead, POLLIN, 0}, {m_stopEvent, POLLIN, 0}}};
    // A failed or interrupted wait ends like a time-out; the next read tells what happened.
    ::poll(waits.data(), waits.size(), static_cast<int>(m_pollInterval.load().count()));
    return m_stopRequested;
}

bool CRedirector::ReapChildIfEnded() {
    std::lock_guard handles(m_handleMutex);
    if (m_child > 0 && !HasExited(m_child)) {
        return false;
    }
    m_child = -1;
    return true;
}

void CRedirector::RequestStop() {
    m_stopRequested = true;
    std::lock_guard handles(m_handleMutex);
    if (m_stopEvent >= 0) {
        const std::uint64_t one = 1;
        // Adding 1 to an eventfd fails only on counter overflow; the flag above stops it anyway.
        [[maybe_unused]] const ssize_t written = ::write(m_stopEvent, &one, sizeof one);
    }
}

void CRedirector::KillChild() {
    std::lock_guard handles(m_handleMutex);
    // The id is cleared in the same lock as the reap, so it never names a reaped process.
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
    }
}

void CRedirector::ReleaseHandles() {
    {
        std::lock_guard handles(m_handleMutex);
        CloseDescriptor(m_stopEvent);
        CloseDescriptor(m_inputWrite);
        CloseDescriptor(m_outputRead);
    }
    // Closing the pipes first lets a child waiting on its input or writing its output end.
    EndChild();
}

void CRedirector::EndChild() {
    const auto deadline = std::chrono::steady_clock::now() + m_childExitWait.load();
    pid_t child = -1;
    int pidfd = -1;
    {
        std::lock_guard handles(m_handleMutex);
        child = m_child;
        if (child <= 0) {
            return;
        }
        // Opened while the id is known to name our unreaped child.
        pidfd = OpenProcessDescriptor(child);
    }
    // The id stays in m_child meanwhile, so that Stop can still kill the child, which ends the
    // wait at once.
    const bool waited = pidfd >= 0 && WaitForEnd(pidfd, deadline);
    CloseDescriptor(pidfd);
    if (!waited) {
        // No process descriptor to wait on (a kernel before 5.3): look every millisecond.
        while (!ReapChildIfEnded() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::lock_guard handles(m_handleMutex);
    if (m_child != child) {
        return; // reaped meanwhile
    }
    if (!HasExited(child)) {
        ::kill(child, SIGKILL);
        WaitForExit(child);
    }
    m_child = -1;
}

void CRedirector::MarkRunEnded() {
    std::lock_guard run(m_runMutex);
    m_running = false;
    m_runEnded.notify_all();
}

std::uint8_t CRedirector::LocationCodeFor(char digit) {
    const auto found =
        std::find_if(kLocationDigits.begin(), kLocationDigits.end(),
                     [digit](const LocationDigit& row) { return row.digit == digit; });
    return found == kLocationDigits.end() ? kLocationUnknown : found->code;
}

bool CRedirector::IsListedLocation(std::uint8_t location) {
    return std::any_of(kLocationDigits.begin(), kLocationDigits.end(),
                       [location](const LocationDigit& row) { return row.code == location; });
}
