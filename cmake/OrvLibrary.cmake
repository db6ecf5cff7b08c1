# One static library per source folder. Sources are globbed so that a new class file
# needs no edit here; CONFIGURE_DEPENDS re-runs the glob on every build.
function(orv_add_library name folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    file(GLOB _hdr CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
    if(_src)
        add_library(${name} STATIC ${_src} ${_hdr})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# A test executable from every *Test.cpp below a tests folder, registered with ctest.
function(orv_add_tests name folder)
    cmake_parse_arguments(ARG "" "" "DEPS;ENV" ${ARGN})
    file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    if(NOT _src)
        return()
    endif()
    add_executable(${name} ${_src})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} orv_testsupport GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "ORV_SHARED=${ORV_SHARED_DIR};ORV_SOURCE=${PROJECT_SOURCE_DIR};${ARG_ENV}"
        DISCOVERY_TIMEOUT 60)
endfunction()
