# Every dependency comes from the platform's packages; the OpenGL loader is generated at configure time.
find_package(PkgConfig REQUIRED)
find_package(OpenGL REQUIRED)
find_package(glfw3 3.3 REQUIRED)
find_package(glm REQUIRED)
find_package(assimp REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# OpenGL 4.6 core loader, generated from the Khronos registry files that ship with GLAD (no download).
set(GLAD_DIR ${CMAKE_BINARY_DIR}/glad)
if(NOT EXISTS ${GLAD_DIR}/src/gl.c)
    find_program(GLAD_EXECUTABLE glad REQUIRED)
    execute_process(
        COMMAND ${GLAD_EXECUTABLE} --api gl:core=4.6 --out-path ${GLAD_DIR} --reproducible --quiet c
        RESULT_VARIABLE GLAD_RESULT)
    if(NOT GLAD_RESULT EQUAL 0 OR NOT EXISTS ${GLAD_DIR}/src/gl.c)
        message(FATAL_ERROR "GLAD could not generate the OpenGL loader")
    endif()
endif()
add_library(glad STATIC ${GLAD_DIR}/src/gl.c)
target_include_directories(glad SYSTEM PUBLIC ${GLAD_DIR}/include)

# Dear ImGui back ends are compiled from the sources the imgui package ships.
find_path(IMGUI_BACKEND_SOURCES imgui_impl_glfw.cpp
    PATHS /usr/share/doc/libimgui-dev/examples/backends /usr/share/imgui/backends ${IMGUI_BACKENDS_DIR}
    REQUIRED)
find_path(IMGUI_BACKEND_HEADERS imgui_impl_glfw.h PATH_SUFFIXES imgui/backends REQUIRED)
add_library(imgui_backends STATIC
    ${IMGUI_BACKEND_SOURCES}/imgui_impl_glfw.cpp
    ${IMGUI_BACKEND_SOURCES}/imgui_impl_opengl3.cpp)
target_include_directories(imgui_backends SYSTEM PUBLIC ${IMGUI_BACKEND_HEADERS})
target_link_libraries(imgui_backends PUBLIC PkgConfig::IMGUI glfw OpenGL::GL ${CMAKE_DL_LIBS})

# Every target that shares glm types builds them with the same settings.
add_library(brinelore_glm INTERFACE)
target_link_libraries(brinelore_glm INTERFACE glm::glm)
target_compile_definitions(brinelore_glm INTERFACE GLM_FORCE_CTOR_INIT)
