# cmake -P script: the shared library LIBRARY exports its public classes
# CLASSES ("|"-separated) and the free functions FUNCTIONS (a regular
# expression, may be empty), and nothing else of its own: the standard
# library's inline templates it instantiates are the only other symbols
# allowed. At least one symbol of the public classes must be exported.
execute_process(COMMAND nm -DC --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(count 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-f]* *[A-Za-z] " "" name "${line}")
  if(name STREQUAL "" OR name MATCHES "^(_init|_fini|_edata|_end|__bss_start)$")
    continue()
  endif()
  if(name MATCHES "^(typeinfo for |typeinfo name for |vtable for |VTT for )?(${CLASSES})(::|$)")
    math(EXPR count "${count} + 1")
    continue()
  endif()
  if(NOT FUNCTIONS STREQUAL "" AND name MATCHES "^(${FUNCTIONS})\\(")
    continue()
  endif()
  # Instantiations of the standard library's templates, which it exports itself.
  if(name MATCHES "^[^(]*std::" AND NOT name MATCHES "^[^(]*(Po|So|Sb|Vector|Cgm)[A-Z]")
    continue()
  endif()
  message(SEND_ERROR "exported but not public: ${name}")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no symbol of the public classes is exported")
endif()
