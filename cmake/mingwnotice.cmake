# Writes a notice of a part of MinGW-w64 that the Windows program links in
# (cmake/i686-w64-mingw32.cmake), as its licence asks of every copy. The text is
# taken from the copyright file of Debian's package mingw-w64-i686-dev, which ships
# it, run by cmake/windowsfolder.cmake as a script (cmake -P):
#
#   cmake -DCOPYRIGHT=/usr/share/doc/mingw-w64-i686-dev/copyright -DNOTICE=... [-DPART=runtime] -P mingwnotice.cmake
#
# PART is winpthreads (the default), the threads library, or runtime, the C run
# time (the start-up code, and libmingwex, whose printf and strtod rest on gdtoa).
#
# That file is in Debian's machine-readable format: paragraphs parted by blank
# lines, fields "Name: value" whose further lines begin with a space or a tab. The
# notice holds every "Files:" paragraph of the part: for winpthreads, those of the
# library's sources and headers (mingw-w64-libraries/winpthreads/, but for its
# tests, tests_pthread/, which are not in the library); for the run time, the
# paragraph of every file not named otherwise ("Files: *") and those of gdtoa
# (mingw-w64-crt/gdtoa/). Each comes with its copyright and licence, then the text
# of each licence that such a paragraph only names, from the file's stand-alone
# "License:" paragraphs. Any of them missing stops the build: a package must not
# go out without the notice. Written with Windows line ends.

cmake_minimum_required(VERSION 3.25)

foreach(variable COPYRIGHT NOTICE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "mingwnotice.cmake needs ${variable}")
    endif()
endforeach()
set(library "mingw-w64-libraries/winpthreads/")
set(tests "mingw-w64-libraries/winpthreads/tests_pthread/")
set(gdtoa "mingw-w64-crt/gdtoa/")
if(NOT DEFINED PART)
    set(PART winpthreads)
endif()
if(PART STREQUAL "winpthreads")
    set(part_name "winpthreads")
    set(part_files "${library}")
    set(heading "quendral.exe contains MinGW-w64's threads library, winpthreads.")
elseif(PART STREQUAL "runtime")
    set(part_name "the MinGW-w64 run time")
    set(part_files "* and ${gdtoa}")
    set(heading "quendral.exe contains parts of MinGW-w64's C run time, among them gdtoa.")
else()
    message(FATAL_ERROR "mingwnotice.cmake: PART is winpthreads or runtime, not ${PART}")
endif()

if(NOT EXISTS "${COPYRIGHT}")
    message(FATAL_ERROR "The notice of ${part_name}, which the Windows program links in, is taken from ${COPYRIGHT} "
        "(Debian's package mingw-w64-i686-dev), which was not found; the packages cannot be made without it.")
endif()

file(READ "${COPYRIGHT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
# A line of blanks parts paragraphs as an empty one does.
string(REGEX REPLACE "\n[ \t]+\n" "\n\n" text "${text}")
string(REGEX REPLACE "\n[ \t]+\n" "\n\n" text "${text}")
string(APPEND text "\n\n")

# The paragraphs, one at a time, without lists: the text may hold semicolons.
set(files_paragraphs "")
set(named_licences "")
set(licence_paragraphs_names "")
set(rest "${text}")
set(index 0)
while(TRUE)
    string(REGEX REPLACE "^\n+" "" rest "${rest}")
    if(rest STREQUAL "")
        break()
    endif()
    string(FIND "${rest}" "\n\n" end)
    string(SUBSTRING "${rest}" 0 ${end} paragraph)
    string(SUBSTRING "${rest}" ${end} -1 rest)
    math(EXPR index "${index} + 1")

    if(paragraph MATCHES "^Files:([^\n]*(\n[ \t][^\n]*)*)")
        string(REGEX MATCHALL "[^ \t\n]+" patterns "${CMAKE_MATCH_1}")
        set(ours FALSE)
        foreach(pattern IN LISTS patterns)
            if(PART STREQUAL "winpthreads")
                string(FIND "${pattern}" "${library}" in_library)
                string(FIND "${pattern}" "${tests}" in_tests)
                if(in_library EQUAL 0 AND NOT in_tests EQUAL 0)
                    set(ours TRUE)
                endif()
            else()
                string(FIND "${pattern}" "${gdtoa}" in_gdtoa)
                if(pattern STREQUAL "*" OR in_gdtoa EQUAL 0)
                    set(ours TRUE)
                endif()
            endif()
        endforeach()
        if(NOT ours)
            continue()
        endif()
        if(NOT paragraph MATCHES "\nLicense:[ \t]*([^\n]*[^ \t\n])[ \t]*(\n[ \t])?")
            message(FATAL_ERROR "${COPYRIGHT}: the paragraph of ${patterns} names no licence")
        endif()
        if(NOT CMAKE_MATCH_2)
            # Only named here: its text is a paragraph of its own.
            string(APPEND named_licences "<${CMAKE_MATCH_1}>")
        endif()
        string(APPEND files_paragraphs "${paragraph}\n\n")
    elseif(paragraph MATCHES "^License:[ \t]*([^\n]*[^ \t\n])[ \t]*\n[ \t]")
        set(licence_paragraph_${index} "${paragraph}")
        set(licence_name_${index} "${CMAKE_MATCH_1}")
        string(APPEND licence_paragraphs_names "<${CMAKE_MATCH_1}>")
    endif()
endwhile()

if(files_paragraphs STREQUAL "")
    message(FATAL_ERROR "${COPYRIGHT} has no paragraph for the files of ${part_name} (${part_files})")
endif()

# Each licence's text once, in the order of the file.
set(licence_texts "")
foreach(paragraph_index RANGE 1 ${index})
    if(DEFINED licence_name_${paragraph_index})
        string(FIND "${named_licences}" "<${licence_name_${paragraph_index}}>" named)
        string(FIND "${licence_texts}" "License: ${licence_name_${paragraph_index}}\n" written)
        if(NOT named EQUAL -1 AND written EQUAL -1)
            string(APPEND licence_texts "${licence_paragraph_${paragraph_index}}\n\n")
        endif()
    endif()
endforeach()
string(REGEX MATCHALL "<[^>]*>" needed "${named_licences}")
foreach(name IN LISTS needed)
    string(FIND "${licence_paragraphs_names}" "${name}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${COPYRIGHT} names the licence ${name} for ${part_name} but holds no text of it")
    endif()
endforeach()

set(notice "${heading}
Its copyright notices and licences follow, as Debian's package mingw-w64-i686-dev,
from which it was built, gives them.

${files_paragraphs}${licence_texts}")
string(REGEX REPLACE "\n+$" "\n" notice "${notice}")
string(REPLACE "\n" "\r\n" notice "${notice}")
file(WRITE "${NOTICE}.new" "${notice}")
file(COPY_FILE "${NOTICE}.new" "${NOTICE}" ONLY_IF_DIFFERENT)
file(REMOVE "${NOTICE}.new")
