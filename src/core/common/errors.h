#pragma once

#include <stdexcept>
#include <string>

namespace netrel {

// Errors the windows' platform raises: a file that cannot be opened, a
// number that cannot be converted. Every event handler runs through one
// guard that shows them in the error box, and the program goes on.
class PlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a whole number.
class ConvertError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

// A file that cannot be opened or read; the message names the file.
class FileError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

} // namespace netrel
