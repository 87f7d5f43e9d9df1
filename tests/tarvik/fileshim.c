/* See fileshim.h. The definitions here take the place of the C library's for the whole
 * program, the driver library included; each finds the C library's own with RTLD_NEXT. */
#define _GNU_SOURCE
#include "tests/tarvik/fileshim.h"

#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

struct Rule {
    enum ShimCall call;
    char name[256];
    int nth;
    int count;
    enum ShimAction action;
    int error;
};

static struct {
    struct Rule rules[8];
    int armed; /* rules in force */
    int counting;
    char prefix[256];
    int changes;
} shim;

void shimArm(enum ShimCall call, const char* name, int nth, int count, enum ShimAction action,
             int error) {
    if (shim.armed == (int)(sizeof shim.rules / sizeof shim.rules[0])) {
        return;
    }
    struct Rule* rule = &shim.rules[shim.armed];
    rule->call = call;
    snprintf(rule->name, sizeof rule->name, "%s", name);
    rule->nth = nth;
    rule->count = count;
    rule->action = action;
    rule->error = error;
    ++shim.armed;
}

void shimDisarm(void) {
    shim.armed = 0;
    shim.counting = 0;
}

void shimCount(const char* prefix) {
    snprintf(shim.prefix, sizeof shim.prefix, "%s", prefix);
    shim.changes = 0;
    shim.counting = 1;
}

int shimChanges(void) {
    return shim.changes;
}

static void* next(const char* symbol) {
    return dlsym(RTLD_NEXT, symbol);
}

/* The last component of the name of the file open at `fd`, or of `path`. */
static const char* baseOf(int fd, const char* path, char* buffer, size_t size) {
    if (path == NULL) {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = readlink(link, buffer, size - 1);
        if (n < 0) {
            return "";
        }
        buffer[n] = '\0';
        path = buffer;
    }
    const char* slash = strrchr(path, '/');
    return slash != NULL ? slash + 1 : path;
}

static int matches(const char* base, const char* name) {
    const size_t length = strlen(name);
    if (length > 0 && name[length - 1] == '*') {
        return strncmp(base, name, length - 1) == 0;
    }
    return strcmp(base, name) == 0;
}

/* 1 when the call must fail (errno set), 2 when the process dies after it, 3 when it is made
 * and then reported failed; kills the process at once at an armed moment before it. */
static int failedAfter; /* the error a call made and reported failed answers */

static int before(enum ShimCall call, int fd, const char* path) {
    if (!shim.armed && !shim.counting) {
        return 0;
    }
    char buffer[4096];
    const char* base = baseOf(fd, path, buffer, sizeof buffer);
    if (shim.counting && strncmp(base, shim.prefix, strlen(shim.prefix)) == 0) {
        ++shim.changes;
    }
    int verdict = 0;
    for (int i = 0; i < shim.armed; ++i) {
        struct Rule* rule = &shim.rules[i];
        if (rule->count <= 0 || (rule->call != SHIM_ANY && call != rule->call) ||
            !matches(base, rule->name)) {
            continue;
        }
        if (rule->nth > 1) {
            --rule->nth;
            continue;
        }
        --rule->count;
        if (rule->action == SHIM_KILL_BEFORE) {
            raise(SIGKILL);
        }
        if (rule->action == SHIM_KILL_AFTER) {
            verdict = 2;
        } else if (rule->action == SHIM_FAIL_AFTER && verdict == 0) {
            failedAfter = rule->error;
            verdict = 3;
        } else if (verdict == 0) {
            errno = rule->error;
            verdict = 1;
        }
    }
    return verdict;
}

/* Whether the call, made, must be reported failed (errno set). */
static int after(int verdict) {
    if (verdict == 2) {
        raise(SIGKILL);
    }
    if (verdict == 3) {
        errno = failedAfter;
        return 1;
    }
    return 0;
}

/* The body of each wrapper below: finds the C library's `symbol` (of type `type (*)parameters`)
 * once, asks before() with `verdict` whether the call is made, makes it with `arguments`, and
 * answers what it answered or, as after() says, a failure. */
#define SHIMMED(type, symbol, parameters, verdict, arguments)                                      \
    static type(*real) parameters;                                                                 \
    if (real == NULL) {                                                                            \
        real = (type(*) parameters)next(#symbol);                                                  \
    }                                                                                              \
    const int decided = (verdict);                                                                 \
    if (decided == 1) {                                                                            \
        return -1;                                                                                 \
    }                                                                                              \
    const type done = real arguments;                                                              \
    return after(decided) ? -1 : done

ssize_t write(int fd, const void* data, size_t size) {
    /* Standard output and error are the test's own, never a printer's file. */
    SHIMMED(ssize_t, write, (int, const void*, size_t), fd > 2 ? before(SHIM_WRITE, fd, NULL) : 0,
            (fd, data, size));
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    SHIMMED(ssize_t, pwrite, (int, const void*, size_t, off_t), before(SHIM_PWRITE, fd, NULL),
            (fd, data, size, offset));
}

int ftruncate(int fd, off_t size) {
    SHIMMED(int, ftruncate, (int, off_t), before(SHIM_FTRUNCATE, fd, NULL), (fd, size));
}

int fsync(int fd) {
    SHIMMED(int, fsync, (int), before(SHIM_FSYNC, fd, NULL), (fd));
}

int fdatasync(int fd) {
    SHIMMED(int, fdatasync, (int), before(SHIM_FDATASYNC, fd, NULL), (fd));
}

int rename(const char* from, const char* to) {
    SHIMMED(int, rename, (const char*, const char*), before(SHIM_RENAME, -1, from), (from, to));
}
