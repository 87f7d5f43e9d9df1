/* A shim between the library and the C library's file calls, linked into one test program
 * only: the library's calls resolve to these before the C library's. Armed, it makes one call
 * on a named file fail, or kills the process right before or after it; it also counts the
 * calls that change a named file. Idle, every call goes straight through. */
#ifndef TARVIK_TESTS_FILESHIM_H
#define TARVIK_TESTS_FILESHIM_H

#ifdef __cplusplus
extern "C" {
#endif

enum ShimCall {
    SHIM_WRITE,
    SHIM_PWRITE,
    SHIM_FTRUNCATE,
    SHIM_FSYNC,
    SHIM_FDATASYNC,
    SHIM_RENAME,
    SHIM_ANY
};
/* SHIM_FAIL_AFTER: the call is made, then answers that it failed (a write that reached the file
 * and reported an error). */
enum ShimAction { SHIM_FAIL, SHIM_KILL_BEFORE, SHIM_KILL_AFTER, SHIM_FAIL_AFTER };

/* The `nth` call (1: the next one) of `call` (SHIM_ANY: any of them) on the file named `name`
 * (its last component; for a rename, the name renamed; a name ending in '*' is a prefix) and
 * the `count - 1` after it fail with `error` (before or after they are made), or the process is
 * killed at that call. Adds to
 * what is armed already (up to eight rules). */
void shimArm(enum ShimCall call, const char* name, int nth, int count, enum ShimAction action,
             int error);
void shimDisarm(void);
/* Calls that changed a file whose name starts with `prefix`, since shimCount(prefix) began. */
void shimCount(const char* prefix);
int shimChanges(void);

#ifdef __cplusplus
}
#endif

#endif
