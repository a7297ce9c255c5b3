# Brinelore.exe's icon and version information. The icon is drawn from packaging/windows/icon.mvg (a text
# file of vector drawing commands) by ImageMagick at four sizes, so the repository holds no binary image.
enable_language(RC)
find_program(BRINELORE_IMAGEMAGICK NAMES magick convert REQUIRED)

set(resource_dir ${CMAKE_BINARY_DIR}/packaging)
set(icon_source ${CMAKE_SOURCE_DIR}/packaging/windows/icon.mvg)
set(BRINELORE_ICON ${resource_dir}/brinelore.ico)
add_custom_command(OUTPUT ${BRINELORE_ICON}
    COMMAND ${BRINELORE_IMAGEMAGICK} -background none mvg:${icon_source}
            -define icon:auto-resize=256,48,32,16 ${BRINELORE_ICON}
    DEPENDS ${icon_source}
    COMMENT "Drawing the program's icon")
add_custom_target(brinelore_icon DEPENDS ${BRINELORE_ICON})
add_dependencies(brinelore brinelore_icon)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/brinelore.rc.in ${resource_dir}/brinelore.rc @ONLY)
set_source_files_properties(${resource_dir}/brinelore.rc PROPERTIES OBJECT_DEPENDS ${BRINELORE_ICON})
target_sources(brinelore PRIVATE ${resource_dir}/brinelore.rc)
