#pragma once

// Window tests find a window's controls by their object names (the design's
// names, "Edit1", "StringGrid4"), as a person finds them by their place: the
// windows keep their controls private.

#include <QByteArray>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace netrel::testing {

// The window's one control of type T with the given object name; a missing
// or doubled name fails the test at once.
template <typename T> T *control(const QWidget &window, const char *objectName)
{
    const auto found = window.findChildren<T *>(QString::fromLatin1(objectName));
    if (found.size() != 1) {
        const std::string what = std::string("window \"") + window.windowTitle().toStdString() +
                                 "\" has " + std::to_string(found.size()) + " controls named " +
                                 objectName;
        ADD_FAILURE() << what;
        throw std::runtime_error(what);
    }
    return found.front();
}

template <typename T> T *control(const QWidget *window, const char *objectName)
{
    return control<T>(*window, objectName);
}

} // namespace netrel::testing
