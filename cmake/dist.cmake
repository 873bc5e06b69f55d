# Release package and benchmark programs; included at the end of the top
# CMakeLists.txt so every program target exists already.
#   cmake --build <tree> --target dist  ->  <tree>/dist/ruloma-<version>-win64.zip

# Everything the zip holds: the three programs (icon, version resource and
# manifest come with each) and the readme for Windows users.
set(RULOMA_DIST_PROGRAMS ruloma gallery trace-viewer)
set(RULOMA_DIST_README ${PROJECT_SOURCE_DIR}/resources/README-windows.txt)

# A program without sources has no target; cmake/steps/dist.sh then names it missing.
set(RULOMA_DIST_DEPENDS)
foreach(program ${RULOMA_DIST_PROGRAMS})
    if(TARGET ${program})
        list(APPEND RULOMA_DIST_DEPENDS ${program})
    endif()
endforeach()

add_custom_target(dist
    COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/steps/dist.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION}
            ${RULOMA_DIST_README} ${RULOMA_DIST_PROGRAMS}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Packing dist/ruloma-${PROJECT_VERSION}-win64.zip"
    VERBATIM)
if(RULOMA_DIST_DEPENDS)
    add_dependencies(dist ${RULOMA_DIST_DEPENDS})
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/bench ${PROJECT_BINARY_DIR}/bench)
