/* A small-model MZ executable without relocations: the 32-byte header, the data segment
   (DS = SS, offsets from 0), then the code segment (offsets from 0 again). What stays
   resident comes first: read-only data, data, the constructor list, the background stack
   and the other uninitialised data (zeros in the file), the start-up stack, then the code.
   After the resident code come the maths in software (scripts/dos-build renames the
   sections of its objects to .software.*), kept only without an x87, and the code that runs
   only at start-up (.text.startup), which is not kept. scripts/dos-build checks that no
   resident code or data refers to the code after it. */
OUTPUT_FORMAT(binary)
ENTRY(_start)

__stack_bytes = DEFINED(__stack_bytes) ? __stack_bytes : 0x2000;

SECTIONS
{
  .header 0 : AT(0) {
    SHORT(0x5A4D)                          /* "MZ" */
    SHORT(__file_bytes % 512)              /* bytes in the last page */
    SHORT((__file_bytes + 511) / 512)      /* pages */
    SHORT(0)                               /* relocations */
    SHORT(2)                               /* header paragraphs */
    SHORT(1)                               /* minimum extra paragraphs (0 and 0 loads high) */
    SHORT(1)                               /* maximum: no more than needed */
    SHORT(0)                               /* SS, relative to the image */
    SHORT(__stack_top)                     /* SP */
    SHORT(0)                               /* checksum */
    SHORT(_start)                          /* IP */
    SHORT(__code_paragraph)                /* CS, relative to the image */
    SHORT(0x1C)                            /* relocation table */
    SHORT(0)                               /* overlay */
    LONG(0)
  }

  .data 0 : AT(0x20) {
    *(.rodata .rodata.* .software.rodata .software.rodata.*)
    *(.data .data.* .software.data .software.data.*)
    __startup_data_start = .;              /* read only before staying resident */
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
    __startup_data_end = .;
    . = ALIGN(32);
    __background_stack_start = .;
    *(.bss.BackgroundStack)
    __background_stack_end = .;
    *(.bss .bss.* .software.bss .software.bss.*)
    *(COMMON)
    . = ALIGN(16);
    __stack_bottom = .;
    . += __stack_bytes;
    __stack_top = .;
  }
  __code_paragraph = __stack_top / 16;

  .text 0 : AT(0x20 + __stack_top) {
    /* Every code section but .text.startup*, the code that runs once at start. */
    *(.text .text.[!s]* .text.s[!t]* .text.st[!a]* .text.sta[!r]* .text.star[!t]*
      .text.start[!u]* .text.startu[!p]* .text.startup[!.]*)
    . = ALIGN(16);
    __resident_code_end = .;
    /* The maths in software, kept only on a machine without a usable x87. */
    *(.software.text .software.text.*)
    . = ALIGN(16);
    __software_code_end = .;
    *(.text.startup .text.startup.*)
    . = ALIGN(16);
    __startup_end = .;
  }
  /* Paragraphs of the image that stay resident: the data segment and the resident code, and
     without an x87 the software maths. */
  __resident_paragraphs = __code_paragraph + __resident_code_end / 16;
  __software_paragraphs = __code_paragraph + __software_code_end / 16;
  __file_bytes = 0x20 + __stack_top + SIZEOF(.text);

  /DISCARD/ : {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.gnu.*) *(.fini_array*)
    *(.rel.*) *(.got .got.plt .igot.plt) *(.iplt .plt)
  }
}

ASSERT(__startup_end <= 0x10000, "code over 64 KB")
ASSERT(__stack_top <= 0xFFF0, "data and stacks over 64 KB")
