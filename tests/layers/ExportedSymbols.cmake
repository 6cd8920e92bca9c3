# cmake -P script: the monitor library LIBRARY exports its public monitor
# classes and nothing of its own beyond them (the standard library's inline
# templates it instantiates are the only other symbols allowed).
execute_process(COMMAND nm -DC --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(public "PoPrint(PS|CGM|HPGL)?Monitor")
set(count 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-f]* *[A-Za-z] " "" name "${line}")
  if(name STREQUAL "" OR name MATCHES "^(_init|_fini|_edata|_end|__bss_start)$")
    continue()
  endif()
  if(name MATCHES "^(typeinfo for |typeinfo name for |vtable for )?${public}(::|$)")
    math(EXPR count "${count} + 1")
    continue()
  endif()
  # Instantiations of the standard library's templates, which it exports itself.
  if(name MATCHES "^[^(]*std::" AND NOT name MATCHES "Po[A-Z]|readIntField|readFloatField|base[A-Z]")
    continue()
  endif()
  message(SEND_ERROR "exported but not public: ${name}")
endforeach()
if(count LESS 20)
  message(FATAL_ERROR "only ${count} symbols of the monitor classes are exported")
endif()
