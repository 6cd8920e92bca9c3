# Installs the libraries, their public headers and a CMake package, so that an
# application finds them with find_package(PrintMonitors) and links the one
# imported target PrintMonitors::PrintMonitors.
include(CMakePackageConfigHelpers)

install(TARGETS PoToolkit PoScene PoVectorize PoPrintMonitor
  EXPORT PrintMonitorsTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The Qt view of the toolkit is a component of its own, so that an
# application without windows does not need Qt: find_package(PrintMonitors
# COMPONENTS Qt) brings PrintMonitors::PoQt.
install(TARGETS PoQt
  EXPORT PrintMonitorsQtTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The Qt window of a print monitor, with its live preview, is a component
# above the Qt one: find_package(PrintMonitors COMPONENTS Window) brings
# PrintMonitors::PoPrintMonitorWindow (and the Qt component it needs).
install(TARGETS PoPrintMonitorWindow
  EXPORT PrintMonitorsWindowTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(library PoToolkit PoScene PoVectorize PoQt PoPrintMonitorWindow)
  get_target_property(folder ${library} PO_FOLDER)
  get_target_property(headers ${library} PO_HEADERS)
  install(FILES ${headers} DESTINATION ${PRINTMONITORS_INCLUDE_DIR}/${folder})
endforeach()

install(FILES
  monitor/PoPrintExport.h monitor/PoPrintMonitor.h
  DESTINATION ${PRINTMONITORS_INCLUDE_DIR}/monitor)
install(FILES
  formats/PoPrintPSMonitor.h formats/PoPrintCGMMonitor.h formats/PoPrintHPGLMonitor.h
  formats/PoPrintPDFMonitor.h formats/PoPrintSVGMonitor.h
  DESTINATION ${PRINTMONITORS_INCLUDE_DIR}/formats)

install(EXPORT PrintMonitorsTargets
  NAMESPACE PrintMonitors::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/PrintMonitors)
install(EXPORT PrintMonitorsQtTargets
  NAMESPACE PrintMonitors::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/PrintMonitors)
install(EXPORT PrintMonitorsWindowTargets
  NAMESPACE PrintMonitors::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/PrintMonitors)

configure_package_config_file(cmake/PrintMonitorsConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/PrintMonitorsConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/PrintMonitors)
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/PrintMonitorsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/PrintMonitorsConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/PrintMonitorsConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/PrintMonitors)

install(TARGETS print-monitor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
