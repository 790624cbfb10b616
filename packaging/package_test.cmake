# Makes the Debian package of the build as `cpack -G DEB` does, into a folder
# of its own, and runs Debian's package checker lintian on it: any error or
# warning fails, but for the ones the package itself overrides.
# With WEB_PAGE on, the package must hold the web edition's page too: the
# site folder SITE as the web build wrote it.
#   cmake -DCPACK=<cpack> -DLINTIAN=<lintian> -DBUILD=<build folder> -DOUT=<empty folder>
#         -DWEB_PAGE=<ON|OFF> -DSITE=<site folder> -P package_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${OUT}
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
file(GLOB package ${OUT}/*.deb)
if(failed OR NOT package)
  message("${log}")
  message(FATAL_ERROR "cpack made no package")
endif()

if(WEB_PAGE)
  # The page's folder holds the build's site folder, file for file.
  execute_process(COMMAND dpkg-deb --contents ${package} OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\\./usr/share/option225/web/[^\n]*[^/\n]\n" packaged "${contents}")
  list(TRANSFORM packaged REPLACE "^\\./usr/share/option225/web/(.*)\n$" "\\1")
  list(SORT packaged)
  file(GLOB_RECURSE site LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
  list(SORT site)
  if(NOT packaged STREQUAL site OR NOT "index.html" IN_LIST site)
    message(FATAL_ERROR "the package's web page is not the site folder ${SITE}:\n${packaged}\n!=\n${site}")
  endif()
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning --show-overrides ${package}
                OUTPUT_VARIABLE findings RESULT_VARIABLE failed)
message("lintian ${package}:\n${findings}")
if(failed)
  message(FATAL_ERROR "lintian: errors or warnings that the package does not override (the package is kept)")
endif()
file(REMOVE_RECURSE ${OUT})
