# One expectation line of a playtest: the dump member named by MEMBERS (members separated by spaces, array
# indices as numbers) must read EXPECTED; "null" matches a member that is JSON null. Fails naming CONTEXT.
function(expect_dump_value dump members expected context)
  string(REPLACE " " ";" path "${members}")
  string(JSON actual ERROR_VARIABLE missing GET "${dump}" ${path})
  if(NOT missing AND expected STREQUAL "null")
    # GET gives null as an empty text; the member's type tells null apart.
    string(JSON actual TYPE "${dump}" ${path})
    string(TOLOWER "${actual}" actual)
  endif()
  if(missing)
    message(FATAL_ERROR "${context}: the dump has no ${members}: ${missing}")
  endif()
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${context}: ${members} is \"${actual}\", expected \"${expected}\"")
  endif()
endfunction()
