# Writes build_info.h for the version resource: when and where the library was built (BUILT_ON, or this
# machine's name). string(TIMESTAMP) honours SOURCE_DATE_EPOCH, so a release build of one commit can be repeated
# exactly.
string(TIMESTAMP build_time "%Y-%m-%d %H:%M:%S" UTC)
if(BUILT_ON)
    set(built_on "${BUILT_ON}")
else()
    cmake_host_system_information(RESULT built_on QUERY HOSTNAME)
endif()
set(content "#define BUILD_TIME \"${build_time}\"\n#define BUILT_ON \"${built_on}\"\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT "${old}" STREQUAL "${content}")
    file(WRITE "${OUTPUT}" "${content}")
endif()
