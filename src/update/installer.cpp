#include "update/installer.h"

#include "core/paths.h"
#include "core/text.h"
#include "platform/file_ops.h"
#include "update/failure_description.h"
#include "update/replacement_script.h"
#include "update/sha256.h"
#include "update/update_manifest.h"
#include "update/update_texts.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace hubora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = 8192;
constexpr std::chrono::seconds kDownloadTimeout{180};

std::string downloadFailure(std::string_view detail) {
    return std::string(update_text::kDownload).append(detail);
}

void removeQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

std::uint64_t sizeOrZero(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : size;
}

// Streams the body into the file and hashes it on the way; the failure text, if any.
std::optional<std::string> saveBody(BodyStream& body, NewFile& file, Sha256& hash,
                                    std::uint64_t maxBytes) {
    std::array<char, kChunk> chunk;
    std::uint64_t total = 0;
    std::string error;
    for (;;) {
        const long n = body.read(chunk.data(), chunk.size());
        if (n == 0)
            return std::nullopt;
        if (n < 0)
            return downloadFailure(update_text::kCutOff);
        total += static_cast<std::uint64_t>(n);
        if (total > maxBytes)
            return downloadFailure(update_text::kTooLarge);
        const std::string_view piece(chunk.data(), static_cast<std::size_t>(n));
        hash.update(piece);
        if (!file.write(piece, error))
            return error;
    }
}

// The download as a file at `target` whose digest is `sha256`; the failure text otherwise, with
// no file left behind.
std::optional<std::string> download(const InstallContext& context, std::string_view url,
                                    const fs::path& target, std::string_view sha256) {
    OutboundRequest request;
    request.url = std::string(url);
    request.timeout = kDownloadTimeout;
    // Named by the configured update host's manifest, not by a page.
    request.trustFirstHop = true;
    auto result = context.http.send(request);
    if (result.kind != UpstreamResult::Kind::Success)
        return downloadFailure(failureDescription(result));
    std::string error;
    Sha256 hash;
    std::optional<std::string> failure;
    if (auto file = NewFile::create(target, NewFile::Mode::Executable, error)) {
        failure = saveBody(*result.body, *file, hash, context.setup.maxDownloadBytes);
        file->flushToDisk();
    } else {
        return error;
    }
    if (!failure &&
        (sizeOrZero(target) < kMinDownloadBytes || hash.hexDigest() != asciiLower(sha256)))
        failure = std::string(update_text::kBadDownload);
    if (failure)
        removeQuietly(target);
    return failure;
}

// Writes the version note and the script beside the executable and starts the script.
std::optional<std::string> startScript(const InstallContext& context, ScriptKind kind,
                                       const fs::path& exePath, std::string_view version) {
    const fs::path folder = exePath.parent_path();
    if (folder.empty())
        return std::string(update_text::kScriptPath);
    const fs::path note = folder / pathFromUtf8(kVersionNote);
    const fs::path script = folder / pathFromUtf8(scriptFiles(kind).script);
    const std::string folderText = pathToUtf8(folder);
    const std::string exeName = pathToUtf8(exePath.filename());
    if (auto failure = writeNewFile(note, version))
        return failure;
    if (auto failure = writeNewFile(
            script, replacementScript(kind, {folderText, exeName, context.self.processId(),
                                             context.setup.scriptLimits}))) {
        removeQuietly(note);
        return failure;
    }
    const OpenResult started = context.launcher.startScript(script);
    if (!started.ok) {
        removeQuietly(note);
        removeQuietly(script);
        return std::string(update_text::kStart).append(started.message);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> installUpdate(const InstallContext& context,
                                         const BuildToInstall& build) {
    if (!isSha256Text(build.sha256))
        return std::string(update_text::kManifest);
    const auto executable = context.self.executablePath();
    if (!executable)
        return std::string(update_text::kExecutablePath);
    const fs::path exePath = pathFromUtf8(*executable);
    const fs::path folder = exePath.parent_path();
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return std::string(update_text::kExecutablePath);
    if (!asciiLower(build.url).starts_with("https://"))
        return downloadFailure(update_text::kHttpsOnly);

    const ScriptKind kind = context.launcher.scriptKind();
    const ScriptFiles names = scriptFiles(kind);
    const fs::path target = folder / pathFromUtf8(names.download);
    if (auto failure = download(context, build.url, target, build.sha256))
        return failure;

    auto failure = startScript(context, kind, exePath, build.version);
    if (failure)
        removeQuietly(target);
    return failure;
}

} // namespace hubora
