# Writes the polkit action for the helper at its installed path and installs it. Run at install
# time, not at configure time, because the prefix is only known then (`cmake --install --prefix`,
# CPack's /usr). Expects LETTRINO_POLICY_TEMPLATE, LETTRINO_POLICY_OUTPUT_DIR,
# LETTRINO_HELPER_BINDIR (absolute, or relative to the prefix) and LETTRINO_POLKIT_ACTIONS_DIR.
#
# polkit has one actions folder for every install, so each install gets an action file and id of
# its own, named after its prefix, that names its own helper: the Debian package's (prefix /usr)
# org.lettrino.fonts.manage in org.lettrino.fonts.policy, and for example /usr/local's
# org.lettrino.fonts.manage.usr-local in org.lettrino.fonts.usr-local.policy. pkexec picks the
# action whose exec.path names the program it runs, so each lettrino-fonts is covered by its own.

include("${CMAKE_CURRENT_LIST_DIR}/InstallPlaces.cmake")
lettrino_policy_names(policy_name LETTRINO_POLKIT_ACTION)
lettrino_helper_path(LETTRINO_POLKIT_PROGRAM "${LETTRINO_HELPER_BINDIR}")

set(output "${LETTRINO_POLICY_OUTPUT_DIR}/${policy_name}")
configure_file("${LETTRINO_POLICY_TEMPLATE}" "${output}" @ONLY)
# polkit reads actions from this one directory whatever the prefix; file(INSTALL) adds DESTDIR.
file(INSTALL DESTINATION "${LETTRINO_POLKIT_ACTIONS_DIR}" TYPE FILE FILES "${output}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
message(STATUS "polkit action ${LETTRINO_POLKIT_ACTION} for ${LETTRINO_POLKIT_PROGRAM}")
