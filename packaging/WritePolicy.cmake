# Writes the polkit action for the helper at its installed path and installs it. Run at install
# time, not at configure time, because the prefix is only known then (`cmake --install --prefix`,
# CPack's /usr). Expects LETTRINO_POLICY_TEMPLATE, LETTRINO_POLICY_OUTPUT, LETTRINO_POLKIT_ACTION,
# LETTRINO_HELPER_BINDIR (absolute, or relative to the prefix) and LETTRINO_POLKIT_ACTIONS_DIR.

if(IS_ABSOLUTE "${LETTRINO_HELPER_BINDIR}")
    set(helper_dir "${LETTRINO_HELPER_BINDIR}")
else()
    set(helper_dir "${CMAKE_INSTALL_PREFIX}/${LETTRINO_HELPER_BINDIR}")
endif()
cmake_path(SET LETTRINO_POLKIT_PROGRAM NORMALIZE "${helper_dir}/lettrino-fonts")

configure_file("${LETTRINO_POLICY_TEMPLATE}" "${LETTRINO_POLICY_OUTPUT}" @ONLY)
# polkit reads actions from this one directory whatever the prefix; file(INSTALL) adds DESTDIR.
file(INSTALL DESTINATION "${LETTRINO_POLKIT_ACTIONS_DIR}" TYPE FILE FILES "${LETTRINO_POLICY_OUTPUT}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
