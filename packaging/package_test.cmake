# Makes the Debian package of the build as `cpack -G DEB` does, into a folder
# of its own, and runs Debian's package checker lintian on it: any error or
# warning fails, but for the ones the package itself overrides.
# With WEB_PAGE on, the package must hold the web edition's page too.
#   cmake -DCPACK=<cpack> -DLINTIAN=<lintian> -DBUILD=<build folder> -DOUT=<empty folder>
#         -DWEB_PAGE=<ON|OFF> -P package_test.cmake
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
  execute_process(COMMAND dpkg-deb --contents ${package} OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
  foreach(file index.html option225.wasm option225-wasm.js chart.js option225-chart.js fonts/ipag-subset.ttf
               fonts/IPA-Font-License.txt artwork/banner.png)
    if(NOT contents MATCHES "\\./usr/share/option225/web/${file}\n")
      message(FATAL_ERROR "the package lacks the web page's ${file}:\n${contents}")
    endif()
  endforeach()
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning --show-overrides ${package}
                OUTPUT_VARIABLE findings RESULT_VARIABLE failed)
message("lintian ${package}:\n${findings}")
if(failed)
  message(FATAL_ERROR "lintian: errors or warnings that the package does not override (the package is kept)")
endif()
file(REMOVE_RECURSE ${OUT})
