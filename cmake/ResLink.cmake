# A link named res beside a program of the build tree, to the repository's res/: a program started from a
# working directory without res/shaders/ reads the assets of its own folder (src/app/AssetFolder.h), so
# the build folders serve as that folder just as the package's does.
function(brinelore_res_link target)
    get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT folder)
        get_target_property(folder ${target} BINARY_DIR)
    endif()
    file(MAKE_DIRECTORY ${folder})
    if(NOT EXISTS ${folder}/res AND NOT IS_SYMLINK ${folder}/res)
        # A Windows host without the right to make links builds on; its programs then need a res/ beside
        # them or a start in the repository.
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/res ${folder}/res SYMBOLIC RESULT failed)
        if(failed)
            message(STATUS "No res link in ${folder}: ${failed}")
        endif()
    endif()
endfunction()
