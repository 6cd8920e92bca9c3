# po_platform_library(NAME SOURCES ... HEADERS ... [LINK ...])
# One platform folder as a shared library of its own; its headers are included
# as "<folder>/Header.h" from platform/, and installed the same way.
function(po_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;LINK" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_sources(${name} PUBLIC FILE_SET HEADERS
    BASE_DIRS ${PROJECT_SOURCE_DIR}/platform FILES ${ARG_HEADERS})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    EXPORT_NAME ${name})
  add_library(PrintMonitors::${name} ALIAS ${name})
endfunction()

# po_monitor_folder(NAME SOURCES ...)
# One folder of the monitor library, compiled as objects with hidden visibility;
# the shared library PoPrintMonitor links them and exports the public classes.
function(po_monitor_folder name)
  add_library(${name} OBJECT ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC PoToolkit PoScene PoVectorize)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
