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

# The zip holds one folder, Quendral, with the program and its word lists. Every
# entry carries the same date and no attributes beyond it, so that the same files
# give the same zip.
find_program(QUENDRAL_ZIP zip DOC "Info-ZIP's zip, which packs the Windows folder")
find_program(QUENDRAL_TOUCH touch DOC "touch, which gives the packed files their date")
if(NOT QUENDRAL_ZIP OR NOT QUENDRAL_TOUCH)
    message(STATUS "zip was not found (Debian package zip): the Windows build makes no zip.")
    return()
endif()
set(QUENDRAL_WINDOWS_ZIP "${CMAKE_BINARY_DIR}/quendral-${PROJECT_VERSION}-win32.zip")
set(staging "${CMAKE_CURRENT_BINARY_DIR}/zip")
set(packed Quendral/quendral.exe Quendral/vornb.dl_ Quendral/vornc.dl_ Quendral/vorna.dl_)
add_custom_command(OUTPUT "${QUENDRAL_WINDOWS_ZIP}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${staging}" "${QUENDRAL_WINDOWS_ZIP}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${staging}/Quendral"
    COMMAND "${CMAKE_COMMAND}" -E copy $<TARGET_FILE:quendral> ${quendral_word_lists} "${staging}/Quendral"
    COMMAND "${CMAKE_COMMAND}" -E chdir "${staging}" "${QUENDRAL_TOUCH}" -d "2000-01-01 00:00:00 UTC" ${packed}
    # zip writes local times: in UTC, the zip is the same in every time zone.
    COMMAND "${CMAKE_COMMAND}" -E chdir "${staging}"
        "${CMAKE_COMMAND}" -E env TZ=UTC "${QUENDRAL_ZIP}" -X -D -q "${QUENDRAL_WINDOWS_ZIP}" ${packed}
    DEPENDS quendral ${quendral_word_lists}
    COMMENT "Packing ${QUENDRAL_WINDOWS_ZIP}"
    VERBATIM)
add_custom_target(quendral_zip ALL DEPENDS "${QUENDRAL_WINDOWS_ZIP}")
