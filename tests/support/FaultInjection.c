/* An LD_PRELOAD shim that makes one file-system call fail, for the tests of
 * the writers. Chosen by the environment:
 *   SNEDAR_FAULT_OP    open | write | fsync | rename   (open counts only opens
 *                      that may create or write, and fopen in a writing mode;
 *                      write counts write, fwrite, fputs and fflush)
 *   SNEDAR_FAULT_NTH   the call to fail, counted from 1 (0 or unset: none)
 *   SNEDAR_FAULT_ERRNO ENOSPC | EIO | EROFS (default EIO), or KILL: the
 *                      process is killed (SIGKILL) just before that call, a
 *                      crash between two steps of a write
 *   SNEDAR_FAULT_COUNT a file that gets "open=N write=N fsync=N rename=N" at
 *                      exit, so a test learns how many steps a write has.
 * Writes to standard input, output and error are never counted or failed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum { OP_OPEN, OP_WRITE, OP_FSYNC, OP_RENAME, OP_COUNT };
static const char* const kNames[OP_COUNT] = {"open", "write", "fsync", "rename"};
static long g_calls[OP_COUNT];
static int g_op = -1;
static long g_nth;
static int g_errno = EIO;
static int g_kill;

static void fault_init(void) __attribute__((constructor));
static void fault_init(void) {
    const char* op = getenv("SNEDAR_FAULT_OP");
    const char* nth = getenv("SNEDAR_FAULT_NTH");
    const char* err = getenv("SNEDAR_FAULT_ERRNO");
    for (int i = 0; op && i < OP_COUNT; ++i)
        if (strcmp(op, kNames[i]) == 0)
            g_op = i;
    g_nth = nth ? atol(nth) : 0;
    if (err && strcmp(err, "ENOSPC") == 0)
        g_errno = ENOSPC;
    else if (err && strcmp(err, "EROFS") == 0)
        g_errno = EROFS;
    else if (err && strcmp(err, "KILL") == 0)
        g_kill = 1;
}

static void fault_report(void) __attribute__((destructor));
static void fault_report(void) {
    const char* path = getenv("SNEDAR_FAULT_COUNT");
    if (!path)
        return;
    static int (*real_open)(const char*, int, ...);
    real_open = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    int fd = real_open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    char line[160];
    int n = snprintf(line, sizeof line, "open=%ld write=%ld fsync=%ld rename=%ld\n", g_calls[OP_OPEN],
                     g_calls[OP_WRITE], g_calls[OP_FSYNC], g_calls[OP_RENAME]);
    ssize_t (*real_write)(int, const void*, size_t) =
        (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (real_write(fd, line, (size_t)n) < 0)
        n = 0;
    close(fd);
}

/* True when this call is the one to fail. */
static int fault_now(int op) {
    long n = ++g_calls[op];
    if (op == g_op && n == g_nth) {
        if (g_kill)
            raise(SIGKILL);
        errno = g_errno;
        return 1;
    }
    return 0;
}

static int writes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
}

#define REAL(name)                                                                                           \
    static __typeof__(&name) real_##name;                                                                    \
    if (!real_##name)                                                                                        \
    real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

int open(const char* path, int flags, ...) {
    REAL(open);
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (writes(flags) && fault_now(OP_OPEN))
        return -1;
    return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    REAL(open64);
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (writes(flags) && fault_now(OP_OPEN))
        return -1;
    return real_open64(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    REAL(openat);
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (writes(flags) && fault_now(OP_OPEN))
        return -1;
    return real_openat(dir, path, flags, mode);
}

static int writing_mode(const char* mode) {
    return strchr(mode, 'w') || strchr(mode, 'a') || strchr(mode, '+');
}

FILE* fopen(const char* path, const char* mode) {
    REAL(fopen);
    if (writing_mode(mode) && fault_now(OP_OPEN))
        return NULL;
    return real_fopen(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    REAL(fopen64);
    if (writing_mode(mode) && fault_now(OP_OPEN))
        return NULL;
    return real_fopen64(path, mode);
}

ssize_t write(int fd, const void* buf, size_t n) {
    REAL(write);
    if (fd > 2 && fault_now(OP_WRITE))
        return -1;
    return real_write(fd, buf, n);
}

/* A failed stdio write marks its stream, as the library does, so that
 * ferror() tells the writer. */
static void mark_failed(FILE* f) {
#ifdef __GLIBC__
    f->_flags |= _IO_ERR_SEEN;
#else
    (void)f;
#endif
}

size_t fwrite(const void* buf, size_t size, size_t n, FILE* f) {
    REAL(fwrite);
    if (fileno(f) > 2 && fault_now(OP_WRITE)) {
        mark_failed(f);
        return 0;
    }
    return real_fwrite(buf, size, n, f);
}

int fputs(const char* s, FILE* f) {
    REAL(fputs);
    if (fileno(f) > 2 && fault_now(OP_WRITE)) {
        mark_failed(f);
        return EOF;
    }
    return real_fputs(s, f);
}

/* The buffered bytes go to the disk here: the usual place for a full disk to show. */
int fflush(FILE* f) {
    REAL(fflush);
    if (f && fileno(f) > 2 && fault_now(OP_WRITE)) {
        mark_failed(f);
        return EOF;
    }
    return real_fflush(f);
}

int fsync(int fd) {
    REAL(fsync);
    if (fault_now(OP_FSYNC))
        return -1;
    return real_fsync(fd);
}

int fdatasync(int fd) {
    REAL(fdatasync);
    if (fault_now(OP_FSYNC))
        return -1;
    return real_fdatasync(fd);
}

int rename(const char* from, const char* to) {
    REAL(rename);
    if (fault_now(OP_RENAME))
        return -1;
    return real_rename(from, to);
}

int renameat(int fd1, const char* from, int fd2, const char* to) {
    REAL(renameat);
    if (fault_now(OP_RENAME))
        return -1;
    return real_renameat(fd1, from, fd2, to);
}
