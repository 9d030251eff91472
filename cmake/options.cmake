# One interface target carries the language level, the warnings and the
# sanitizer flags, so every target of the project is built the same way.
add_library(netrel_options INTERFACE)
target_compile_features(netrel_options INTERFACE cxx_std_20)
target_compile_options(netrel_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(netrel_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  $<$<CONFIG:Debug>:NETREL_CHECKED_INDEX>)

# The hardening Debian builds its packages with: position-independent
# executables, read-only relocations bound at start-up, a stack protector and
# the checked variants of the C library's functions. _FORTIFY_SOURCE needs
# optimisation and the sanitizers bring their own checks, so the debug and
# sanitizer builds leave it out.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
target_compile_options(netrel_options INTERFACE -fstack-protector-strong)
target_link_options(netrel_options INTERFACE LINKER:-z,relro LINKER:-z,now)
if(NOT NETREL_SANITIZE AND NOT NETREL_FUZZ)
  target_compile_definitions(netrel_options INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

if(NETREL_SANITIZE)
  target_compile_definitions(netrel_options INTERFACE NETREL_CHECKED_INDEX)
  target_compile_options(netrel_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(netrel_options INTERFACE -fsanitize=address,undefined)
endif()

if(NETREL_FUZZ)
  # Everything is instrumented for coverage and the sanitizers; only the fuzz
  # targets themselves link the fuzzer's main.
  target_compile_definitions(netrel_options INTERFACE NETREL_CHECKED_INDEX)
  target_compile_options(netrel_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_link_options(netrel_options INTERFACE -fsanitize=address,undefined)
endif()
