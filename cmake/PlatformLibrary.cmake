# Each folder is one target, and what a target may include is what its layer
# may use: its include path holds a root with its own folder alone, and the
# roots of the folders below come only through the targets it links. An
# include that points up or sideways does not compile.

# po_layer_root(OUT SOURCE_FOLDER): a folder of the build tree that holds one
# entry, a link named like SOURCE_FOLDER to it, so that its headers are
# included as "<folder>/Header.h" and nothing beside them is visible.
function(po_layer_root out source)
  get_filename_component(folder ${source} NAME)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# po_platform_library(NAME SOURCES ... HEADERS ... [LINK ...])
# One platform folder as a shared library of its own; its headers are included
# as "<folder>/Header.h".
function(po_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;LINK" ${ARGN})
  po_layer_root(root ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} SHARED ${ARG_SOURCES} ${ARG_HEADERS})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${root}> $<INSTALL_INTERFACE:${PRINTMONITORS_INCLUDE_DIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    EXPORT_NAME ${name})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  list(TRANSFORM ARG_HEADERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_target_properties(${name} PROPERTIES PO_FOLDER ${folder} PO_HEADERS "${ARG_HEADERS}")
  add_library(PrintMonitors::${name} ALIAS ${name})
endfunction()

# po_monitor_folder(NAME SOURCES ... LINK ...)
# One folder of the monitor library, compiled as objects with hidden
# visibility; the shared library PoPrintMonitor links them and exports the
# public classes. LINK names the folders and platform libraries below it
# that it uses.
function(po_monitor_folder name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  po_layer_root(root ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
