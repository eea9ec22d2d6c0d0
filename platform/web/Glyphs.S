/* The labels' glyph sheet (platform/GlyphSheet.h), carried inside the program: the same as
   platform/Glyphs.S in WebAssembly's assembler, whose data symbols need their sizes. */
    .section .rodata.marvolek_glyphs,"",@
    .globl marvolek_glyphs_begin
    .globl marvolek_glyphs_end
    .p2align 4
marvolek_glyphs_begin:
    .incbin GLYPH_SHEET_PATH
    .size marvolek_glyphs_begin, marvolek_glyphs_end - marvolek_glyphs_begin
marvolek_glyphs_end:
    .int8 0
    .size marvolek_glyphs_end, 1
