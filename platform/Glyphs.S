/* The labels' glyph sheet (platform/GlyphSheet.h), carried inside the program. */
    .section .rodata.marvolek_glyphs, "a"
    .balign 16
    .global marvolek_glyphs_begin
    .global marvolek_glyphs_end
marvolek_glyphs_begin:
    .incbin GLYPH_SHEET_PATH
marvolek_glyphs_end:
    .byte 0
    .section .note.GNU-stack, "", @progbits
