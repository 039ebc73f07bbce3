# tb_add_jvm_test(NAME name JAR jar LIBRARY_DIR dir MAIN class [ARGS ...]): a Java program run by
# ctest in the JDK's VM, which loads our native library from LIBRARY_DIR. -Xcheck:jni makes the VM
# complain about pending exceptions and leaked local references, and any such complaint fails it.
function(tb_add_jvm_test)
  cmake_parse_arguments(PARSE_ARGV 0 jvm "" "NAME;JAR;LIBRARY_DIR;MAIN" "ARGS")
  add_test(NAME ${jvm_NAME}
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.library.path=${jvm_LIBRARY_DIR} -cp ${jvm_JAR} ${jvm_MAIN}
            ${jvm_ARGS})
  # As in every test: no display and no sound device, whatever the shell has.
  set(environment SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
  if(TINDLEBAY_SANITIZE)
    # The java launcher is not instrumented, so the sanitizer runtime has to be loaded first. The VM
    # uses SIGSEGV for its own null checks and safepoints and keeps its memory until exit, so the
    # sanitizer leaves those signals to it and does not report the VM's memory as leaked.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
      OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND environment "LD_PRELOAD=${asan_runtime}" "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
  endif()
  set_tests_properties(${jvm_NAME} PROPERTIES
    FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method|JNI local refs"
    ENVIRONMENT "${environment}")
endfunction()
