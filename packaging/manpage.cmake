# Makes a manual page from its template and the program's --help, so that
# the page lists exactly the options the program knows:
#   cmake -DPROGRAM=... -DTEMPLATE=... -DOUTPUT=... -P manpage.cmake
# TEMPLATE has been through configure_file already; its line %HELP% becomes
# the text of --help.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
string(REGEX REPLACE "\n$" "" help "${help}")
# Verbatim text in roff: backslashes and minus signs escaped, no line taken
# for a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX REPLACE "(^|\n)(\n)" "\\1.sp\\2" help "${help}")
file(READ ${TEMPLATE} page)
string(REPLACE "%HELP%" "${help}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
# Debian wants the pages compressed without a time stamp.
execute_process(COMMAND gzip -9nf ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${OUTPUT} failed")
endif()
