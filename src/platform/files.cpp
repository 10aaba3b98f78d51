#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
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

// Asks the test hook whether the call may run; a refused call fails with EIO.
bool allowed(std::string_view call) {
    if (!hook() || hook()(call)) return true;
    errno = EIO;
    return false;
}

std::string failure(std::string_view what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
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

// The file a path names: through symbolic links (dangling ones too), the
// final target, so that the replacement keeps the links.
std::string resolved(std::string path) {
    for (int depth = 0; depth < 16; ++depth) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n <= 0) break;
        const std::string link(target, size_t(n));
        path = link.front() == '/' ? link : folderOf(path) + "/" + link;
    }
    return path;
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

ReadStatus readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    const int fd = openFile(path, O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::kMissing;
        error = failure("cannot open", path);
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
    }
    error = failure("cannot read", path);
    closeFile(fd);
    bytes.clear();
    return ReadStatus::kFailed;
}

bool replaceFile(const std::string& pathGiven, std::span<const uint8_t> bytes, std::string& error) {
    const std::string path = resolved(pathGiven);
    // A file made read-only on purpose stays as it is, even in a writable folder.
    if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) {
        error = failure("cannot write", path);
        return false;
    }
    std::string temp;
    const int fd = createTemporary(path, temp);
    if (fd < 0) {
        error = failure("cannot create a file beside", path);
        return false;
    }
    bool ok = writeAll(fd, bytes) && syncFile(fd);
    if (!ok) error = failure("cannot write", temp);
    if (!closeFile(fd) && ok) {
        ok = false;
        error = failure("cannot close", temp);
    }
    if (ok && !(allowed("rename") && ::rename(temp.c_str(), path.c_str()) == 0)) {
        ok = false;
        error = failure("cannot replace", path);
    }
    if (!ok) {
        if (allowed("unlink")) ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

}  // namespace tumbrix
