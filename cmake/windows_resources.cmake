# The Windows executable's resources: the program icon drawn by the agent's own tray-icon code
# (built and run on the build machine), the version information and the application manifest.
enable_language(RC)

set(AGENT_ICON_FILE ${GEN_DIR}/hubora-agent.ico)
set(AGENT_MANIFEST_FILE ${GEN_DIR}/hubora-agent.manifest)
set(ICON_WRITER ${CMAKE_BINARY_DIR}/write_program_icon)
set(ICON_WRITER_SOURCES
    ${CMAKE_SOURCE_DIR}/tools/write_program_icon.cpp ${CMAKE_SOURCE_DIR}/src/shell/icon_file.cpp
    ${CMAKE_SOURCE_DIR}/src/shell/program_icon.cpp ${CMAKE_SOURCE_DIR}/src/platform/png_writer.cpp)
find_program(HOST_CXX NAMES g++ c++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_custom_command(
    OUTPUT ${AGENT_ICON_FILE}
    COMMAND ${HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src ${ICON_WRITER_SOURCES} -lz
            -o ${ICON_WRITER}
    COMMAND ${ICON_WRITER} ${AGENT_ICON_FILE}
    DEPENDS ${ICON_WRITER_SOURCES} ${CMAKE_SOURCE_DIR}/src/shell/icon_file.h
            ${CMAKE_SOURCE_DIR}/src/shell/program_icon.h
    COMMENT "Drawing the program icon"
    VERBATIM)

configure_file(${CMAKE_SOURCE_DIR}/src/platform/win32/resources/agent.manifest.in
               ${AGENT_MANIFEST_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/src/platform/win32/resources/agent.rc.in
               ${GEN_DIR}/hubora-agent.rc @ONLY)
target_sources(hubora-agent PRIVATE ${GEN_DIR}/hubora-agent.rc)
set_source_files_properties(${GEN_DIR}/hubora-agent.rc PROPERTIES
                            OBJECT_DEPENDS "${AGENT_ICON_FILE};${AGENT_MANIFEST_FILE}")
