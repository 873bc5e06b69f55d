# Cross-compiles for 64-bit Windows with Debian's clang and lld, on the headers,
# import libraries and C++ runtime of Debian's mingw-w64 GCC packages.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
set(RULOMA_MINGW_ROOT /usr/${TOOLCHAIN_PREFIX})

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
set(CMAKE_CXX_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)
set(CMAKE_SYSROOT ${RULOMA_MINGW_ROOT})

# clang 14 does not take GCC's "12-posix" folder for a version, so it finds
# neither libstdc++'s headers nor libgcc: name the newest posix one ourselves.
file(GLOB RULOMA_GCC_DIRS LIST_DIRECTORIES true /usr/lib/gcc/${TOOLCHAIN_PREFIX}/*-posix)
list(SORT RULOMA_GCC_DIRS COMPARE NATURAL ORDER DESCENDING)
list(GET RULOMA_GCC_DIRS 0 RULOMA_GCC_DIR)
if(NOT IS_DIRECTORY "${RULOMA_GCC_DIR}/include/c++")
    message(FATAL_ERROR "no mingw-w64 posix GCC under /usr/lib/gcc/${TOOLCHAIN_PREFIX}: "
                        "install g++-mingw-w64-x86-64-posix")
endif()
set(RULOMA_CXX_INCLUDES
    "-isystem ${RULOMA_GCC_DIR}/include/c++"
    "-isystem ${RULOMA_GCC_DIR}/include/c++/${TOOLCHAIN_PREFIX}"
    "-isystem ${RULOMA_GCC_DIR}/include/c++/backward")
string(JOIN " " RULOMA_CXX_INCLUDES ${RULOMA_CXX_INCLUDES})
set(CMAKE_CXX_FLAGS_INIT "${RULOMA_CXX_INCLUDES}")
# GCC's posix compilers link winpthreads (libstdc++'s locks) themselves; clang
# does not. lld takes archives in any order, so it may stand before the objects.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L${RULOMA_GCC_DIR} -lpthread")

set(CMAKE_FIND_ROOT_PATH ${RULOMA_MINGW_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
