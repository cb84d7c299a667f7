#include "platform/process_launcher.h"

#include "core/thread_start.h"
#include "platform/command_line.h"
#include "platform/win32/wide.h"

#include <windows.h>

// After windows.h, which they need.
#include <objbase.h>
#include <shellapi.h>

#include <system_error>
#include <thread>

namespace hubora {
namespace {

// A kernel handle closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE h = nullptr) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }
    HANDLE get() const { return h_; }
    HANDLE* out() { return &h_; }
    void reset() {
        if (h_ && h_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(h_);
        h_ = nullptr;
    }

private:
    HANDLE h_;
};

std::string systemMessage(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

// A program given by its full path is started from exactly that file; only a bare name (the
// system's own tools) is looked up by the system. Empty for a bare name.
std::wstring applicationPath(std::string_view program) {
    const std::filesystem::path path(toWide(program));
    return path.is_absolute() ? path.native() : std::wstring();
}

std::string readAllFrom(HANDLE pipe) {
    std::string bytes;
    char buf[65536];
    DWORD n = 0;
    while (::ReadFile(pipe, buf, sizeof buf, &n, nullptr) && n > 0)
        bytes.append(buf, n);
    return bytes;
}

// Hands exactly these handles to the child, so handles that other threads make inheritable at
// the same moment never leak into it (a leaked pipe end would keep our reads from ending).
class InheritedHandles {
public:
    explicit InheritedHandles(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_.resize(size);
        list_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
        ok_ = ::InitializeProcThreadAttributeList(list_, 1, 0, &size) &&
              ::UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                          handles_.data(), handles_.size() * sizeof(HANDLE),
                                          nullptr, nullptr);
    }
    InheritedHandles(const InheritedHandles&) = delete;
    InheritedHandles& operator=(const InheritedHandles&) = delete;
    ~InheritedHandles() {
        if (list_)
            ::DeleteProcThreadAttributeList(list_);
    }
    bool ok() const { return ok_; }
    LPPROC_THREAD_ATTRIBUTE_LIST get() const { return list_; }

private:
    std::vector<HANDLE> handles_;
    std::vector<char> storage_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
    bool ok_ = false;
};

bool makePipe(Handle& read, Handle& write, SECURITY_ATTRIBUTES& inherit) {
    return ::CreatePipe(read.out(), write.out(), &inherit, 0) &&
           ::SetHandleInformation(read.get(), HANDLE_FLAG_INHERIT, 0);
}

struct WindowSearch {
    ProcessId process = 0;
    std::wstring className;
    HWND found = nullptr;
};

BOOL CALLBACK matchProcessWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !::IsWindowVisible(window) ||
        ::GetWindow(window, GW_OWNER) != nullptr || ::GetWindowTextLengthW(window) < 1)
        return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK matchClassWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    wchar_t name[128];
    const int length = ::GetClassNameW(window, name, 128);
    if (!::IsWindowVisible(window) || length <= 0 ||
        std::wstring_view(name, static_cast<std::size_t>(length)) != search->className)
        return TRUE;
    search->found = window;
    return FALSE;
}

std::optional<WindowHandle> handleOf(HWND window) {
    if (!window)
        return std::nullopt;
    return reinterpret_cast<WindowHandle>(window);
}

class Win32Launcher final : public ProcessLauncher {
public:
    OpenResult openWithDefaultHandler(std::string_view target) override {
        // The shell's open action may use COM on this thread.
        const HRESULT com =
            ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        const std::wstring file = toWide(target);
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        // Wait until the target has been handed to its program; no error dialogs.
        info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
        info.lpFile = file.c_str();
        info.nShow = SW_SHOWNORMAL;
        const BOOL ok = ::ShellExecuteExW(&info);
        const DWORD error = ::GetLastError();
        if (SUCCEEDED(com))
            ::CoUninitialize();
        if (ok)
            return {true, {}};
        return {false, "ShellExecuteExW: " + systemMessage(error)};
    }

    HiddenRun runHidden(std::string_view program, const std::vector<std::string>& args) override {
        HiddenRun run;
        auto line = windowsCommandLine(program, args);
        if (!line) {
            run.startError = systemMessage(ERROR_INVALID_NAME);
            return run;
        }
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        Handle outRead, outWrite, errRead, errWrite;
        Handle nul(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr));
        if (nul.get() == INVALID_HANDLE_VALUE || !makePipe(outRead, outWrite, inherit) ||
            !makePipe(errRead, errWrite, inherit)) {
            run.startError = systemMessage(::GetLastError());
            return run;
        }
        InheritedHandles handles({nul.get(), outWrite.get(), errWrite.get()});
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = nul.get();
        startup.StartupInfo.hStdOutput = outWrite.get();
        startup.StartupInfo.hStdError = errWrite.get();
        startup.lpAttributeList = handles.ok() ? handles.get() : nullptr;
        // Standard error is read on a thread of its own, started before the child: when the
        // system has no thread to give, the run is refused instead of leaving a child stalled on
        // a full pipe.
        std::string err;
        auto errReader = tryCreateThread([&err, pipe = errRead.get()] { err = readAllFrom(pipe); });
        if (!errReader) {
            run.startError = systemMessage(ERROR_NO_SYSTEM_RESOURCES);
            return run;
        }
        std::wstring command = toWide(*line);
        std::wstring application = applicationPath(program);
        PROCESS_INFORMATION info{};
        const DWORD flags = CREATE_NO_WINDOW | (handles.ok() ? EXTENDED_STARTUPINFO_PRESENT : 0);
        const bool created = ::CreateProcessW(application.empty() ? nullptr : application.c_str(),
                                              command.data(), nullptr, nullptr, TRUE, flags,
                                              nullptr, nullptr, &startup.StartupInfo, &info);
        const DWORD createError = ::GetLastError();
        // Only the child may hold the write ends, or the reads below would never end.
        outWrite.reset();
        errWrite.reset();
        nul.reset();
        if (!created) {
            errReader->join();
            run.startError = systemMessage(createError);
            return run;
        }
        Handle process(info.hProcess), thread(info.hThread);
        run.started = true;
        run.out = readAllFrom(outRead.get());
        errReader->join();
        run.err = std::move(err);
        ::WaitForSingleObject(process.get(), INFINITE);
        DWORD code = 0;
        ::GetExitCodeProcess(process.get(), &code);
        run.exitCode = static_cast<int>(code);
        return run;
    }

    std::optional<ProcessId> startProgram(std::string_view program,
                                          const std::vector<std::string>& args) override {
        auto line = windowsCommandLine(program, args);
        if (!line)
            return std::nullopt;
        std::wstring command = toWide(*line);
        const std::wstring application = applicationPath(program);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // No handles are inherited: the agent's sockets must not outlive it in a child.
        if (!::CreateProcessW(application.empty() ? nullptr : application.c_str(), command.data(),
                              nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            return std::nullopt;
        ::CloseHandle(info.hThread);
        ::CloseHandle(info.hProcess);
        return static_cast<ProcessId>(info.dwProcessId);
    }

    ScriptKind scriptKind() const override { return ScriptKind::Batch; }

    OpenResult startScript(const std::filesystem::path& script) override {
        wchar_t system[MAX_PATH];
        const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return {false, systemMessage(::GetLastError())};
        // The system's own cmd, never one that happens to lie beside the agent.
        const std::wstring program = std::wstring(system, length) + L"\\cmd.exe";
        // cmd would split or expand a folder name holding spaces, parentheses, "&" or "%", so
        // the folder is the working directory and only the script's plain name is on the line.
        std::wstring command = L"cmd /C .\\" + script.filename().wstring();
        const std::wstring folder = script.parent_path().wstring();
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE,
                              CREATE_NO_WINDOW | DETACHED_PROCESS, nullptr, folder.c_str(),
                              &startup, &info))
            return {false, systemMessage(::GetLastError())};
        ::CloseHandle(info.hThread);
        ::CloseHandle(info.hProcess);
        return {true, {}};
    }

    std::optional<WindowHandle> findProcessWindow(ProcessId process) override {
        WindowSearch search;
        search.process = process;
        ::EnumWindows(matchProcessWindow, reinterpret_cast<LPARAM>(&search));
        return handleOf(search.found);
    }

    std::optional<WindowHandle> findWindowByClass(std::string_view className) override {
        WindowSearch search;
        search.className = toWide(className);
        ::EnumWindows(matchClassWindow, reinterpret_cast<LPARAM>(&search));
        return handleOf(search.found);
    }

    void bringWindowToFront(WindowHandle handle) override {
        const HWND window = reinterpret_cast<HWND>(handle);
        const DWORD foreground = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
        const DWORD self = ::GetCurrentThreadId();
        ::AttachThreadInput(self, foreground, TRUE);
        // Input of our own lifts the system's guard against taking the foreground. It is a
        // mouse event that moves nothing: injected input arrives later than this call returns,
        // and the usual Alt tap would then reach the new window and open its menu bar, so the
        // user's typing would walk the menus instead of reaching the program.
        INPUT nudge = {};
        nudge.type = INPUT_MOUSE;
        nudge.mi.dwFlags = MOUSEEVENTF_MOVE;
        ::SendInput(1, &nudge, sizeof(INPUT));
        if (::IsIconic(window))
            ::ShowWindow(window, SW_RESTORE);
        ::BringWindowToTop(window);
        ::SetForegroundWindow(window);
        ::AttachThreadInput(self, foreground, FALSE);
    }
};

} // namespace

std::unique_ptr<ProcessLauncher> createSystemLauncher() {
    return std::make_unique<Win32Launcher>();
}

} // namespace hubora
