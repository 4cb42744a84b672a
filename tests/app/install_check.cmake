# Installs the build tree BUILD_DIR under PREFIX and checks that every file a desktop needs is
# there: both programs, the icon at its three sizes and a desktop entry that starts morivane.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path
    bin/morivane
    bin/morivane-cli
    share/icons/hicolor/16x16/apps/morivane.png
    share/icons/hicolor/32x32/apps/morivane.png
    share/icons/hicolor/48x48/apps/morivane.png
    share/applications/morivane.desktop)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/morivane.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=morivane" "Icon=morivane")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks the line ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
