# The toolkit as a CMake package for other projects:
#   cmake --install <tree> --prefix <dir>
# puts the library, its one header and the package files under <dir>; another
# project then finds it with find_package(RulomaToolkit CONFIG REQUIRED) and
# links Ruloma::toolkit (gdi32, user32 and kernel32 come with it); a build without
# CMake asks pkg-config for ruloma-toolkit.
include(CMakePackageConfigHelpers)

# Where the package files go under the prefix (find_package looks there).
set(RULOMA_PACKAGE_DIR lib/cmake/RulomaToolkit)

install(TARGETS ruloma_toolkit EXPORT RulomaToolkitTargets ARCHIVE DESTINATION lib)
# The include/ the target names as its INSTALL_INTERFACE.
install(FILES ${PROJECT_SOURCE_DIR}/toolkit/include/ruloma/toolkit.h DESTINATION include/ruloma)
install(EXPORT RulomaToolkitTargets NAMESPACE Ruloma:: DESTINATION ${RULOMA_PACKAGE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/RulomaToolkitConfig.cmake.in
    ${PROJECT_BINARY_DIR}/package/RulomaToolkitConfig.cmake
    INSTALL_DESTINATION ${RULOMA_PACKAGE_DIR})
# A newer 1.x is taken for an older request; the pointer size must match (64-bit).
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/RulomaToolkitConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/RulomaToolkitConfig.cmake
              ${PROJECT_BINARY_DIR}/package/RulomaToolkitConfigVersion.cmake
        DESTINATION ${RULOMA_PACKAGE_DIR})

# The same for pkg-config: lib/pkgconfig/ruloma-toolkit.pc, written at install
# time, since "cmake --install --prefix" names the prefix only then. The library
# is static only, so the system libraries it needs stand in Libs.
install(CODE "set(PROJECT_VERSION ${PROJECT_VERSION})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/ruloma-toolkit.pc.in
                   ${PROJECT_BINARY_DIR}/package/ruloma-toolkit.pc @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/package/ruloma-toolkit.pc DESTINATION lib/pkgconfig)
