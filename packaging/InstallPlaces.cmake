# Where an install's helper and polkit action go, by its prefix (see WritePolicy.cmake), and the
# checks that keep `cmake --install` off the files of other installs.

# <file_var>: the action file's name; <id_var>: the action id.
function(lettrino_policy_names file_var id_var)
    cmake_path(SET prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}")
    string(REGEX REPLACE "(.)/+$" "\\1" prefix "${prefix}")
    if(prefix STREQUAL "/usr")
        set(${file_var} org.lettrino.fonts.policy PARENT_SCOPE)
        set(${id_var} org.lettrino.fonts.manage PARENT_SCOPE)
        return()
    endif()
    # polkit's action ids hold lower-case letters, digits, dots and dashes.
    string(TOLOWER "${prefix}" tag)
    string(REGEX REPLACE "[^a-z0-9]+" "-" tag "${tag}")
    string(REGEX REPLACE "^-+|-+$" "" tag "${tag}")
    if(tag STREQUAL "")
        set(tag root)
    endif()
    set(${file_var} org.lettrino.fonts.${tag}.policy PARENT_SCOPE)
    set(${id_var} org.lettrino.fonts.manage.${tag} PARENT_SCOPE)
endfunction()

# The installed lettrino-fonts for a bin directory (absolute, or relative to the prefix).
function(lettrino_helper_path var bindir)
    if(IS_ABSOLUTE "${bindir}")
        set(bin "${bindir}")
    else()
        set(bin "${CMAKE_INSTALL_PREFIX}/${bindir}")
    endif()
    cmake_path(SET helper NORMALIZE "${bin}/lettrino-fonts")
    set(${var} "${helper}" PARENT_SCOPE)
endfunction()

# Fails before anything is installed when this install would overwrite a file of a Debian package
# (--prefix /usr with the package installed: dpkg would no longer know what is on the machine, and
# removing the package would delete what this install wrote), or the polkit action of another
# install whose prefix gives the same name (/opt/Lettrino and /opt/lettrino). CPack's staging
# (DESTDIR) is not the machine's.
function(lettrino_check_install_places actions_dir bindir)
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        return()
    endif()
    lettrino_policy_names(policy_name action)
    lettrino_helper_path(helper "${bindir}")
    cmake_path(GET helper PARENT_PATH bin)
    set(policy "${actions_dir}/${policy_name}")

    find_program(dpkg_query dpkg-query)
    if(dpkg_query)
        foreach(path "${bin}/lettrino" "${helper}" "${policy}")
            execute_process(COMMAND "${dpkg_query}" -S "${path}" RESULT_VARIABLE status
                            OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(status EQUAL 0)
                string(REGEX REPLACE ":.*" "" package "${owner}")
                message(FATAL_ERROR "${path} belongs to the Debian package ${package}; nothing was "
                                    "installed. Install under another prefix (the default is "
                                    "/usr/local), or remove the package first (apt-get remove ${package}).")
            endif()
        endforeach()
    endif()

    if(EXISTS "${policy}")
        file(STRINGS "${policy}" exec_path REGEX "policykit\\.exec\\.path")
        string(REGEX MATCH ">[ \t]*([^<]*[^< \t])[ \t]*<" match "${exec_path}")
        if(NOT CMAKE_MATCH_1 STREQUAL helper)
            message(FATAL_ERROR "${policy} belongs to another install of Lettrino: its action names "
                                "${CMAKE_MATCH_1}, not ${helper}; nothing was installed. Remove that "
                                "install, or install under another prefix.")
        endif()
    endif()
endfunction()
