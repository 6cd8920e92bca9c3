# cmake -P script: install BUILD_DIR into WORK_DIR/prefix, configure and build
# EXAMPLES_DIR against it, run the examples (the Qt one offscreen, pressing
# "* Accept *" itself). Before that, the installed
# headers outside the Qt view and window compile together with the C++ compiler CXX:
# no installed header needs one that was kept inside.
file(REMOVE_RECURSE ${WORK_DIR})
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
  message(STATUS "${out}")
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
set(include_dir ${WORK_DIR}/prefix/include/PrintMonitors)
file(GLOB_RECURSE headers RELATIVE ${include_dir} ${include_dir}/*.h)
list(FILTER headers EXCLUDE REGEX "^(qt|window)/")
list(TRANSFORM headers REPLACE "(.+)" "#include \"\\1\"\n")
file(WRITE ${WORK_DIR}/headers.cpp ${headers})
run(${CXX} -std=c++20 -fsyntax-only -I${include_dir} ${WORK_DIR}/headers.cpp)

run(${CMAKE_COMMAND} -S ${EXAMPLES_DIR} -B ${WORK_DIR}/build
    -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/hpgl-monitor-example ${WORK_DIR}/example.hpgl)
if(NOT EXISTS ${WORK_DIR}/example.hpgl)
  message(FATAL_ERROR "the example wrote no file")
endif()

# The Qt example writes scene.ps into its working folder.
# What its window remembers goes into the work folder, not the user's.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/config)
execute_process(COMMAND ${WORK_DIR}/build/qt-monitor-example --accept
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out STREQUAL "wrote scene.ps\n")
  message(FATAL_ERROR "the Qt example failed (${result}): ${out}\n${err}")
endif()
file(READ ${WORK_DIR}/scene.ps head LIMIT 4)
if(NOT head MATCHES "^%!PS")
  message(FATAL_ERROR "the Qt example wrote no PostScript: ${head}")
endif()
