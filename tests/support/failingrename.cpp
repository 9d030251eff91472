/*
 * Replaces the C library's rename, renameat and renameat2 for the test program and refuses those
 * whose target lies under the folder a FailingRename object has set. The folder, the error code
 * and a refusal count are file-wide globals: the constructor sets them, the destructor clears the
 * folder, and each wrapper asks refuse() before passing the call on to the next definition that
 * dlsym finds.
 */
#include "failingrename.h"

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <utility>

namespace netrel::testing {

namespace {

std::mutex g_mutex;
std::string g_folder; // empty: nothing fails
int g_error = 0;
// Atomic, so refused() reads it without taking the mutex.
std::atomic<int> g_refused{0};

// True (with errno set) when a rename onto `target` is to fail. Relative
// targets never are: the tests give full paths.
bool refuse(const char *target)
{
    const std::lock_guard lock(g_mutex);
    // The prefix includes the slash, so folder "/tmp/a" refuses "/tmp/a/x" but neither "/tmp/ab/x"
    // nor "/tmp/a" itself. Only the target counts; the source path is never looked at.
    if (g_folder.empty() || target == nullptr || std::string(target).rfind(g_folder + '/', 0) != 0)
        return false;
    ++g_refused;
    errno = g_error;
    return true;
}

template <typename Function> Function next(const char *name)
{
    // RTLD_NEXT skips this program's own definition and finds the next one in load order, the C
    // library's.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

FailingRename::FailingRename(std::string folder, int error)
{
    const std::lock_guard lock(g_mutex);
    g_folder = std::move(folder);
    g_error = error;
    // Each new scope counts from zero; the destructor leaves the count, so refused() still reads
    // it after the scope ends.
    g_refused = 0;
}

FailingRename::~FailingRename()
{
    const std::lock_guard lock(g_mutex);
    g_folder.clear();
}

int FailingRename::refused()
{
    return g_refused;
}

} // namespace netrel::testing

extern "C" {

int rename(const char *from, const char *to) noexcept
{
    if (netrel::testing::refuse(to))
        return -1;
    using Rename = int (*)(const char *, const char *);
    // Looked up once, on the first call that is not refused.
    static const auto real = netrel::testing::next<Rename>("rename");
    return real(from, to);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to) noexcept
{
    if (netrel::testing::refuse(to))
        return -1;
    using Renameat = int (*)(int, const char *, int, const char *);
    static const auto real = netrel::testing::next<Renameat>("renameat");
    return real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to,
              unsigned int flags) noexcept
{
    if (netrel::testing::refuse(to))
        return -1;
    using Renameat2 = int (*)(int, const char *, int, const char *, unsigned int);
    static const auto real = netrel::testing::next<Renameat2>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}

} // extern "C"
