# Makes the game's square icon from the filled-in logo: the logo's "O" in its own lettering with the gold
# spark at its top right, as an SVG and as PNGs of each size.
#   cmake -DLOGO=<filled logo.svg> -DRSVG=<rsvg-convert> -DOUTPUT=<folder> -DSIZES="16;32;..." -P ostrilon_icon.cmake
file(READ ${LOGO} svg)
string(REPLACE "width=\"640\" height=\"240\" viewBox=\"0 0 640 240\""
               "width=\"256\" height=\"256\" viewBox=\"224 18 192 192\"" svg "${svg}")
string(REPLACE ">Ostrilon<" ">O<" svg "${svg}")
string(REPLACE "translate(566 40) rotate(12)" "translate(386 52) rotate(12)" svg "${svg}")
if(NOT svg MATCHES "viewBox=\"224 18 192 192\"" OR NOT svg MATCHES ">O<" OR NOT svg MATCHES "translate\\(386 52\\)")
  message(FATAL_ERROR "${LOGO} no longer has the layout the icon is cut from: update cmake/ostrilon_icon.cmake")
endif()
file(MAKE_DIRECTORY ${OUTPUT})
file(WRITE ${OUTPUT}/ostrilon.svg "${svg}")
foreach(size IN LISTS SIZES)
  execute_process(COMMAND ${RSVG} -w ${size} -h ${size} ${OUTPUT}/ostrilon.svg -o ${OUTPUT}/ostrilon-${size}.png
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not draw the ${size}px icon")
  endif()
endforeach()
