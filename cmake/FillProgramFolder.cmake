# Run at build time: writes what the program folder needs without overwriting
# what a user changed there (settings they stored, decks they edited).

# The default settings, written by the program's own settings writer.
file(GLOB _dft "${DIR}/[Vv][Ee][Ll][Mm][Oo][Rr][Aa][Nn].[Dd][Ff][Tt]")
if(NOT _dft)
  execute_process(COMMAND "${CLI}" settings write-default "${DIR}" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "Writing the default VELMORAN.DFT failed")
  endif()
endif()

# Copies the files of a source folder that are missing or older in the target.
function(copy_newer from to)
  file(GLOB_RECURSE _files RELATIVE "${from}" "${from}/*")
  foreach(_f IN LISTS _files)
    if(NOT EXISTS "${to}/${_f}" OR "${from}/${_f}" IS_NEWER_THAN "${to}/${_f}")
      get_filename_component(_sub "${to}/${_f}" DIRECTORY)
      file(MAKE_DIRECTORY "${_sub}")
      file(COPY_FILE "${from}/${_f}" "${to}/${_f}")
    endif()
  endforeach()
endfunction()

copy_newer("${SOURCE}/resources/program" "${DIR}")
copy_newer("${SOURCE}/demo" "${DIR}/demo")

# The demo table of the room deck, made by the program's own table writer:
# the set point stepped over five runs, the room's time constant held.
if(NOT EXISTS "${DIR}/demo/ROOM.TBL")
  foreach(_step IN ITEMS "new;ROOM.DCK;--vars;TSET,TAU;--runs;5"
                         "alter;ROOM.TBL;TSET;--first;1;--last;5;--from;16;--to;22"
                         "alter;ROOM.TBL;TAU;--first;1;--last;5;--from;8;--increment;0")
    execute_process(COMMAND "${CLI}" table ${_step} WORKING_DIRECTORY "${DIR}/demo" RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "Making the demo table failed at: table ${_step}")
    endif()
  endforeach()
endif()
