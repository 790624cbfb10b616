# Makes the manual page of one program from its --help and --version with
# help2man, gzipped as Debian wants it, and checks that the help gave every
# section a page needs.
#   cmake -DHELP2MAN=<help2man> -DPROGRAM=<program file> -DWHATIS=<one line>
#         -DOTHERS=<name,name...> -DDATE=<seconds since 1970> -DOUT=<page.1.gz>
#         -P manual_page.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(name ${PROGRAM} NAME)
string(REGEX REPLACE "\\.gz$" "" page ${OUT})

# SEE ALSO names the other programs of the package.
string(REPLACE "," ";" others "${OTHERS}")
list(TRANSFORM others REPLACE "(.+)" ".BR \\1 (1)")
list(JOIN others ",\n" see_also)
file(WRITE ${page}.h2m "[SEE ALSO]\n${see_also}\n")

# The page carries the date of the version, not of the build.
set(ENV{SOURCE_DATE_EPOCH} ${DATE})
execute_process(COMMAND ${HELP2MAN} --no-info --section=1 --locale=C.UTF-8 "--name=${WHATIS}"
                        --include=${page}.h2m --output=${page} ${PROGRAM}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${page}.h2m)

# help2man knows the headings Files and Examples but takes "Exit status:"
# for a subsection of the one before; it is a section of its own.
file(READ ${page} text)
string(REPLACE ".SS \"Exit status:\"" ".SH \"EXIT STATUS\"" text "${text}")
foreach(section SYNOPSIS DESCRIPTION OPTIONS FILES "\"EXIT STATUS\"" EXAMPLES "\"SEE ALSO\"")
  string(FIND "${text}" "\n.SH ${section}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page of ${name} has no ${section} section: is its --help in the shape help2man reads?")
  endif()
endforeach()
file(WRITE ${page} "${text}")
execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
