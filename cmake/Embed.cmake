# skv_embed(<target> <symbol> <file>): links the bytes of <file> into <target> as
#   extern "C" const unsigned char <symbol>[]; extern "C" const unsigned char <symbol>_end[];
# through the assembler's .incbin, so large files cost no compile time.
function(skv_embed target symbol file)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/embed/${symbol}.S)
    file(CONFIGURE OUTPUT ${asm} CONTENT
"    .section .rodata
    .global ${symbol}
    .global ${symbol}_end
    .balign 16
${symbol}:
    .incbin \"${file}\"
${symbol}_end:
    .byte 0
    .section .note.GNU-stack,\"\",@progbits
")
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${file})
    target_sources(${target} PRIVATE ${asm})
endfunction()
