# skv_embed(<target> <symbol> <file>): links the bytes of <file> into <target> as
#   extern "C" const unsigned char <symbol>[]; extern "C" const unsigned char <symbol>_end[];
# through the assembler's .incbin, so large files cost no compile time.
function(skv_embed target symbol file)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/embed/${symbol}.S)
    # Windows objects keep constants in .rdata and know no stack note.
    if(WIN32)
        set(section ".section .rdata,\"dr\"")
        set(note "")
    else()
        set(section ".section .rodata")
        set(note "    .section .note.GNU-stack,\"\",@progbits\n")
    endif()
    file(CONFIGURE OUTPUT ${asm} CONTENT
"    ${section}
    .global ${symbol}
    .global ${symbol}_end
    .balign 16
${symbol}:
    .incbin \"${file}\"
${symbol}_end:
    .byte 0
${note}")
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${file})
    target_sources(${target} PRIVATE ${asm})
endfunction()
