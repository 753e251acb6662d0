# Writes the server's man page, ostrilon-server.8, from its --help text: one entry per flag, with the
# environment variable that sets it.
#   cmake -DSERVER=<ostrilon-server> -DVERSION=<x.y.z> -DOUTPUT=<file> -P ostrilon_server_man.cmake
execute_process(COMMAND ${SERVER} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${SERVER} --help failed")
endif()
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
# Semicolons in the texts would split CMake's list: carry them as a marker until the page is written.
string(REPLACE ";" "@SEMICOLON@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  (\\\\-\\\\-[a-z\\\\-]+)  (.*)  \\[([A-Z_]+)\\]$")
    string(APPEND options ".TP\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_2}\n(environment: \\fB${CMAKE_MATCH_3}\\fP)\n")
  elseif(line MATCHES "^  (\\\\-\\\\-[a-z\\\\-]+)  (.*)$")
    string(APPEND options ".TP\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_2}\n")
  endif()
endforeach()
string(REPLACE "@SEMICOLON@" ";" options "${options}")
file(WRITE ${OUTPUT} ".TH OSTRILON\\-SERVER 8 \"December 2026\" \"Ostrilon ${VERSION}\" \"System Administration\"
.SH NAME
ostrilon\\-server \\- the Ostrilon community server
.SH SYNOPSIS
.B ostrilon\\-server
.RI [ \\-\\-flag \" value\" | \\-\\-flag=value ]...
.SH DESCRIPTION
.B ostrilon\\-server
serves the game's community: shared levels and their pictures, share pages, cloud saves, messages,
the new-version answer and the remote configuration, over HTTP. Each flag can also be given by its
environment variable; a flag on the command line wins.
.PP
The packaged service, ostrilon\\-server.service, runs it as the system user
.B ostrilon
with its settings from
.I /etc/ostrilon/server.env
and its SQLite file under
.IR /var/lib/ostrilon .
.SH OPTIONS
${options}.SH FILES
.TP
.I /etc/ostrilon/server.env
The service's settings, one OSTRILON_* variable per line.
.TP
.I /var/lib/ostrilon/server.sqlite
The service's database.
.SH SEE ALSO
.BR ostrilon (6)
")
