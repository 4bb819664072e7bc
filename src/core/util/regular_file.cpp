/*
 * Opens and reads files only when they are regular. A file is replaced by writing a new one beside
 * it and renaming it over the old one. A replace runs file_replace_begin, then any number of
 * file_replace_write calls, then file_replace_end. file_replace_end closes the descriptor whenever
 * one is open and removes the temporary file unless the rename succeeded.
 */
#include "core/util/regular_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TEMP_ATTEMPTS = 16;

// Why an open failed: a FIFO, socket or directory that refused the access
// asked for counts as not regular, like a link when links are not followed.
FileStatus open_failure(const char* path, FileLinks links, int err) {
    if (err == ENOENT || err == ENOTDIR) return FILE_MISSING;
    // With O_NOFOLLOW, open answers ELOOP for a symbolic link.
    if (err == ELOOP) return FILE_NOT_REGULAR;
    struct stat st;
    const int r = links == FILE_NO_LINKS ? lstat(path, &st) : stat(path, &st);
    return r == 0 && !S_ISREG(st.st_mode) ? FILE_NOT_REGULAR : FILE_FAILED;
}

// A name nobody else is likely to pick; O_EXCL settles the rest.
unsigned temp_suffix() {
    static std::atomic<unsigned> counter{0};
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The counter separates calls that land in the same nanosecond.
    return static_cast<unsigned>(ts.tv_nsec) ^ static_cast<unsigned>(getpid()) << 16 ^
           counter.fetch_add(0x9E3779B9u);
}

} // namespace

FileStatus file_open_regular(const char* path, int access, FileLinks links, int* fd) {
    *fd = -1;
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, so the fstat below can refuse
    // it.
    const int flags =
        access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == FILE_NO_LINKS ? O_NOFOLLOW : 0);
    const int f = open(path, flags);
    if (f < 0) return open_failure(path, links, errno);
    struct stat st;
    // fstat checks the object actually opened, not whatever the path names by now.
    if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(f);
        return FILE_NOT_REGULAR;
    }
    *fd = f;
    return FILE_OK;
}

std::size_t file_read_up_to(int fd, void* buf, std::size_t n, bool* ok) {
    char* p = static_cast<char*>(buf);
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = read(fd, p + got, n - got);
        // A signal restarts the read. End of file or an error stops it, and the bytes read so far
        // are still returned.
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) *ok = false;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

FileStatus file_read_capped(const char* path, char* buf, std::size_t cap, std::size_t* size,
                            bool* cut) {
    *size = 0;
    *cut = false;
    int fd;
    const FileStatus st = file_open_regular(path, O_RDONLY, FILE_NO_LINKS, &fd);
    if (st != FILE_OK) return st;
    bool ok = true;
    *size = file_read_up_to(fd, buf, cap, &ok);
    char extra;
    *cut = ok && *size == cap && file_read_up_to(fd, &extra, 1, &ok) == 1;
    close(fd);
    return ok ? FILE_OK : FILE_FAILED;
}

FileStatus file_replace_begin(FileReplace& r, const char* path) {
    r.fd = -1;
    if (std::snprintf(r.path, sizeof r.path, "%s", path) >= static_cast<int>(sizeof r.path))
        return FILE_FAILED;
    struct stat st;
    // lstat does not follow links, so a link at the path is refused as not regular.
    const bool replacing = lstat(path, &st) == 0;
    if (replacing && !S_ISREG(st.st_mode)) return FILE_NOT_REGULAR;
    if (!replacing && errno != ENOENT) return FILE_FAILED;
    for (int attempt = 0; attempt < TEMP_ATTEMPTS && r.fd < 0; ++attempt) {
        if (std::snprintf(r.temp, sizeof r.temp, "%s.%08x", path, temp_suffix()) >=
            static_cast<int>(sizeof r.temp))
            return FILE_FAILED;
        // O_EXCL fails on an existing name, and EEXIST moves on to a fresh suffix.
        r.fd = open(r.temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (r.fd < 0 && errno != EEXIST) return FILE_FAILED;
    }
    if (r.fd < 0) return FILE_FAILED;
    // The new file takes the permission bits of the file it replaces. A new path gets 0666 less
    // the umask.
    if (replacing) fchmod(r.fd, st.st_mode & 07777);
    return FILE_OK;
}

bool file_replace_write(FileReplace& r, const void* bytes, std::size_t n) {
    const char* p = static_cast<const char*>(bytes);
    while (n > 0) {
        const ssize_t w = write(r.fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

FileStatus file_replace_end(FileReplace& r, bool ok) {
    if (r.fd < 0) return FILE_FAILED;
    // The data is flushed before the rename, and the descriptor is closed even when ok is already
    // false.
    ok = ok && fsync(r.fd) == 0;
    ok = close(r.fd) == 0 && ok;
    r.fd = -1;
    ok = ok && rename(r.temp, r.path) == 0;
    if (!ok) unlink(r.temp);
    return ok ? FILE_OK : FILE_FAILED;
}
