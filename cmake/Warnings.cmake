# Warnings every project target uses; -Werror when RECALLPAD_WERROR is on (CI).
function(rp_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
  if(RECALLPAD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
