#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tumbrix {

namespace {

FileCallHook& hook() {
    static FileCallHook h;
    return h;
}

// Asks the test hook whether the call may run; a refused call fails with
// the errno the hook set (a full disk, say), else with EIO.
bool allowed(std::string_view call) {
    if (!hook()) return true;
    errno = 0;
    if (hook()(call)) return true;
    if (errno == 0) errno = EIO;
    return false;
}

// The reason a player is shown, in a few words.
std::string shortReason(int error) {
    switch (error) {
        case ENOSPC:
            return "disk full";
        case EDQUOT:
            return "disk quota used up";
        case EROFS:
            return "read-only disk";
        case EACCES:
        case EPERM:
            return "no permission to write";
        case ENOENT:
        case ENOTDIR:
            return "folder missing";
        case EISDIR:
            return "levels.dat is a folder";
        default:
            return std::strerror(error);
    }
}

std::string failure(std::string_view what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

std::string tooLarge(const std::string& path, size_t maxBytes) {
    return path + " is larger than " + std::to_string(maxBytes) + " bytes";
}

int openFile(const std::string& path, int flags, mode_t mode = 0) {
    if (!allowed("open")) return -1;
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool closeFile(int fd) {
    if (!allowed("close")) {
        const int saved = errno;
        ::close(fd);  // the descriptor is released whatever the test says
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        if (!allowed("write")) return false;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool syncFile(int fd) {
    if (!allowed("fsync")) return false;
    return ::fsync(fd) == 0;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new temporary file beside `path`; -1 when none can be made.
int createTemporary(const std::string& path, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = openFile(temp, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes a finished rename last: flushes the folder's entry to the disk. A
// file system that cannot flush folders has done what it can.
void syncFolder(const std::string& folder) {
    const int fd = openFile(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    syncFile(fd);
    closeFile(fd);
}

}  // namespace

void setFileCallHook(FileCallHook h) {
    hook() = std::move(h);
}

bool isSymbolicLink(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

namespace {

// Why an open file is not read: it is no regular file (a FIFO would block,
// a device never end) or it is larger than its format allows.
std::string refusal(int fd, const std::string& path, size_t maxBytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return failure("cannot read", path);
    if (!S_ISREG(st.st_mode)) return path + " is not a regular file";
    if (uint64_t(st.st_size) > maxBytes) return tooLarge(path, maxBytes);
    return {};
}

}  // namespace

ReadStatus readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                         size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that opening a FIFO returns at once instead of
    // waiting for a writer that never comes.
    const int fd = openFile(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::kMissing;
        error = failure("cannot open", path);
        return ReadStatus::kFailed;
    }
    if (std::string why = refusal(fd, path, maxBytes); !why.empty()) {
        error = std::move(why);
        closeFile(fd);
        return ReadStatus::kFailed;
    }
    uint8_t chunk[4096];
    for (;;) {
        if (!allowed("read")) break;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) {
                closeFile(fd);
                return ReadStatus::kRead;
            }
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
        // A file that grows while it is read stops at its limit all the same.
        if (bytes.size() > maxBytes) {
            error = tooLarge(path, maxBytes);
            closeFile(fd);
            bytes.clear();
            return ReadStatus::kFailed;
        }
    }
    error = failure("cannot read", path);
    closeFile(fd);
    bytes.clear();
    return ReadStatus::kFailed;
}

namespace {

// The replacement; on failure `error` says what failed and the result is
// the errno of that failure (0 on success).
int replace(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    // A file made read-only on purpose stays as it is, even in a writable
    // folder. A link is no such file: the link itself is what is replaced.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) &&
        ::access(path.c_str(), W_OK) != 0) {
        error = failure("cannot write", path);
        return errno;
    }
    std::string temp;
    const int fd = createTemporary(path, temp);
    if (fd < 0) {
        error = failure("cannot create a file beside", path);
        return errno;
    }
    int failed = 0;
    if (!(writeAll(fd, bytes) && syncFile(fd))) {
        failed = errno;
        error = failure("cannot write", temp);
    }
    if (!closeFile(fd) && !failed) {
        failed = errno;
        error = failure("cannot close", temp);
    }
    // rename() replaces the directory entry: a link there is replaced, not
    // followed.
    if (!failed && !(allowed("rename") && ::rename(temp.c_str(), path.c_str()) == 0)) {
        failed = errno;
        error = failure("cannot replace", path);
    }
    if (failed) {
        if (allowed("unlink")) ::unlink(temp.c_str());
        return failed;
    }
    syncFolder(folderOf(path));
    return 0;
}

}  // namespace

bool replaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                 std::string& reason) {
    const int failed = replace(path, bytes, error);
    if (failed) reason = shortReason(failed);
    return failed == 0;
}

}  // namespace tumbrix
