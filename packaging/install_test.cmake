# Installs the build into a fresh prefix and checks what a user gets there:
# the programs with their manual pages, the copyright and changelog, and
# option225-text started in the installed sample folder showing the sample's
# last close date and saying it is the sample; with the windows, the desktop
# entries naming the installed launcher and the import window, and the icon.
#   cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -DPROGRAMS=<name,name...> -P install_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

string(REPLACE "," ";" programs "${PROGRAMS}")
list(TRANSFORM programs PREPEND bin/ OUTPUT_VARIABLE expected)
list(TRANSFORM programs REPLACE "(.+)" "share/man/man1/\\1.1.gz" OUTPUT_VARIABLE manual_pages)
list(APPEND expected ${manual_pages} share/doc/option225/copyright share/doc/option225/changelog.gz)
list(APPEND expected share/option225/sample/driver share/option225/sample/data/date.day
     share/option225/sample/data/d/1/d1004 share/option225/sample/data/SAMPLE-DATA.txt)
if(option225 IN_LIST programs)
  set(WINDOW ON)
  list(APPEND expected libexec/option225/start-panel share/applications/option225.desktop
       share/applications/option225-import.desktop share/icons/hicolor/32x32/apps/option225.png)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# Today the Monday after the sample's last close, so that its data is not
# yet said to be old (faketime, as the other tests fix today).
execute_process(COMMAND ${CMAKE_COMMAND} -E env "LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1"
                        "FAKETIME=@2026-12-14 12:00:00" ${PREFIX}/bin/option225-text
                WORKING_DIRECTORY ${PREFIX}/share/option225/sample
                OUTPUT_VARIABLE panel ERROR_VARIABLE notice COMMAND_ERROR_IS_FATAL ANY)
if(NOT panel MATCHES "2026年12月11日付終値")
  message(FATAL_ERROR "the installed panel does not show the sample's last date:\n${panel}")
endif()
if(NOT notice STREQUAL "（サンプルデータ：実際の価格ではありません）\n")
  message(FATAL_ERROR "the installed sample is not marked as the sample:\n${notice}")
endif()

if(WINDOW)
  file(READ ${PREFIX}/share/applications/option225.desktop entry)
  if(NOT entry MATCHES "\nExec=${PREFIX}/libexec/option225/start-panel\n")
    message(FATAL_ERROR "the desktop entry does not start the installed launcher:\n${entry}")
  endif()
  file(READ ${PREFIX}/share/applications/option225-import.desktop entry)
  if(NOT entry MATCHES "\nExec=${PREFIX}/bin/option225-import-window\n")
    message(FATAL_ERROR "the import entry does not start the installed import window:\n${entry}")
  endif()
  file(READ ${PREFIX}/libexec/option225/start-panel launcher)
  if(NOT launcher MATCHES "exec \"${PREFIX}/bin/option225-first-run\" \"${PREFIX}/share/option225/sample\""
     OR NOT launcher MATCHES "exec \"${PREFIX}/bin/option225\"")
    message(FATAL_ERROR "the launcher does not name the installed files:\n${launcher}")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
