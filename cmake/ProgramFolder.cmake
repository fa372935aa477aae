# The program folder: the program under both names, its companion, the
# settings files and the demo, ready to run from build/velmoran.
set(_dir "${VELMORAN_PROGRAM_DIR}")
add_custom_target(velmoran_program_folder ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:velmoran> "${_dir}/PANORA"
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:velmoran-cli> -DDIR=${_dir}
          -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/FillProgramFolder.cmake
  DEPENDS velmoran velmoran-cli
  COMMENT "Filling the program folder ${_dir}"
  VERBATIM)
foreach(_t IN ITEMS solvik_engine velmoran_tools quobrin)
  if(TARGET ${_t})
    add_dependencies(velmoran_program_folder ${_t})
  endif()
endforeach()
