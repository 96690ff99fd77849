/* A small-model MZ executable without relocations: the 32-byte header, the code
   segment (offsets from 0), then the data segment (offsets from 0 again) holding
   read-only data, constructors, data, uninitialised data and the stack. */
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
    SHORT(__extra_paragraphs)              /* minimum extra paragraphs */
    SHORT(__extra_paragraphs)              /* maximum: no more than needed */
    SHORT(__code_paragraphs)               /* SS, relative to the image */
    SHORT(__stack_top)                     /* SP */
    SHORT(0)                               /* checksum */
    SHORT(_start)                          /* IP */
    SHORT(0)                               /* CS, relative to the image */
    SHORT(0x1C)                            /* relocation table */
    SHORT(0)                               /* overlay */
    LONG(0)
  }

  .text 0 : AT(0x20) {
    *(.text.crt0)
    *(.text .text.*)
    . = ALIGN(16);
  }
  __code_bytes = SIZEOF(.text);
  __code_paragraphs = __code_bytes / 16;

  .data 0 : AT(0x20 + __code_bytes) {
    *(.rodata .rodata.*)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
    *(.data .data.*)
    . = ALIGN(16);
  }
  __data_file_bytes = SIZEOF(.data);

  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }
  __stack_top = __bss_end + __stack_bytes;
  __data_bytes = __stack_top;
  __file_bytes = 0x20 + __code_bytes + __data_file_bytes;
  __extra_paragraphs = (__stack_top - __data_file_bytes + 15) / 16;

  /DISCARD/ : {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.gnu.*) *(.fini_array*)
    *(.rel.*) *(.got .got.plt .igot.plt) *(.iplt .plt)
  }
}

ASSERT(__code_bytes <= 0x10000, "code over 64 KB")
ASSERT(__stack_top <= 0xFFF0, "data and stack over 64 KB")
