# morivane-cli's log and error lines in one locale: English text in the default (Japanese) mode
# gives the count line and the hint that no clause mark was found.
# -DCLI=... -DLOCALE=C|en_US.UTF-8|ja_JP.UTF-8 -DWORK=<scratch folder> -DEXPECT=<regexes, ;-separated>
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/text.txt" "the cat sat on the mat and the cat sat on the hat\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_MESSAGES --unset=LANG
    LC_ALL=${LOCALE} "${CLI}" "${WORK}/text.txt"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status} under ${LOCALE}:\n${err}")
endif()
foreach(pattern IN LISTS EXPECT)
  if(NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "under ${LOCALE}, standard error lacks /${pattern}/:\n${err}")
  endif()
endforeach()
# A missing file: the error line names it and stays one line.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=${LOCALE} "${CLI}" "${WORK}/missing.txt"
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "^morivane-cli: [^\n]*missing.txt[^\n]*\n$")
  message(FATAL_ERROR "a missing file under ${LOCALE}: status ${status}, ${err}")
endif()
