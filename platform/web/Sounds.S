/* The game's sound archive in the page: an empty one (no sounds are played there yet), in the
   archive's own format: magic, count 0, data starting right after the 16-byte header. */
    .section .rodata.marvolek_sounds,"",@
    .globl marvolek_sounds_begin
    .globl marvolek_sounds_end
    .p2align 4
marvolek_sounds_begin:
    .int8 77
    .int8 86
    .int8 75
    .int8 80
    .int8 65
    .int8 75
    .int8 49
    .int8 0
    .int8 0
    .int8 0
    .int8 0
    .int8 0
    .int8 16
    .int8 0
    .int8 0
    .int8 0
    .size marvolek_sounds_begin, marvolek_sounds_end - marvolek_sounds_begin
marvolek_sounds_end:
    .int8 0
    .size marvolek_sounds_end, 1
