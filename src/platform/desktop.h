#pragma once
// The interactive desktop. Where a facility does not exist on a platform, its call answers
// "nothing" the way a failed call would.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

class ProcessLauncher;
class ProcessTable;

// The keys of the page's media and volume controls.
enum class MediaKey { PlayPause, Next, Previous, Stop, VolumeUp, VolumeDown, Mute };

// What the page's power control offers.
enum class PowerAction { Lock, Sleep, Shutdown, Restart };

// The system's own tools the page's tool buttons open.
enum class SystemTool {
    TaskManager,
    FileBrowser,
    ControlPanel,
    Calculator,
    Notepad,
    Paint,
    Terminal,
    RegistryEditor,
    DeviceManager,
    DiskCleanup,
    CharacterMap,
    Settings,
    ScreenSnip,
};

// What the user is doing right now, and the desktop's controls and housekeeping: keys, power,
// folder windows, system tools, the recycle bin, the temporary folder, memory and name caches, and
// the desktop wallpaper. A port so that tests record instead of acting. Where a platform lacks a
// facility the call does nothing and reports failure; power is never carried out off Windows.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Milliseconds since the last keyboard or mouse input (wrap-safe 32-bit tick difference);
    // nothing when the system cannot tell.
    virtual std::optional<std::uint32_t> idleMilliseconds() = 0;
    // The process owning the foreground window; nothing when no window is in front.
    virtual std::optional<std::uint32_t> foregroundProcessId() = 0;
    // Whether this system has a foreground window to name at all.
    virtual bool hasForeground() const = 0;
    // Executable file name (for example chrome.exe) of one process, looked up on its own;
    // nothing when the process has ended or cannot be read.
    virtual std::optional<std::string> processImageName(std::uint32_t pid) = 0;
    // What pressing the key does, as if typed; nobody may be listening for it.
    virtual void mediaKey(MediaKey key) = 0;
    // Shutting down and restarting are started, not waited for.
    virtual bool power(PowerAction action) = 0;
    // Opens a window of the system's file browser on `folder` (empty: on the browser's own
    // starting place) and brings it forward; false when the browser could not be started.
    virtual bool showFolder(const std::string& folder) = 0;
    // Starts the tool and brings its window forward; false when it could not be started or the
    // platform has no such tool.
    virtual bool openTool(SystemTool tool) = 0;
    // Bytes in the recycle bin of every drive; 0 when it cannot be read.
    virtual std::uint64_t recycleBinBytes() = 0;
    // Empties it without asking, showing or sounding anything.
    virtual void emptyRecycleBin() = 0;
    virtual std::filesystem::path tempFolder() = 0;
    // Asks every process that can be opened to give back its working set.
    virtual void trimWorkingSets() = 0;
    virtual void flushDnsCache() = 0;
    // The picture file the desktop shows; nothing when there is none or the platform has no
    // such setting.
    virtual std::optional<std::filesystem::path> wallpaperPath() = 0;
};

// The platform's desktop; tools it starts go through `launcher`, and working sets are trimmed
// for the processes `processes` lists.
std::unique_ptr<Desktop> createSystemDesktop(ProcessLauncher& launcher, ProcessTable& processes);

} // namespace hubora
