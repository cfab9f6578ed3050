# The string source library, built once for the whole project and linked into
# each text-showing deliverable (travdesk, travnum, dbkeeper, trvg) and into
# the satellites. Any folder may include this file, whichever folders a
# build takes, so the target exists before its first user.
include_guard(GLOBAL)

set(_trv_stringsource_dir "${CMAKE_CURRENT_LIST_DIR}")

function(_trv_define_stringsource)
  add_library(trv_stringsource STATIC "${_trv_stringsource_dir}/src/string_source.cpp")
  target_include_directories(trv_stringsource PUBLIC "${_trv_stringsource_dir}/include")
  target_link_libraries(trv_stringsource PUBLIC trv_automation trv_text)
  # Each shared library keeps a private copy: nothing binds across them.
  set_target_properties(trv_stringsource PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
_trv_define_stringsource()
