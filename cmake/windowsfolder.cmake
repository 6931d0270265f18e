# The folder of the Windows program: quendral.exe with the three word lists that
# a native build made, side by side in bin/, and a zip of that folder.
# Included by app/CMakeLists.txt after the quendral target.

set(QUENDRAL_WORDLIST_DIR "" CACHE PATH
    "Folder with the word lists vornb.dl_, vornc.dl_ and vorna.dl_ of a native build (its bin/)")
if(NOT QUENDRAL_WORDLIST_DIR)
    message(FATAL_ERROR
        "The Windows build takes its word lists from a native build: set QUENDRAL_WORDLIST_DIR to the "
        "bin/ folder of one (scripts/windows.sh makes them and does so).")
endif()

set(quendral_word_lists)
foreach(name vornb.dl_ vornc.dl_ vorna.dl_)
    add_custom_command(OUTPUT "${QUENDRAL_RUNTIME_DIR}/${name}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${QUENDRAL_WORDLIST_DIR}/${name}" "${QUENDRAL_RUNTIME_DIR}/${name}"
        DEPENDS "${QUENDRAL_WORDLIST_DIR}/${name}"
        COMMENT "Copying the word list ${name}"
        VERBATIM)
    list(APPEND quendral_word_lists "${QUENDRAL_RUNTIME_DIR}/${name}")
endforeach()
add_custom_target(quendral_wordlists ALL DEPENDS ${quendral_word_lists})

# The licences and the copyright notices, which go with the program and its word
# lists: the GNU GPL version 3 (the program's licence, and the word lists'), the
# GNU LGPL version 3 (a part of the word lists'), as Debian keeps their texts, and
# the copyright file of the Debian package, which names the sources and their
# notices. With Windows line ends, which Notepad before Windows 10 needs; written
# only when their text changes, so that the zip is not made again for nothing.
find_file(QUENDRAL_GPL3_TEXT GPL-3 PATHS /usr/share/common-licenses NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(QUENDRAL_LGPL3_TEXT LGPL-3 PATHS /usr/share/common-licenses NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUENDRAL_GPL3_TEXT OR NOT QUENDRAL_LGPL3_TEXT)
    message(FATAL_ERROR "The Windows build ships the texts of the GPL and the LGPL from /usr/share/common-licenses "
        "(Debian's package base-files), which were not found.")
endif()
set(quendral_licence_files)
foreach(licence "${QUENDRAL_GPL3_TEXT}=COPYING.txt" "${QUENDRAL_LGPL3_TEXT}=COPYING.LESSER.txt"
        "${PROJECT_SOURCE_DIR}/packaging/debian/copyright=copyright.txt")
    string(REGEX REPLACE "=[^=]*$" "" source "${licence}")
    string(REGEX REPLACE "^.*=" "" name "${licence}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(READ "${source}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    set(licence_file "${CMAKE_CURRENT_BINARY_DIR}/licences/${name}")
    file(WRITE "${licence_file}.new" "${text}")
    file(COPY_FILE "${licence_file}.new" "${licence_file}" ONLY_IF_DIFFERENT)
    file(REMOVE "${licence_file}.new")
    list(APPEND quendral_licence_files "${licence_file}")
endforeach()

# winpthreads.txt and mingw-w64-runtime.txt: the notices of MinGW-w64's threads
# library, winpthreads, and of the parts of its C run time (the start-up code,
# printf and strtod on gdtoa) that quendral.exe links in, whose licences ask that
# the notice go with every copy; taken when the program is built from the copyright
# file of Debian's package mingw-w64-i686-dev, which ships them
# (cmake/mingwnotice.cmake).
set(QUENDRAL_WINPTHREADS_COPYRIGHT /usr/share/doc/mingw-w64-i686-dev/copyright CACHE FILEPATH
    "Debian's copyright file of MinGW-w64 (package mingw-w64-i686-dev), whose notices the packages carry")
if(NOT EXISTS "${QUENDRAL_WINPTHREADS_COPYRIGHT}")
    message(FATAL_ERROR "The Windows program links in winpthreads and MinGW-w64's run time, whose notices its "
        "packages carry, taken from ${QUENDRAL_WINPTHREADS_COPYRIGHT} (Debian's package mingw-w64-i686-dev), "
        "which was not found.")
endif()
set(mingw_notices "")
foreach(part winpthreads runtime)
    if(part STREQUAL "winpthreads")
        set(notice "${CMAKE_CURRENT_BINARY_DIR}/licences/winpthreads.txt")
    else()
        set(notice "${CMAKE_CURRENT_BINARY_DIR}/licences/mingw-w64-runtime.txt")
    endif()
    add_custom_command(OUTPUT "${notice}"
        COMMAND "${CMAKE_COMMAND}" -DCOPYRIGHT=${QUENDRAL_WINPTHREADS_COPYRIGHT} -DNOTICE=${notice} -DPART=${part}
            -P "${PROJECT_SOURCE_DIR}/cmake/mingwnotice.cmake"
        DEPENDS "${QUENDRAL_WINPTHREADS_COPYRIGHT}" "${PROJECT_SOURCE_DIR}/cmake/mingwnotice.cmake"
        COMMENT "Taking the notice of ${part} from ${QUENDRAL_WINPTHREADS_COPYRIGHT}"
        VERBATIM)
    list(APPEND mingw_notices "${notice}")
endforeach()
add_custom_target(quendral_mingw_notices ALL DEPENDS ${mingw_notices})
list(APPEND quendral_licence_files ${mingw_notices})

# The install rules of the Windows program: quendral.exe beside its word lists, its
# licences and the notices of MinGW-w64's parts, at the top of the prefix. The zip and the installer are both made
# from them.
install(TARGETS quendral RUNTIME DESTINATION .)
install(FILES ${quendral_word_lists} ${quendral_licence_files} DESTINATION .)

# The zip holds one folder, Quendral, with what the install rules put there; every
# entry carries the same date and no attributes beyond it, so that the same files
# give the same zip. The same step writes the installer's lists of files.
find_program(QUENDRAL_ZIP zip DOC "Info-ZIP's zip, which packs the Windows folder")
find_program(QUENDRAL_TOUCH touch DOC "touch, which gives the packed files their date")
if(NOT QUENDRAL_ZIP OR NOT QUENDRAL_TOUCH)
    message(STATUS "zip was not found (Debian package zip): the Windows build makes no zip and no installer.")
    return()
endif()
set(QUENDRAL_WINDOWS_ZIP "${CMAKE_BINARY_DIR}/quendral-${PROJECT_VERSION}-win32.zip")
set(staging "${CMAKE_CURRENT_BINARY_DIR}/staging")
set(nsis_files "${CMAKE_CURRENT_BINARY_DIR}/installfiles.nsh")
set(nsis_unfiles "${CMAKE_CURRENT_BINARY_DIR}/uninstallfiles.nsh")
add_custom_command(OUTPUT "${QUENDRAL_WINDOWS_ZIP}" "${nsis_files}" "${nsis_unfiles}"
    COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSTAGING=${staging}
        -DZIP=${QUENDRAL_WINDOWS_ZIP} -DZIP_PROGRAM=${QUENDRAL_ZIP} -DTOUCH=${QUENDRAL_TOUCH}
        "-DMTIME=2000-01-01 00:00:00 UTC"
        -DNSIS_FILES=${nsis_files} -DNSIS_UNFILES=${nsis_unfiles}
        -P "${PROJECT_SOURCE_DIR}/cmake/windowspackages.cmake"
    DEPENDS quendral ${quendral_word_lists} ${quendral_licence_files} "${PROJECT_SOURCE_DIR}/cmake/windowspackages.cmake"
    COMMENT "Packing ${QUENDRAL_WINDOWS_ZIP}"
    VERBATIM)
add_custom_target(quendral_zip ALL DEPENDS "${QUENDRAL_WINDOWS_ZIP}")
# The notice comes from its own step, which must not run twice at once.
add_dependencies(quendral_zip quendral_mingw_notices)

# The per-user installer, quendral-<version>-setup.exe, made with NSIS from the
# same install rules as the zip.
find_program(QUENDRAL_MAKENSIS makensis DOC "NSIS's makensis, which makes the Windows installer")
if(NOT QUENDRAL_MAKENSIS)
    message(STATUS "makensis was not found (Debian package nsis): the Windows build makes no installer.")
    return()
endif()
set(QUENDRAL_WINDOWS_INSTALLER "${CMAKE_BINARY_DIR}/quendral-${PROJECT_VERSION}-setup.exe")
# For the install test of tests/win32/.
set(QUENDRAL_WINDOWS_INSTALLER "${QUENDRAL_WINDOWS_INSTALLER}" PARENT_SCOPE)
set(installer_script "${PROJECT_SOURCE_DIR}/packaging/windows/quendral.nsi")
# The uninstaller's helper, which removes the uninstaller's own file once it has
# ended; not a part of the program's folder.
add_executable(quendral_remover WIN32 "${PROJECT_SOURCE_DIR}/packaging/windows/remover.cpp")
target_link_libraries(quendral_remover PRIVATE Quendral::BuildOptions)
target_link_options(quendral_remover PRIVATE -municode)
set_target_properties(quendral_remover PROPERTIES
    OUTPUT_NAME quendral-remover RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
add_custom_command(OUTPUT "${QUENDRAL_WINDOWS_INSTALLER}"
    COMMAND "${QUENDRAL_MAKENSIS}" -V2 -INPUTCHARSET UTF8
        -DVERSION=${PROJECT_VERSION} -DPUBLISHER=${QUENDRAL_PUBLISHER} -DCOPYRIGHT=${QUENDRAL_COPYRIGHT}
        -DICON=${QUENDRAL_WINDOWS_ICON} -DLICENSE=${CMAKE_CURRENT_BINARY_DIR}/licences/COPYING.txt
        -DREMOVER=$<TARGET_FILE:quendral_remover>
        -DINSTALL_FILES=${nsis_files} -DUNINSTALL_FILES=${nsis_unfiles}
        -DOUTFILE=${QUENDRAL_WINDOWS_INSTALLER} "${installer_script}"
    DEPENDS "${installer_script}" "${nsis_files}" "${nsis_unfiles}" "${QUENDRAL_WINDOWS_ICON}" quendral_windows_pictures
        quendral_remover
    COMMENT "Making the installer ${QUENDRAL_WINDOWS_INSTALLER}"
    VERBATIM)
add_custom_target(quendral_installer ALL DEPENDS "${QUENDRAL_WINDOWS_INSTALLER}")
# The lists of files come from the zip's step, which must not run twice at once.
add_dependencies(quendral_installer quendral_zip)
