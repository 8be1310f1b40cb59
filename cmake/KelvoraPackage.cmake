# Installs the component as a CMake package: the public headers (Qt-free) under include/kelvora, the
# libraries of the layers under lib, and a package configuration, so that another project writes
#   find_package(Kelvora REQUIRED)
#   target_link_libraries(app PRIVATE Kelvora::Kelvora)
# Qt and SQLite stay private dependencies of the platform libraries; the configuration finds them for
# the link. The demo, tools, tests and benchmarks are not part of the package.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(MZ_PACKAGE_LIBRARIES mz_platform_base mz_platform_db mz_platform_ui mz_data mz_core_draw mz_lookandfeel
    mz_core_controls mz_styles mz_editors mz_grid mz_filter)
# The folders whose headers are the component's interface; platform/ui/private holds Qt types.
set(MZ_PUBLIC_HEADER_DIRS platform/base platform/db platform/ui data core lookandfeel styles editors grid filter)

set(installed)
foreach(library IN LISTS MZ_PACKAGE_LIBRARIES)
  if(TARGET ${library})
    list(APPEND installed ${library})
  endif()
endforeach()

# The one target a user links: every library of the component, with the installed header root.
add_library(mz_kelvora INTERFACE)
target_link_libraries(mz_kelvora INTERFACE ${installed})
target_include_directories(mz_kelvora INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/kelvora>)
set_target_properties(mz_kelvora PROPERTIES EXPORT_NAME Kelvora)
add_library(Kelvora::Kelvora ALIAS mz_kelvora)

install(TARGETS mz_kelvora ${installed} EXPORT KelvoraTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelvora)
foreach(dir IN LISTS MZ_PUBLIC_HEADER_DIRS)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
    install(DIRECTORY ${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelvora/${dir}
      FILES_MATCHING PATTERN "*.h" PATTERN "private" EXCLUDE)
  endif()
endforeach()
install(EXPORT KelvoraTargets NAMESPACE Kelvora:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kelvora)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KelvoraConfig.cmake.in
  ${CMAKE_BINARY_DIR}/KelvoraConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kelvora)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/KelvoraConfigVersion.cmake
  VERSION 1.0.0 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/KelvoraConfig.cmake ${CMAKE_BINARY_DIR}/KelvoraConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kelvora)

# Each public header compiles on its own: one translation unit per header that includes only it, so a
# user's build never depends on the order of our includes. Built with the tests.
function(mz_header_check)
  set(sources)
  foreach(dir IN LISTS MZ_PUBLIC_HEADER_DIRS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    foreach(header IN LISTS headers)
      if(header MATCHES "/private/")
        continue()
      endif()
      string(MAKE_C_IDENTIFIER ${header} id)
      set(src ${CMAKE_BINARY_DIR}/header_check/${id}.cpp)
      set(text "#include \"${header}\"\n")
      if(EXISTS ${src})
        file(READ ${src} old)
      else()
        set(old "")
      endif()
      if(NOT old STREQUAL text)
        file(WRITE ${src} "${text}")
      endif()
      list(APPEND sources ${src})
    endforeach()
  endforeach()
  add_library(mz_header_check OBJECT ${sources})
  target_include_directories(mz_header_check PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
