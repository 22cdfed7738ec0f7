# The names an install's polkit action gets from its prefix (see WritePolicy.cmake), and the
# refusal to overwrite files of the Debian package with `cmake --install`.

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

# Fails before anything is installed when a file this install would write belongs to a Debian
# package (installing with --prefix /usr over the package): dpkg would no longer know what is
# on the machine, and removing the package would delete what this install wrote. CPack's staging
# (DESTDIR) is not the machine's.
function(lettrino_refuse_package_files actions_dir bindir)
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        return()
    endif()
    find_program(dpkg_query dpkg-query)
    if(NOT dpkg_query)
        return()
    endif()
    lettrino_policy_names(policy_name action)
    if(IS_ABSOLUTE "${bindir}")
        set(bin "${bindir}")
    else()
        set(bin "${CMAKE_INSTALL_PREFIX}/${bindir}")
    endif()
    foreach(path "${bin}/lettrino" "${bin}/lettrino-fonts" "${actions_dir}/${policy_name}")
        cmake_path(SET path NORMALIZE "${path}")
        execute_process(COMMAND "${dpkg_query}" -S "${path}" RESULT_VARIABLE status OUTPUT_VARIABLE owner
                        ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(status EQUAL 0)
            string(REGEX REPLACE ":.*" "" package "${owner}")
            message(FATAL_ERROR "${path} belongs to the Debian package ${package}; nothing was installed. "
                                "Install under another prefix (the default is /usr/local), or remove "
                                "the package first (apt-get remove ${package}).")
        endif()
    endforeach()
endfunction()
