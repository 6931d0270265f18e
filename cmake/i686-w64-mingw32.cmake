# Cross-compiles Quendral for 32-bit Windows with Debian's MinGW-w64 (package
# g++-mingw-w64-i686-posix): the native Win32 backend, a self-contained
# quendral.exe that needs no DLL beyond those of Windows itself.
#
#   cmake --preset windows     (or -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(QUENDRAL_MINGW_TRIPLET i686-w64-mingw32)
# The compilers of the POSIX thread model, whose C++ run time has std::thread,
# std::async and std::mutex (on MinGW-w64's winpthreads), so that the term lists
# and the suggestions' index are made on threads of their own as on Linux. The
# plain names are those of the Win32 thread model, which has none of them.
set(CMAKE_C_COMPILER ${QUENDRAL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUENDRAL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUENDRAL_MINGW_TRIPLET}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUENDRAL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ run time, libgcc and the threads library (winpthreads, whose notice the
# packages carry, cmake/windowsfolder.cmake) linked in, not beside the program as
# libstdc++-6.dll, libgcc_s_dw2-1.dll and libwinpthread-1.dll;
# no link time in the file's header, so that the same source gives the same program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# Release builds carry no symbols.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
