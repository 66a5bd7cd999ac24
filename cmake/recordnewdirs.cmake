# Run by the install before it writes a file: adds to the record every folder in
# TIVORO_INSTALL_DIRS (relative to the prefix) that does not exist yet, with its missing parents.
# Folders recorded by an earlier install stay recorded until an uninstall removes them.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(new_dirs "")
if(EXISTS "${TIVORO_NEW_DIRS_RECORD}")
    file(STRINGS "${TIVORO_NEW_DIRS_RECORD}" new_dirs)
endif()
foreach(dir IN LISTS TIVORO_INSTALL_DIRS)
    set(path "${root}/${dir}")
    # The prefix itself counts too when the install is what makes it.
    while(path AND NOT EXISTS "${path}")
        list(APPEND new_dirs "${path}")
        get_filename_component(parent "${path}" DIRECTORY)
        if(parent STREQUAL path)
            break()
        endif()
        set(path "${parent}")
    endwhile()
endforeach()
list(REMOVE_DUPLICATES new_dirs)
list(JOIN new_dirs "\n" text)
file(WRITE "${TIVORO_NEW_DIRS_RECORD}" "${text}\n")
