# The desktop menu's launcher with stand-ins for the programs it starts:
# while ~/option225 holds no `driver` it starts the first-run window with the
# sample folder, once it does the panel in ~/option225.
#   cmake -DPREFIX=<scratch folder> -P launcher_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
set(BINDIR bin)
set(LIBEXECDIR libexec)
set(DATADIR share)
set(OUT ${PREFIX}/launcher)
include(${CMAKE_CURRENT_LIST_DIR}/launcher_files.cmake)

# The panel's stand-in tells its working folder, the first-run window's its
# arguments.
file(MAKE_DIRECTORY ${PREFIX}/bin)
file(WRITE ${PREFIX}/bin/option225 "#!/bin/sh\necho \"option225 in $(pwd -P)\"\n")
file(WRITE ${PREFIX}/bin/option225-first-run "#!/bin/sh\necho \"option225-first-run $*\"\n")
file(CHMOD ${PREFIX}/bin/option225 ${PREFIX}/bin/option225-first-run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(expect_start home expected)
  execute_process(COMMAND env HOME=${home} sh ${OUT}/start-panel WORKING_DIRECTORY ${PREFIX}
                  OUTPUT_VARIABLE started ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT started STREQUAL "${expected}\n")
    message(FATAL_ERROR "with HOME=${home} the launcher started\n${started}${errors}(status ${status}), not\n${expected}")
  endif()
endfunction()

set(home ${PREFIX}/home)
file(MAKE_DIRECTORY ${home})
file(REAL_PATH ${home} home)
set(first_run "option225-first-run ${PREFIX}/share/option225/sample")
expect_start(${home} "${first_run}")
# A folder without `driver` is no data of the user's yet.
file(MAKE_DIRECTORY ${home}/option225/data)
expect_start(${home} "${first_run}")
file(WRITE ${home}/option225/driver "data/\n")
expect_start(${home} "option225 in ${home}/option225")
file(REMOVE_RECURSE ${PREFIX})
