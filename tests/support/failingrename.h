#pragma once

// Makes the last step of a safe write fail: while a FailingRename lives,
// every rename of this process onto a path inside its folder fails with the
// given error, as on a disk that breaks between writing and renaming. A test
// program that uses it takes rename, renameat and renameat2 over from the C
// library (a program's own definitions come before those of the libraries it
// loads, Qt's included); outside that scope and folder they pass every call
// on unchanged.

#include <cerrno>
#include <string>

namespace netrel::testing {

class FailingRename
{
public:
    explicit FailingRename(std::string folder, int error = EIO);
    ~FailingRename();
    FailingRename(const FailingRename &) = delete;
    FailingRename &operator=(const FailingRename &) = delete;

    // The renames refused so far: 0 would mean the write took another way
    // and the test checked nothing.
    static int refused();
};

} // namespace netrel::testing
