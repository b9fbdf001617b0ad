# cmake -DMODE=install|entry|metainfo|man|icons|versions|licence -DBUILD=<build dir>
#       -DROOT=<install prefix> -DSOURCE=<source dir> -DVERSION=<project version>
#       -DSCRATCH=<scratch dir> -P check_packaging.cmake
#
# install puts the build into ROOT and checks the list of files; the other
# modes check what landed there. A missing checker skips, unless
# INTERSECT3D_NO_SKIPS is set (CI sets it), when it fails.

function(need_tool var name package)
  find_program(${var} ${name})
  set(${var} ${${var}} PARENT_SCOPE)
  if(NOT ${var})
    if(DEFINED ENV{INTERSECT3D_NO_SKIPS})
      message(FATAL_ERROR "${MODE}: ${name} is not installed (Debian package ${package})")
    endif()
    message("SKIPPED: ${name} is not installed (Debian package ${package})")
  endif()
endfunction()

# Runs the command and fails unless it succeeds and prints nothing on either stream.
function(expect_silent_success what)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${what}: status ${status}\n${out}${err}")
  endif()
endfunction()

set(share ${ROOT}/share)

if(MODE STREQUAL "install")
  file(REMOVE_RECURSE ${ROOT})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${ROOT}
                  OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "install: cmake --install failed with status ${status}")
  endif()
  file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*)
  list(SORT installed)
  set(expected
      bin/intersect3d
      bin/intersect3d-batch)
  # The library's files, when the build makes it (BUILD_TYPE: its configuration, lower case).
  if(LIBRARY)
    list(APPEND expected
      include/intersect3d/distance.h
      include/intersect3d/exact.h
      include/intersect3d/export.h
      include/intersect3d/faults.h
      include/intersect3d/intersect3d.h
      include/intersect3d/intersection.h
      include/intersect3d/number_text.h
      include/intersect3d/records.h
      include/intersect3d/version.h
      lib/cmake/Intersect3D/Intersect3DConfig.cmake
      lib/cmake/Intersect3D/Intersect3DConfigVersion.cmake
      lib/cmake/Intersect3D/Intersect3DTargets-${BUILD_TYPE}.cmake
      lib/cmake/Intersect3D/Intersect3DTargets.cmake
      lib/libintersect3d.a
      lib/libintersect3d.so
      lib/libintersect3d.so.1
      lib/libintersect3d.so.${VERSION}
      lib/pkgconfig/intersect3d.pc)
  endif()
  list(APPEND expected
      share/applications/intersect3d.desktop
      share/doc/intersect3d/LICENSE
      share/icons/hicolor/128x128/apps/intersect3d.png
      share/icons/hicolor/16x16/apps/intersect3d.png
      share/icons/hicolor/22x22/apps/intersect3d.png
      share/icons/hicolor/24x24/apps/intersect3d.png
      share/icons/hicolor/256x256/apps/intersect3d.png
      share/icons/hicolor/32x32/apps/intersect3d.png
      share/icons/hicolor/48x48/apps/intersect3d.png
      share/icons/hicolor/64x64/apps/intersect3d.png
      share/icons/hicolor/scalable/apps/intersect3d.svg
      share/intersect3d/intersect3d-batch.schema.json
      share/man/man1/intersect3d-batch.1
      share/man/man1/intersect3d.1
      share/metainfo/org.intersect3d.intersect3d.metainfo.xml
      share/pixmaps/intersect3d.xpm)
  # The pages and example files, whichever the source holds.
  file(GLOB pages LIST_DIRECTORIES false RELATIVE ${SOURCE} ${SOURCE}/docs/*.md
       ${SOURCE}/docs/*.png ${SOURCE}/examples/*.txt)
  list(TRANSFORM pages PREPEND share/doc/intersect3d/)
  list(APPEND expected share/doc/intersect3d/README.md ${pages})
  if(PYTHON_DIR)
    foreach(name __init__.py __init__.pyi py.typed ${PYTHON_MODULE})
      list(APPEND expected ${PYTHON_DIR}/intersect3d/${name})
    endforeach()
  endif()
  list(SORT expected)
  if(NOT installed STREQUAL expected)
    string(REPLACE ";" "\n  " installed "${installed}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "install: files differ.\n--- expected:\n  ${expected}\n--- installed:\n  ${installed}")
  endif()
  # The Python package imports from the prefix and answers.
  if(PYTHON_DIR)
    set(preload "")
    if(PYTHON_PRELOAD)
      set(preload "LD_PRELOAD=${PYTHON_PRELOAD}" ASAN_OPTIONS=detect_leaks=0)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${ROOT}/${PYTHON_DIR} ${preload}
                            PYTHONDONTWRITEBYTECODE=1 ${PYTHON} -c
                    "import intersect3d; r = intersect3d.intersect([[0, 0, 0], [2, 0, 0]], [[1, -1, 0], [1, 1, 0]]); print(intersect3d.__file__, r.kind, list(r.p))"
                    OUTPUT_VARIABLE said RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT said MATCHES "^${ROOT}/.*intersect3d/__init__.py point \\[1\\.0, 0\\.0, 0\\.0\\]")
      message(FATAL_ERROR "install: the installed Python package: status ${status}: ${said}")
    endif()
  endif()
  # The installed programs start from where they were put.
  foreach(program "intersect3d;--version" "intersect3d-batch;--help")
    list(POP_FRONT program name)
    execute_process(COMMAND ${ROOT}/bin/${name} ${program} OUTPUT_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "install: bin/${name} ${program}: status ${status}")
    endif()
  endforeach()

elseif(MODE STREQUAL "entry")
  need_tool(validate desktop-file-validate desktop-file-utils)
  if(NOT validate)
    return()
  endif()
  # Hints count: the entry is meant to pass without a remark.
  expect_silent_success("desktop-file-validate" ${validate} ${share}/applications/intersect3d.desktop)

elseif(MODE STREQUAL "metainfo")
  need_tool(appstreamcli appstreamcli appstream)
  if(NOT appstreamcli)
    return()
  endif()
  set(metainfo ${share}/metainfo/org.intersect3d.intersect3d.metainfo.xml)
  execute_process(COMMAND ${appstreamcli} validate --no-net --pedantic ${metainfo}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  # Pedantic remarks are shown with a leading "P:" and, like everything but
  # the closing verdict, are not expected either.
  string(REGEX REPLACE "\n*[^\n]*Validation was successful\\.?\n*$" "" remarks "${out}")
  if(NOT status EQUAL 0 OR NOT remarks STREQUAL "" OR NOT err STREQUAL "")
    message(FATAL_ERROR "appstreamcli validate: status ${status}\n${out}${err}")
  endif()
  # The screenshot it names is the one the source ships (its path under the
  # made-up homepage), at the size it says.
  need_tool(identify identify imagemagick)
  if(NOT identify)
    return()
  endif()
  file(READ ${metainfo} text)
  if(NOT text MATCHES "<image type=\"source\" width=\"([0-9]+)\" height=\"([0-9]+)\">https://intersect3d\\.org/([^<]+)</image>")
    message(FATAL_ERROR "metainfo: no screenshot image under https://intersect3d.org/")
  endif()
  set(size "${CMAKE_MATCH_1}x${CMAKE_MATCH_2}")
  set(picture ${SOURCE}/${CMAKE_MATCH_3})
  if(NOT EXISTS ${picture})
    message(FATAL_ERROR "metainfo: the screenshot ${CMAKE_MATCH_3} is not in the source")
  endif()
  execute_process(COMMAND ${identify} -format "%wx%h" ${picture} OUTPUT_VARIABLE actual)
  if(NOT actual STREQUAL size)
    message(FATAL_ERROR "metainfo: says the screenshot is ${size}, ${picture} is ${actual}")
  endif()

elseif(MODE STREQUAL "man")
  need_tool(groff groff groff-base)
  if(NOT groff)
    return()
  endif()
  foreach(page intersect3d intersect3d-batch)
    # -k: the pages are UTF-8; -ww: every warning; -z: nothing but the warnings.
    expect_silent_success("groff on ${page}.1"
                          ${groff} -k -ww -z -man -Tutf8 ${share}/man/man1/${page}.1)
  endforeach()

elseif(MODE STREQUAL "icons")
  need_tool(rsvg rsvg-convert librsvg2-bin)
  need_tool(identify identify imagemagick)
  if(NOT rsvg OR NOT identify)
    return()
  endif()
  # What the one picture renders to today is what is committed and installed.
  file(REMOVE_RECURSE ${SCRATCH})
  expect_silent_success("make-icons.sh" ${SOURCE}/desktop/icons/make-icons.sh ${SCRATCH})
  set(hicolor ${share}/icons/hicolor)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${hicolor}/${size}x${size}/apps/intersect3d.png)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/png/intersect3d-${size}.png
                            ${png} RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "icons: ${png} is not what make-icons.sh renders; run it and commit")
    endif()
    # %A: the alpha channel; %[opaque]: false when a pixel lets the desktop show through.
    execute_process(COMMAND ${identify} -format "%wx%h %A %[opaque]" ${png}
                    OUTPUT_VARIABLE info RESULT_VARIABLE status)
    if(NOT info MATCHES "^${size}x${size} (True|Blend) (False|false)$")
      message(FATAL_ERROR "icons: ${png}: want ${size}x${size} with transparent pixels, got '${info}'")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/intersect3d.xpm
                          ${share}/pixmaps/intersect3d.xpm RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "icons: intersect3d.xpm is not what make-icons.sh renders; run it and commit")
  endif()
  # The window's icon: 32x32 and at most 16 colours besides the transparent one.
  file(STRINGS ${share}/pixmaps/intersect3d.xpm header REGEX "^\"[0-9]+ [0-9]+ [0-9]+ [0-9]+\"" LIMIT_COUNT 1)
  string(REGEX MATCH "^\"([0-9]+) ([0-9]+) ([0-9]+) 1\"" _ "${header}")
  file(STRINGS ${share}/pixmaps/intersect3d.xpm transparent REGEX "^\". c None\",$")
  list(LENGTH transparent has_transparent)
  math(EXPR colours "${CMAKE_MATCH_3} - ${has_transparent}")
  if(NOT CMAKE_MATCH_1 EQUAL 32 OR NOT CMAKE_MATCH_2 EQUAL 32 OR colours GREATER 16)
    message(FATAL_ERROR "icons: intersect3d.xpm header '${header}': want 32x32, 16 colours at most")
  endif()

elseif(MODE STREQUAL "versions")
  # Every text that names the version names the project's.
  file(READ ${share}/metainfo/org.intersect3d.intersect3d.metainfo.xml metainfo)
  string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${metainfo}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "versions: the metainfo's newest release is '${CMAKE_MATCH_1}', not ${VERSION}")
  endif()
  foreach(page intersect3d intersect3d-batch)
    file(STRINGS ${share}/man/man1/${page}.1 th REGEX "^\\.TH ")
    if(NOT th MATCHES "\"intersect3d ${VERSION}\"")
      message(FATAL_ERROR "versions: ${page}.1 says '${th}', not intersect3d ${VERSION}")
    endif()
  endforeach()

elseif(MODE STREQUAL "licence")
  # Every text that names the licence names the one in LICENSE.
  file(STRINGS ${SOURCE}/LICENSE first LIMIT_COUNT 1)
  if(NOT first STREQUAL "MIT License")
    message(FATAL_ERROR "licence: LICENSE opens with '${first}', not 'MIT License'")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/LICENSE
                          ${share}/doc/intersect3d/LICENSE RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "licence: the installed share/doc/intersect3d/LICENSE is not LICENSE")
  endif()
  file(READ ${share}/metainfo/org.intersect3d.intersect3d.metainfo.xml metainfo)
  string(REGEX MATCH "<project_license>([^<]*)</project_license>" _ "${metainfo}")
  if(NOT CMAKE_MATCH_1 STREQUAL "MIT")
    message(FATAL_ERROR "licence: the metainfo's project_license is '${CMAKE_MATCH_1}', not MIT")
  endif()
  file(STRINGS ${share}/man/man1/intersect3d.1 copyright REGEX "^Licensed under the MIT licence")
  if(NOT copyright)
    message(FATAL_ERROR "licence: intersect3d.1 does not name the MIT licence")
  endif()

else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
