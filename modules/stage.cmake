# Stages the data beside the program: ${R8_STAGE_DIR}/modules/ gets setting/, i18n/, gun/,
# media/, img/ and an empty macro/. Shipped read-only files (the defaults, languages, media,
# pictures) are refreshed on every build; files the user changes (setting/apConfig.bin,
# setting/p1.bin .. p10.bin, gun/*.bin, macro/*) are created from the shipped files only when
# missing and never overwritten.
#
# This file is both included by modules/CMakeLists.txt (it then defines the target r8stage) and
# run by that target in script mode (cmake -DR8_STAGE_SRC=... -DR8_STAGE_DST=... -P stage.cmake).

if(CMAKE_SCRIPT_MODE_FILE)
    if(NOT R8_STAGE_SRC OR NOT R8_STAGE_DST)
        message(FATAL_ERROR "stage.cmake: R8_STAGE_SRC and R8_STAGE_DST are required")
    endif()

    # Copies every file under src/<folder> to dst/<folder>: refreshed when `refresh`, else
    # only when missing. Hidden files (.gitkeep) are not staged.
    function(r8_stage_folder folder refresh)
        file(MAKE_DIRECTORY "${R8_STAGE_DST}/${folder}")
        file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${R8_STAGE_SRC}/${folder}"
            "${R8_STAGE_SRC}/${folder}/*")
        foreach(f IN LISTS files)
            if(f MATCHES "(^|/)\\.")
                continue()
            endif()
            set(src "${R8_STAGE_SRC}/${folder}/${f}")
            set(dst "${R8_STAGE_DST}/${folder}/${f}")
            if(refresh)
                file(COPY_FILE "${src}" "${dst}" ONLY_IF_DIFFERENT)
            elseif(NOT EXISTS "${dst}")
                get_filename_component(dir "${dst}" DIRECTORY)
                file(MAKE_DIRECTORY "${dir}")
                file(COPY_FILE "${src}" "${dst}")
            endif()
        endforeach()
    endfunction()

    # Creates dst from src when dst is missing.
    function(r8_stage_once src dst)
        if(EXISTS "${src}" AND NOT EXISTS "${dst}")
            file(COPY_FILE "${src}" "${dst}")
        endif()
    endfunction()

    set(setting_src "${R8_STAGE_SRC}/setting")
    set(setting_dst "${R8_STAGE_DST}/setting")
    file(MAKE_DIRECTORY "${setting_dst}")
    foreach(f apConfigD.bin pD.bin)
        if(EXISTS "${setting_src}/${f}")
            file(COPY_FILE "${setting_src}/${f}" "${setting_dst}/${f}" ONLY_IF_DIFFERENT)
        endif()
    endforeach()
    r8_stage_once("${setting_src}/apConfigD.bin" "${setting_dst}/apConfig.bin")
    foreach(n RANGE 1 10)
        r8_stage_once("${setting_src}/pD.bin" "${setting_dst}/p${n}.bin")
    endforeach()

    r8_stage_folder(i18n TRUE)
    r8_stage_folder(media TRUE)
    r8_stage_folder(img TRUE)
    r8_stage_folder(gun FALSE)
    r8_stage_folder(macro FALSE)
    return()
endif()

add_custom_target(r8stage ALL
    COMMAND ${CMAKE_COMMAND} -DR8_STAGE_SRC=${CMAKE_CURRENT_SOURCE_DIR}
            -DR8_STAGE_DST=${R8_STAGE_DIR}/modules -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Staging modules/ beside the program"
    VERBATIM)

# Building the program alone stages its data too; the program's target is defined later in the
# configure run, so the dependency is added once the top folder has been read.
function(r8_stage_for_program)
    if(TARGET r8config)
        add_dependencies(r8config r8stage)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL r8_stage_for_program)
