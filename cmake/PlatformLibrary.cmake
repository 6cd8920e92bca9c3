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

# po_platform_library(NAME SOURCES ... HEADERS ... [INTERNAL_HEADERS ...]
#                     [EXPORTS ...] [LINK ...] [PRIVATE_LINK ...] [AUTOMOC])
# One platform folder, compiled once into objects, that make two libraries:
# - NAME, the shared library applications link. It installs HEADERS and
#   exports only their classes (the class a header is named after: its
#   members, vtable and typeinfo) and the EXPORTS, patterns of the free
#   functions it offers; everything else, the classes of INTERNAL_HEADERS
#   among them, stays inside.
# - NAMEInternal, a static library of the same objects for the tests and
#   benchmarks that look inside. A program links one of the two, never both.
# Headers are included as "<folder>/Header.h".
function(po_platform_library name)
  cmake_parse_arguments(ARG "AUTOMOC" ""
    "SOURCES;HEADERS;INTERNAL_HEADERS;EXPORTS;LINK;PRIVATE_LINK" ${ARGN})
  po_layer_root(root ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)

  add_library(${name}Objects OBJECT ${ARG_SOURCES} ${ARG_HEADERS} ${ARG_INTERNAL_HEADERS})
  target_include_directories(${name}Objects PUBLIC $<BUILD_INTERFACE:${root}>)
  target_link_libraries(${name}Objects PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  if(ARG_AUTOMOC)
    set_target_properties(${name}Objects PROPERTIES AUTOMOC ON)
  endif()

  # The version script: the public classes and functions, nothing else.
  set(patterns ${ARG_EXPORTS})
  foreach(header IN LISTS ARG_HEADERS)
    get_filename_component(class ${header} NAME_WE)
    list(APPEND patterns "${class}::*" "vtable?for?${class}" "typeinfo?for?${class}"
         "typeinfo?name?for?${class}" "VTT?for?${class}")
  endforeach()
  list(JOIN patterns ";\n      " lines)
  set(script ${PROJECT_BINARY_DIR}/exports/${name}.map)
  file(WRITE ${script}
    "{\n  global:\n    extern \"C++\" {\n      ${lines};\n    };\n  local: *;\n};\n")

  add_library(${name} SHARED $<TARGET_OBJECTS:${name}Objects>)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${root}> $<INSTALL_INTERFACE:${PRINTMONITORS_INCLUDE_DIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  target_link_options(${name} PRIVATE "LINKER:--version-script=${script}")
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    EXPORT_NAME ${name} LINK_DEPENDS ${script})
  list(TRANSFORM ARG_HEADERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_target_properties(${name} PROPERTIES
    PO_FOLDER ${folder} PO_HEADERS "${ARG_HEADERS}" PO_EXPORTS "${ARG_EXPORTS}")
  add_library(PrintMonitors::${name} ALIAS ${name})

  add_library(${name}Internal STATIC $<TARGET_OBJECTS:${name}Objects>)
  target_include_directories(${name}Internal PUBLIC $<BUILD_INTERFACE:${root}>)
  target_link_libraries(${name}Internal PUBLIC ${ARG_LINK} ${ARG_PRIVATE_LINK})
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
