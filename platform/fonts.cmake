# Embeds the TTF faces behind the font names the game uses, so the program needs no
# installed fonts at run time. The files come from fonts-liberation2 and fonts-dejavu-core.
set(SKV_FONT_DIRS
    /usr/share/fonts/truetype/liberation2
    /usr/share/fonts/truetype/liberation
    /usr/share/fonts/truetype/dejavu)

function(skv_embed_font symbol filename)
    find_file(SKV_FONT_${symbol} ${filename} PATHS ${SKV_FONT_DIRS} NO_DEFAULT_PATH)
    if(NOT SKV_FONT_${symbol})
        message(FATAL_ERROR "Font ${filename} not found: run scripts/setup.sh "
            "(fonts-liberation2, fonts-dejavu-core)")
    endif()
    skv_embed(skv_platform ${symbol} ${SKV_FONT_${symbol}})
endfunction()

foreach(family Sans Mono Serif)
    string(TOLOWER ${family} lower)
    skv_embed_font(skv_font_${lower}_regular Liberation${family}-Regular.ttf)
    skv_embed_font(skv_font_${lower}_bold Liberation${family}-Bold.ttf)
    skv_embed_font(skv_font_${lower}_italic Liberation${family}-Italic.ttf)
    skv_embed_font(skv_font_${lower}_bolditalic Liberation${family}-BoldItalic.ttf)
endforeach()
skv_embed_font(skv_font_dejavu_regular DejaVuSans.ttf)
skv_embed_font(skv_font_dejavu_bold DejaVuSans-Bold.ttf)
