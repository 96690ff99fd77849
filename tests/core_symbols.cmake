# Fails when the core library references an allocator or the exception machinery.
execute_process(COMMAND nm -u ${LIBRARY} OUTPUT_VARIABLE undefined RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*( U )(_Znw[a-zA-Z0-9_]*|_Zna[a-zA-Z0-9_]*|malloc|calloc|realloc|__cxa_throw|__cxa_allocate_exception|__cxa_begin_catch|__gxx_personality_v0|_Unwind_Resume)\n"
       forbidden "${undefined}")
if(forbidden)
  message(FATAL_ERROR "the core references forbidden symbols:\n${forbidden}")
endif()
message(STATUS "core is free of allocator and exception symbols")
