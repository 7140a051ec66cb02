# korvel_windows_resource(<output .rc>): the version resource, icon and
# manifest of the Windows executable, configured from PROJECT_VERSION. Shared by the program's
# own build and the Win32 units that read it back under Wine.
set(KORVEL_WINDOWS_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/korvel_notes.rc.in)
set(KORVEL_WINDOWS_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/korvel-notes.manifest.in)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH _korvel_packaging_dir)
cmake_path(GET _korvel_packaging_dir PARENT_PATH _korvel_root)
set(KORVEL_ICON_ICO ${_korvel_root}/assets/icon.ico)

function(korvel_windows_resource output)
    cmake_path(GET output PARENT_PATH folder)
    set(KORVEL_MANIFEST ${folder}/korvel-notes.manifest)
    configure_file(${KORVEL_WINDOWS_MANIFEST_TEMPLATE} ${KORVEL_MANIFEST} @ONLY)
    configure_file(${KORVEL_WINDOWS_RC_TEMPLATE} ${output} @ONLY)
endfunction()
