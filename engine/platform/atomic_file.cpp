// Atomic replace via temp file, fsync and rename; whole-file reads with POSIX calls.
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr const char* TAG = "AtomicFile";

std::function<void(const std::filesystem::path&)>& BeforeRenameHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

bool Fail(const std::filesystem::path& path, std::string_view what, int error) {
    Log::Error(TAG, "cannot write " + path.string() + ": " + std::string(what) + ": " + std::strerror(error));
    return false;
}

// Hidden, and unique per process and call, so two writers never share a temporary file; the process id
// in the name tells RemoveLeftoverTemporaries whether its writer still runs.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp." + std::to_string(getpid()) + "." +
                       std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

constexpr std::string_view TEMPORARY_MARK = ".tmp.";

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The writer's process id of a name TemporaryName made, or 0 for any other name.
pid_t WriterOf(const std::string& file) {
    if (!file.starts_with('.')) return 0;
    const std::size_t mark = file.rfind(TEMPORARY_MARK);
    if (mark == std::string::npos || mark < 2) return 0;
    const std::string_view rest = std::string_view(file).substr(mark + TEMPORARY_MARK.size());
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !AllDigits(rest.substr(0, dot)) ||
        !AllDigits(rest.substr(dot + 1)) || dot > 9)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dot))));
}

bool OtherProcessRuns(pid_t pid) {
    if (pid == getpid()) return false;
    return kill(pid, 0) == 0 || errno == EPERM;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes, flushes and closes the temporary file; the caller removes it on failure.
bool WriteTemporary(const std::filesystem::path& path, const std::filesystem::path& temporary,
                    std::string_view bytes) {
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return Fail(path, "create " + temporary.filename().string(), errno);
    if (!WriteAll(fd, bytes)) {
        const int error = errno;
        close(fd);
        return Fail(path, "write", error);
    }
    if (fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        return Fail(path, "fsync", error);
    }
    if (close(fd) != 0) return Fail(path, "close", errno);
    return true;
}

// Makes the rename itself durable; the new contents are already in place, so failure only warns.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        Log::Warning(TAG, "cannot sync the folder " + folder.string() + ": " + std::strerror(errno));
    }
    if (fd >= 0) close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    if (!path.has_filename()) return Fail(path, "no file name", EINVAL);
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return Fail(path, "create the folder", error.value());
    }
    const std::filesystem::path temporary = TemporaryName(path);
    if (!WriteTemporary(path, temporary, bytes)) {
        unlink(temporary.c_str());
        return false;
    }
    if (const auto& hook = BeforeRenameHook()) hook(path);
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Fail(path, "rename", error);
    }
    SyncFolder(folder);
    return true;
}

void SetBeforeRenameHook(std::function<void(const std::filesystem::path& target)> hook) {
    BeforeRenameHook() = std::move(hook);
}

int RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = it->path().filename().string();
        const pid_t writer = WriterOf(file);
        std::error_code kind;
        if (writer <= 0 || !it->is_regular_file(kind) || OtherProcessRuns(writer)) continue;
        if (unlink(it->path().c_str()) == 0) {
            ++removed;
            Log::Info(TAG, "removed the left-over temporary file " + it->path().string());
        } else if (errno != ENOENT) {
            Log::Warning(TAG, "cannot remove " + it->path().string() + ": " + std::strerror(errno));
        }
    }
    if (error && error != std::errc::no_such_file_or_directory)
        Log::Warning(TAG, "cannot list " + folder.string() + ": " + error.message());
    return removed;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::Warning(TAG, "cannot open " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Log::Warning(TAG, "cannot read " + path.string() + ": " + std::strerror(errno));
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return contents;
}

std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path.filename().string() + ".bad-" + stamp;
    std::error_code error;
    for (int attempt = 1; attempt < 100; ++attempt) {
        std::filesystem::path aside =
            path.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        if (std::filesystem::exists(aside, error)) continue;
        std::filesystem::rename(path, aside, error);
        if (error) break;
        return aside;
    }
    Log::Error(TAG,
               "cannot move " + path.string() + " aside" + (error ? ": " + error.message() : std::string()));
    return std::nullopt;
}

}  // namespace engine
