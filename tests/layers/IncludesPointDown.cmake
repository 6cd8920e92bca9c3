# cmake -P script: every include of the project's own headers in SOURCE_DIR
# points down the layers (window, formats, monitor, settings, editors, items,
# then the platform libraries), never up or sideways, and only the Qt view
# and the monitor's window include Qt. Fails with one line per include that
# breaks this.

cmake_minimum_required(VERSION 3.25)

# What each folder may include: itself and the folders listed.
set(uses_window formats monitor settings editors items toolkit scene vectorize qt)
set(uses_formats monitor settings editors items toolkit scene vectorize)
set(uses_monitor settings editors items toolkit scene vectorize)
set(uses_settings editors items toolkit scene vectorize)
set(uses_editors items toolkit scene vectorize)
set(uses_items toolkit scene vectorize)
set(uses_vectorize scene)
set(uses_scene)
set(uses_toolkit)
set(uses_qt toolkit)
set(layered window formats monitor settings editors items platform/vectorize platform/scene
    platform/toolkit platform/qt)

set(broken 0)
foreach(path IN LISTS layered)
  get_filename_component(folder ${path} NAME)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${path}/*.h ${SOURCE_DIR}/${path}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "include[ \t]*\"([A-Za-z_]+)/")
        set(target ${CMAKE_MATCH_1})
        if(NOT target STREQUAL folder AND NOT target IN_LIST uses_${folder})
          file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
          message(SEND_ERROR "${shown} includes ${target}/, which ${folder}/ may not use: ${line}")
          math(EXPR broken "${broken} + 1")
        endif()
      elseif(line MATCHES "include[ \t]*<Q" AND NOT folder STREQUAL "qt"
             AND NOT folder STREQUAL "window")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        message(SEND_ERROR "${shown} includes Qt outside the Qt view and window: ${line}")
        math(EXPR broken "${broken} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} includes break the layers")
endif()
