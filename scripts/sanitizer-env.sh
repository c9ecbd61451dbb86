# Sourced by the sanitizer and fuzz scripts (with $root set to the source
# folder): a sanitizer report ends the process with a failure, leaks are
# checked at exit, and stacks are unwound in full so that the suppressions
# (scripts/asan.supp, scripts/lsan.supp) match their frames.
# The sanitizer's own record of each thread's dynamic TLS can hold a stale
# range when the leak check runs at exit (seen when media threads run without a
# sound server); scanning it crashes the checker ("Tracer caught signal 11").
# Untracked, those blocks are found as the dynamic linker's allocations and
# scanned all the same, so the leak check stays whole.
# The suppressions name functions, which only a symbolized stack shows: the
# symbolizer of the clang that built the tree is named outright (llvm-14 puts
# it beside clang, not on PATH), and a machine without it stops here rather
# than failing every test that loads Qt Multimedia or glib with a leak report.
symbolizer=$(dirname "$(readlink -f "$(command -v clang++)")")/llvm-symbolizer
if [ ! -x "$symbolizer" ]; then
  echo "sanitizer-env: no llvm-symbolizer beside clang++ ($symbolizer): install llvm-14" >&2
  exit 1
fi
export ASAN_SYMBOLIZER_PATH=$symbolizer
export ASAN_OPTIONS=${ASAN_OPTIONS:-external_symbolizer_path=$symbolizer:detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:fast_unwind_on_malloc=0:intercept_tls_get_addr=0:suppressions=$root/scripts/asan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-external_symbolizer_path=$symbolizer:print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-external_symbolizer_path=$symbolizer:suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen
# On the virtual display, Qt would draw windows and video frames through
# Mesa's software OpenGL, which compiles its shaders with LLVM and registers
# their unwind tables with libgcc; the next unwind sorts them under libgcc's
# lock and allocates there, and the sanitizer's full unwind of that allocation
# waits on the same lock for ever.  Mesa's renderer that compiles nothing is
# too slow for video beside other tests, so Qt draws without OpenGL here.
export QT_XCB_GL_INTEGRATION=${QT_XCB_GL_INTEGRATION:-none}
