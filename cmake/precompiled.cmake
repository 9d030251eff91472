# Parsing Qt's widget headers and gtest is most of what a window or test file
# costs to compile; a precompiled header parses them once per target instead
# of once per file.
option(NETREL_PRECOMPILED_HEADERS "Precompile the Qt and gtest headers of the windows and tests" ON)

# ccache caches the header and the files that use it only when its sloppiness
# allows pch_defines and time_macros. A cache hit hashes the whole header
# (200 MB), which took ten times as long as the hit itself; the inode cache
# hashes it once per build. The launcher carries both, so a plain
# cmake --build hits the cache as scripts/build does.
if(NETREL_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_INODECACHE=true ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(NETREL_PCH_STD <algorithm> <functional> <memory> <string> <utility> <vector>)
set(NETREL_PCH_QT
  <QAction> <QApplication> <QComboBox> <QDir> <QFile> <QFileInfo> <QLabel> <QLineEdit>
  <QPainter> <QPushButton> <QString> <QStringList> <QTimer> <QWidget> ${NETREL_PCH_STD})
set(NETREL_PCH_QT_TESTS ${NETREL_PCH_QT} <gtest/gtest.h> <QTest> <QTemporaryDir>)
set(NETREL_PCH_CORE_TESTS ${NETREL_PCH_STD} <gtest/gtest.h> <filesystem> <fstream> <stdexcept>)

# netrel_precompile(TARGET HEADERS...): TARGET's files start from HEADERS.
function(netrel_precompile target)
  if(NETREL_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# netrel_reuse_precompiled(TARGET FROM): TARGET's files use FROM's header, so
# both must be compiled with the same options.
function(netrel_reuse_precompiled target from)
  if(NETREL_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
