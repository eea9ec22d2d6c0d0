/* Liberation Sans Regular and Bold, carried inside the program for the labels. */
    .section .rodata.marvolek_fonts, "a"
    .balign 16
    .global marvolek_font_regular
    .global marvolek_font_regular_end
marvolek_font_regular:
    .incbin FONT_REGULAR_PATH
marvolek_font_regular_end:
    .balign 16
    .global marvolek_font_bold
    .global marvolek_font_bold_end
marvolek_font_bold:
    .incbin FONT_BOLD_PATH
marvolek_font_bold_end:
    .section .note.GNU-stack, "", @progbits
