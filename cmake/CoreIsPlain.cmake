# The core is plain C++: a Qt include there fails the build at configure time
# with a clear message (the core links no Qt, so it would not compile either).
file(GLOB_RECURSE _core_files CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/core/*.h" "${CMAKE_SOURCE_DIR}/src/core/*.cpp")
foreach(_f IN LISTS _core_files)
  file(STRINGS "${_f}" _qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|Qt)[A-Za-z]")
  if(_qt_includes)
    message(FATAL_ERROR "Core code must not include Qt: ${_f}: ${_qt_includes}")
  endif()
endforeach()
