# Warnings are errors on the project's own targets only; third-party sources keep their defaults.
function(brinelore_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /WX)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            # The scene's drawables hide Geometry's one-argument draw on purpose with draws of their own, and
            # are values destroyed as their own type, never through a base pointer.
            target_compile_options(${target} PRIVATE -Wno-overloaded-virtual -Wno-delete-non-abstract-non-virtual-dtor)
        endif()
    endif()
endfunction()
