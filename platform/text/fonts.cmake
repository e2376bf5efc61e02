# The TTF faces behind the font names the game uses, from fonts-liberation2 and
# fonts-dejavu-core: embedded, so that the program needs no installed fonts at run time, or
# with SKV_SYSTEM_FONTS read from the folders found here when the program runs.
set(SKV_FONT_DIRS
    /usr/share/fonts/truetype/liberation2
    /usr/share/fonts/truetype/liberation
    /usr/share/fonts/truetype/dejavu)

function(skv_find_font variable filename)
    # The build machine's faces, also in a cross build.
    find_file(SKV_FONT_${variable} ${filename} PATHS ${SKV_FONT_DIRS} NO_DEFAULT_PATH
        NO_CMAKE_FIND_ROOT_PATH)
    if(NOT SKV_FONT_${variable})
        message(FATAL_ERROR "Font ${filename} not found: run scripts/setup.sh "
            "(fonts-liberation2, fonts-dejavu-core)")
    endif()
endfunction()

set(skv_font_files "")
foreach(family Sans Mono Serif)
    string(TOLOWER ${family} lower)
    foreach(style Regular Bold Italic BoldItalic)
        string(TOLOWER ${style} style_lower)
        skv_find_font(${lower}_${style_lower} Liberation${family}-${style}.ttf)
        list(APPEND skv_font_files ${lower}_${style_lower})
    endforeach()
endforeach()
skv_find_font(dejavu_regular DejaVuSans.ttf)
skv_find_font(dejavu_bold DejaVuSans-Bold.ttf)
list(APPEND skv_font_files dejavu_regular dejavu_bold)

if(SKV_SYSTEM_FONTS)
    get_filename_component(liberation_dir ${SKV_FONT_sans_regular} DIRECTORY)
    get_filename_component(dejavu_dir ${SKV_FONT_dejavu_regular} DIRECTORY)
    target_compile_definitions(skv_platform_text PRIVATE SKV_SYSTEM_FONTS=1
        SKV_LIBERATION_DIR="${liberation_dir}" SKV_DEJAVU_DIR="${dejavu_dir}")
else()
    foreach(face IN LISTS skv_font_files)
        skv_embed(skv_platform_text skv_font_${face} ${SKV_FONT_${face}})
    endforeach()
endif()
