# The date the changelog, the manual pages and the AppStream entry carry. It
# comes from the sources, never from the clock, so that two builds of one
# source make the same package:
#   1. SOURCE_DATE_EPOCH, when set and not empty while configuring (seconds
#      since 1970-01-01 UTC, as reproducible builds everywhere use it);
#   2. else the time of the last commit, when the sources are a git checkout
#      of their own (not a folder inside some other repository);
#   3. else NETREL_FALLBACK_EPOCH, the release date of 0.1.0.
# netrel_source_date() sets, in the caller's scope:
#   NETREL_SOURCE_EPOCH         the seconds
#   NETREL_RELEASE_DATE         2026-12-17            (manual pages, AppStream)
#   NETREL_RELEASE_DATE_RFC2822 Thu, 17 Dec 2026 ...  (Debian changelog)
#   NETREL_SOURCE_DATE_ORIGIN   where the date came from, for the configure log
# and makes the next build re-configure when the checkout moves to another
# commit, so that an old build tree does not keep an old date.

set(NETREL_FALLBACK_EPOCH 1797465600) # Thu, 17 Dec 2026 00:00:00 +0000

# Writes EPOCH as ISO and RFC 2822 dates in UTC. The names of days and months
# are spelt here, not by strftime, so that no locale can translate them.
function(netrel_format_epoch epoch iso_var rfc_var)
  set(had_epoch FALSE)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(had_epoch TRUE)
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  # string(TIMESTAMP) reads the time from SOURCE_DATE_EPOCH when it is set.
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  string(TIMESTAMP fields "%Y;%m;%d;%H:%M:%S;%w" UTC)
  if(had_epoch)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  list(GET fields 0 year)
  list(GET fields 1 month)
  list(GET fields 2 day)
  list(GET fields 3 time)
  list(GET fields 4 weekday)
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  string(REGEX REPLACE "^0" "" month_number "${month}")
  math(EXPR month_index "${month_number} - 1")
  list(GET months ${month_index} month_name)
  set(${iso_var} "${year}-${month}-${day}" PARENT_SCOPE)
  set(${rfc_var} "${weekday_name}, ${day} ${month_name} ${year} ${time} +0000" PARENT_SCOPE)
endfunction()

function(netrel_source_date)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch STREQUAL "")
    # Up to the last second of 9999: a four-digit year in every format.
    if(NOT epoch MATCHES "^[0-9]+$" OR epoch GREATER 253402300799)
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}'; it must be a whole number of "
        "seconds since 1970-01-01 00:00 UTC (up to 253402300799), or unset to take the "
        "date of the last commit")
    endif()
    string(REGEX REPLACE "^0+([0-9])" "\\1" epoch "${epoch}")
    set(origin "SOURCE_DATE_EPOCH")
  else()
    find_package(Git QUIET)
    set(why "git is not installed")
    if(GIT_FOUND)
      execute_process(
        COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" rev-parse --show-toplevel --absolute-git-dir
        OUTPUT_VARIABLE where ERROR_VARIABLE why RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
      if(status EQUAL 0)
        string(REPLACE "\n" ";" where "${where}")
        list(GET where 0 top)
        list(GET where 1 git_dir)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${PROJECT_SOURCE_DIR}" sources)
        if(NOT top STREQUAL sources)
          set(why "the sources lie inside another repository (${top})")
        else()
          execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" log -1 --format=%ct
            OUTPUT_VARIABLE last ERROR_VARIABLE why RESULT_VARIABLE status
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
          if(status EQUAL 0 AND last MATCHES "^[0-9]+$")
            set(epoch "${last}")
            set(origin "the last commit")
          elseif(why STREQUAL "")
            set(why "the repository has no commit")
          endif()
          # The reflog changes whenever the checkout moves: a commit, a
          # checkout, a reset. The date must move with it.
          if(EXISTS "${git_dir}/logs/HEAD")
            set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY
              CMAKE_CONFIGURE_DEPENDS "${git_dir}/logs/HEAD")
          endif()
        endif()
      endif()
    endif()
    if(epoch STREQUAL "")
      set(epoch ${NETREL_FALLBACK_EPOCH})
      string(REGEX REPLACE "\n.*" "" why "${why}")
      set(origin "the fixed release date (no commit date: ${why})")
    endif()
  endif()
  netrel_format_epoch(${epoch} iso rfc)
  set(NETREL_SOURCE_EPOCH ${epoch} PARENT_SCOPE)
  set(NETREL_RELEASE_DATE ${iso} PARENT_SCOPE)
  set(NETREL_RELEASE_DATE_RFC2822 "${rfc}" PARENT_SCOPE)
  set(NETREL_SOURCE_DATE_ORIGIN "${origin}" PARENT_SCOPE)
endfunction()
