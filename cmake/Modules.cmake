# One static library per folder of src/. A module's headers are reachable only through an include root that
# holds that module alone, so a file sees the headers of the modules its target links and no others: an
# include that points the wrong way fails to build.
set(BRINELORE_MODULE_ROOTS ${CMAKE_BINARY_DIR}/module-includes)

# brinelore_module(<name> [EXCLUDE <files...>] [PUBLIC <targets...>] [PRIVATE <targets...>]): the sources
# are the .cpp files of src/<name>/ but the excluded ones.
function(brinelore_module name)
    cmake_parse_arguments(MODULE "" "" "EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
    foreach(excluded ${MODULE_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${name}/${excluded})
    endforeach()
    set(root ${BRINELORE_MODULE_ROOTS}/${name})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${name})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
    endif()
    add_library(brinelore_${name} STATIC ${sources})
    target_include_directories(brinelore_${name} PUBLIC ${root})
    target_link_libraries(brinelore_${name} PUBLIC ${MODULE_PUBLIC} PRIVATE ${MODULE_PRIVATE})
    brinelore_warnings(brinelore_${name})
endfunction()

# An include root holding single headers of another module, for the one dependency the design fixes
# against the direction of the modules.
function(brinelore_header_root name)
    set(root ${BRINELORE_MODULE_ROOTS}/${name})
    foreach(header ${ARGN})
        get_filename_component(folder ${header} DIRECTORY)
        file(MAKE_DIRECTORY ${root}/${folder})
        if(NOT EXISTS ${root}/${header})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${header} ${root}/${header} SYMBOLIC)
        endif()
    endforeach()
endfunction()
