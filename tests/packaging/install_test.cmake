# Installs the build into a fresh prefix outside the build tree and checks the layout and that the
# installed programs run with no environment: the game boots headless on the installed assets, the
# server answers --help.
#   cmake -DBUILD=<build folder> -DWORK=<scratch folder> -P install_test.cmake
string(RANDOM LENGTH 8 tag)
set(prefix /tmp/ostrilon-install-${tag})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed\n${out}\n${err}")
endif()

set(failures "")
foreach(file games/ostrilon bin/ostrilon-server share/ostrilon/assets/assets.root
             share/ostrilon/assets-generated/assets.root share/ostrilon/assets-generated/Art/atlases/ui.atlas.json
             share/applications/com.corvane.Ostrilon.desktop share/metainfo/com.corvane.Ostrilon.metainfo.xml
             share/icons/hicolor/16x16/apps/ostrilon.png share/icons/hicolor/256x256/apps/ostrilon.png
             share/icons/hicolor/scalable/apps/ostrilon.svg share/man/man6/ostrilon.6.gz
             share/man/man8/ostrilon-server.8.gz lib/systemd/system/ostrilon-server.service
             share/ostrilon-server/server.env)
  if(NOT EXISTS ${prefix}/${file})
    string(APPEND failures "missing ${file}\n")
  endif()
endforeach()
file(READ ${prefix}/share/applications/com.corvane.Ostrilon.desktop desktop)
if(NOT desktop MATCHES "MimeType=x-scheme-handler/zeviziviri;" OR NOT desktop MATCHES "Exec=ostrilon %u")
  string(APPEND failures "the desktop entry does not open zeviziviri links\n")
endif()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${prefix}/share/applications/com.corvane.Ostrilon.desktop
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR out MATCHES "error" OR err MATCHES "error")
    string(APPEND failures "desktop-file-validate: ${out}${err}\n")
  endif()
endif()
find_program(appstream appstreamcli)
if(appstream)
  execute_process(COMMAND ${appstream} validate --no-net ${prefix}/share/metainfo/com.corvane.Ostrilon.metainfo.xml
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    string(APPEND failures "appstreamcli validate: ${out}${err}\n")
  endif()
endif()

execute_process(COMMAND env -i SDL_AUDIODRIVER=dummy ${prefix}/games/ostrilon --headless --data-dir ${WORK}/data
                        --server http://127.0.0.1:9/ --frames 30 --dump ${WORK}/dump.json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
if(NOT code EQUAL 0)
  string(APPEND failures "the installed game exits with ${code}\n${out}\n${err}\n")
else()
  file(READ ${WORK}/data/ostrilon.log log)
  string(FIND "${log}" "assets from ${prefix}/share/ostrilon/assets and ${prefix}/share/ostrilon/assets-generated"
         at)
  if(at EQUAL -1)
    string(APPEND failures "the installed game does not use the installed assets\n${log}\n")
  endif()
  file(READ ${WORK}/dump.json dump)
  string(JSON state ERROR_VARIABLE missing GET "${dump}" end game state)
  if(missing)
    string(APPEND failures "no \"end\" dump: ${missing}\n")
  endif()
endif()
execute_process(COMMAND env -i ${prefix}/bin/ostrilon-server --help RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "usage: ostrilon-server")
  string(APPEND failures "the installed server does not answer --help\n")
endif()
file(REMOVE_RECURSE ${prefix})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
