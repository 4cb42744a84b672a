# Fails when a text the user reads has no finished translation in one of the .ts files: lupdate
# runs over the sources into copies of the files (new texts come in unfinished) and every
# unfinished message is named.
# -DLUPDATE=... -DSOURCES_LIST=<file of source paths, one a line> -DTS_FILES=a.ts;b.ts
#   -DOPTIONS=<lupdate options, ;-separated> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  configure_file("${ts}" "${WORK}/${name}" COPYONLY)
  execute_process(COMMAND "${LUPDATE}" ${OPTIONS} "@${SOURCES_LIST}" -ts "${WORK}/${name}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${out}${err}")
  endif()
  file(READ "${WORK}/${name}" text)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" found
    "${text}")
  string(REGEX MATCHALL "type=\"unfinished\"" all "${text}")
  list(LENGTH all unfinished)
  list(LENGTH found named)
  if(NOT unfinished EQUAL named)
    string(APPEND failures "  ${name}: ${unfinished} unfinished messages in all\n")
  endif()
  foreach(match IN LISTS found)
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" source "${match}")
    string(APPEND failures "  ${name}: ${source}\n")
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Texts without a translation (run `cmake --build <build> --target "
    "update_translations`, then translate them in translations/*.ts):\n${failures}")
endif()
message(STATUS "Every text has its translations in ${TS_FILES}")
