# cmake -DMODE=golden|exact|comma|help|usage|jobs|files -DBATCH=<intersect3d-batch>
#       -DDIR=<this folder> -DVERSION=<version> -P run_batch.cmake
#
# Runs the binary as a script would and fails on any difference in standard
# output, standard error or exit status.

function(expect what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${MODE}: ${what} differs.\n--- expected:\n${expected}\n--- actual:\n${actual}")
  endif()
endfunction()

# Runs BATCH with the given locale and arguments on the file input.
macro(run_batch locale input)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale} ${BATCH} ${ARGN}
                  INPUT_FILE ${input}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
endmacro()

function(expect_files stem status_expected)
  file(READ ${DIR}/${stem}_output.txt expected_out)
  file(READ ${DIR}/${stem}_errors.txt expected_err)
  expect("standard output" "${out}" "${expected_out}")
  expect("standard error" "${err}" "${expected_err}")
  expect("exit status" "${status}" "${status_expected}")
endfunction()

if(MODE STREQUAL "golden")
  run_batch(C ${DIR}/golden_input.txt)
  expect_files(golden 1)

elseif(MODE STREQUAL "exact")
  run_batch(C ${DIR}/exact_input.txt --exact)
  expect_files(exact 1)
  # Without --exact the same input gives the first fields alone.
  run_batch(C ${DIR}/exact_input.txt)
  file(READ ${DIR}/exact_output.txt with_exact)
  string(REGEX REPLACE "\t[^\n]*" "" first_fields "${with_exact}")
  expect("standard output without --exact" "${out}" "${first_fields}")
  # With workers: the same bytes as with one, the tally too, over many
  # blocks of agreeing, differing and error lines.
  file(READ ${DIR}/exact_input.txt lines)
  string(REPEAT "${lines}" 2000 many)
  set(input ${CMAKE_CURRENT_BINARY_DIR}/exact_jobs_input.txt)
  file(WRITE ${input} "${many}")
  run_batch(C ${input} --exact -j 1)
  set(out_1 "${out}")
  set(err_1 "${err}")
  set(status_1 "${status}")
  if(NOT err_1 MATCHES "Точный расчёт не совпал с ответом в строках: 10000 из 20000; не выполнен в строках: 2000\\.\n$")
    message(FATAL_ERROR "exact: wrong tally with -j 1:\n${err_1}")
  endif()
  run_batch(C ${input} -j 8 --exact)
  expect("standard output with -j 8" "${out}" "${out_1}")
  expect("standard error with -j 8" "${err}" "${err_1}")
  expect("exit status with -j 8" "${status}" "${status_1}")
  file(REMOVE ${input})

elseif(MODE STREQUAL "comma")
  # Only a real locale can show that start-up takes its separator: the one
  # the build compiles (LOCPATH; locale -a does not list it), else any other.
  execute_process(COMMAND locale -a OUTPUT_VARIABLE locales ERROR_QUIET)
  string(REPLACE "\n" ";" locales "ru_RU.UTF-8\n${locales}")
  set(comma_locale "")
  foreach(candidate IN LISTS locales)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${candidate} locale decimal_point
                    OUTPUT_VARIABLE point OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(point STREQUAL "," AND candidate MATCHES "[Uu][Tt][Ff]-?8")
      set(comma_locale ${candidate})
      break()
    endif()
  endforeach()
  if(comma_locale STREQUAL "")
    # CI sets INTERSECT3D_NO_SKIPS: there the set-up must have made one.
    if(DEFINED ENV{INTERSECT3D_NO_SKIPS})
      message(FATAL_ERROR "comma: no UTF-8 locale with a decimal comma is installed")
    endif()
    message("SKIPPED: no UTF-8 locale with a decimal comma is installed, nor compiled into the build (the locales package)")
    return()
  endif()
  run_batch(${comma_locale} ${DIR}/comma_input.txt)
  expect_files(comma 1)

elseif(MODE STREQUAL "help")
  # --help anywhere before "--" wins, over bad arguments too.
  foreach(args "--help" "-h" "-j;2;--help" "--help;-x" "--exact;--help;--format=xml" "-j;0;--help"
               "-j;2;-h" "--bogus;-h" "--decimal=x;-h")
    run_batch(C ${DIR}/golden_input.txt ${args})
    expect("exit status for '${args}'" "${status}" "0")
    expect("standard error for '${args}'" "${err}" "")
    if(NOT out MATCHES "^Использование: intersect3d-batch \\[ПАРАМЕТР\\]\\.\\.\\. \\[ФАЙЛ\\]"
       OR NOT out MATCHES "Код завершения" OR NOT out MATCHES "--exact"
       OR NOT out MATCHES "--format=ФОРМАТ" OR NOT out MATCHES "-j, --jobs=N"
       OR NOT out MATCHES "\n  json +JSON Lines" OR NOT out MATCHES "\n  tsv "
       OR NOT out MATCHES "Строка длиннее 1048576 байт" OR NOT out MATCHES "SIGINT, SIGTERM и SIGHUP")
      message(FATAL_ERROR "help: unexpected text for '${args}':\n${out}")
    endif()
  endforeach()
  run_batch(C ${DIR}/golden_input.txt -j 3 --version)
  expect("exit status of --version" "${status}" "0")
  expect("standard output of --version" "${out}" "intersect3d-batch ${VERSION}\nCopyright (c) 2026 The intersect3d developers\nЛицензия MIT: программу можно использовать, копировать, изменять и\nраспространять свободно; она предоставляется как есть, без каких-либо гарантий.\n")
  expect("standard error of --version" "${err}" "")

elseif(MODE STREQUAL "usage")
  # Each refused with status 2, nothing on standard output, and one line on
  # standard error that starts with the program's name and says what is wrong.
  set(rows
    "-x|неизвестный аргумент «-x»\\."
    "-v|неизвестный аргумент «-v»\\."
    "--frobnicate|неизвестный аргумент «--frobnicate»\\."
    "--exact=yes|неизвестный аргумент «--exact=yes»\\."
    "--format=xml|--format: формат «xml» неизвестен. есть: text, json, tsv\\."
    "--format|после --format нужно указать ФОРМАТ\\."
    "-j|после -j нужно указать N\\."
    "-j,0|-j: число потоков должно быть целым от 1 до 1024, а не «0»\\."
    "-jx|-j: число потоков должно быть целым от 1 до 1024, а не «x»\\."
    "-j,99999|-j: число потоков должно быть целым от 1 до 1024, а не «99999»\\."
    "--jobs=|--jobs: число потоков должно быть целым от 1 до 1024, а не «»\\."
    "--jobs=-1|--jobs: число потоков должно быть целым от 1 до 1024, а не «-1»\\."
    "-e|после -e нужно указать СТРОКА\\."
    "--line|после --line нужно указать СТРОКА\\."
    "--decimal=|--decimal: разделитель должен быть «\\.», «,» или «locale», а не «»\\."
    "--decimal=C|--decimal: разделитель должен быть «\\.», «,» или «locale», а не «C»\\."
    "--decimal|после --decimal нужно указать ЗНАК\\."
    "--quiet=1|неизвестный аргумент «--quiet=1»\\."
    "-qx|неизвестный аргумент «-qx»\\.")
  foreach(row IN LISTS rows)
    # Arguments joined by ",", then "|" and the reason as a pattern.
    string(REGEX REPLACE "\\|.*" "" arg "${row}")
    string(REGEX REPLACE "^[^|]*\\|" "" reason "${row}")
    string(REPLACE "," ";" args "${arg}")
    run_batch(C ${DIR}/golden_input.txt ${args})
    expect("exit status for '${args}'" "${status}" "2")
    expect("standard output for '${args}'" "${out}" "")
    if(NOT err MATCHES "^intersect3d-batch: ${reason} Справка: intersect3d-batch --help\n$")
      message(FATAL_ERROR "usage: wrong message for '${args}':\n${err}")
    endif()
  endforeach()

  # Repeated and reordered options are taken, the last value winning; the
  # answers are the golden ones.
  file(READ ${DIR}/golden_output.txt golden_out)
  file(READ ${DIR}/golden_errors.txt golden_err)
  foreach(args "--exact;--exact;--format=json;--format=text" "-j;2;-j;3" "--jobs=4" "--jobs;4"
          "-j4;--format;text" "--no-header" "--format=tsv;--no-header;--format=text")
    run_batch(C ${DIR}/golden_input.txt ${args})
    if(args MATCHES "exact")
      string(REGEX REPLACE "\t[^\n]*" "" out "${out}")
      string(REGEX REPLACE "Точный расчёт не совпал[^\n]*\n$" "" err "${err}")
    endif()
    expect("exit status for '${args}'" "${status}" "1")
    expect("standard output for '${args}'" "${out}" "${golden_out}")
    expect("standard error for '${args}'" "${err}" "${golden_err}")
  endforeach()

elseif(MODE STREQUAL "jobs")
  # Many blocks of answers and errors: any number of workers writes the same
  # bytes as one, to each stream and to both streams in one file.
  file(READ ${DIR}/golden_input.txt lines)
  string(REPEAT "${lines}" 20000 many)
  set(input ${CMAKE_CURRENT_BINARY_DIR}/jobs_input.txt)
  file(WRITE ${input} "${many}")
  foreach(jobs 1 3 8)
    run_batch(C ${input} -j ${jobs})
    set(out_${jobs} "${out}")
    set(err_${jobs} "${err}")
    set(status_${jobs} "${status}")
    execute_process(COMMAND sh -c "LC_ALL=C \"$0\" -j ${jobs} < \"$1\" > \"$1.${jobs}\" 2>&1"
                            ${BATCH} ${input})
    file(READ ${input}.${jobs} both_${jobs})
  endforeach()
  string(LENGTH "${err_1}" err_length)
  if(err_length LESS 100000)
    message(FATAL_ERROR "jobs: too few error lines to test their order")
  endif()
  foreach(jobs 3 8)
    expect("standard output with -j ${jobs}" "${out_${jobs}}" "${out_1}")
    expect("standard error with -j ${jobs}" "${err_${jobs}}" "${err_1}")
    expect("exit status with -j ${jobs}" "${status_${jobs}}" "${status_1}")
    expect("both streams in one file with -j ${jobs}" "${both_${jobs}}" "${both_1}")
  endforeach()
  # Input shared with the programs before and after: the workers begin at
  # its offset and leave it at the end, as reading in order does.
  execute_process(COMMAND sh -c "{ read -r skipped; LC_ALL=C \"$0\" -j 3; cat; } < \"$1\""
                          ${BATCH} ${input}
                  OUTPUT_VARIABLE shared_out ERROR_VARIABLE shared_err)
  execute_process(COMMAND sh -c "tail -n +2 \"$1\" | LC_ALL=C \"$0\" -j 1" ${BATCH} ${input}
                  OUTPUT_VARIABLE rest_out ERROR_VARIABLE rest_err)
  string(LENGTH "${rest_out}" rest_length)
  if(rest_length LESS 100000)
    message(FATAL_ERROR "jobs: the input after its first line was not answered")
  endif()
  expect("standard output after the first line, shared input" "${shared_out}" "${rest_out}")
  expect("standard error after the first line, shared input" "${shared_err}" "${rest_err}")
  file(REMOVE ${input} ${input}.1 ${input}.3 ${input}.8)

elseif(MODE STREQUAL "files")
  # Files in order, "-" standard input; with several, the reports name the
  # file and its line, as grep does.
  set(work ${CMAKE_CURRENT_BINARY_DIR}/files)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  file(WRITE ${work}/a.txt "0 0 0 2 0 0 1 -1 0 1 1 0\n1 2\n")
  file(WRITE ${work}/b.txt "1\n0 0 0 2 0 0 1 0 0 3 0 0\n")
  file(WRITE ${work}/-j "0 0 0 1 0 0 0 1 1 0 2 1\n")
  set(point "Пересечение состоит из одной точки(1;0;0)\n")
  set(segment "Пересечение представляет отрезок с концами (1;0;0) и (2;0;0)\n")
  set(two "Ошибка: Нужно 12 чисел через пробел, а в строке их 2.\n")
  set(one "Ошибка: Нужно 12 чисел через пробел, а в строке их 1.\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${BATCH} a.txt - b.txt
                  WORKING_DIRECTORY ${work} INPUT_FILE ${work}/b.txt
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  expect("standard output of a.txt - b.txt" "${out}" "${point}${two}${one}${segment}${one}${segment}")
  expect("standard error of a.txt - b.txt" "${err}"
         "a.txt:2: Нужно 12 чисел через пробел, а в строке их 2.\n-:1: Нужно 12 чисел через пробел, а в строке их 1.\nb.txt:1: Нужно 12 чисел через пробел, а в строке их 1.\n")
  expect("exit status of a.txt - b.txt" "${status}" "1")

  # One file: reported as standard input is.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${BATCH} a.txt
                  WORKING_DIRECTORY ${work}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  expect("standard output of a.txt" "${out}" "${point}${two}")
  expect("standard error of a.txt" "${err}" "строка 2: Нужно 12 чисел через пробел, а в строке их 2.\n")

  # A file that cannot be opened or read is said so, with the system's
  # reason, and the others are still answered; status 3 at the end.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${BATCH} missing.txt a.txt ${work}
                  WORKING_DIRECTORY ${work}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  expect("standard output past a missing file" "${out}" "${point}${two}")
  expect("standard error past a missing file" "${err}"
         "intersect3d-batch: missing.txt: No such file or directory\na.txt:2: Нужно 12 чисел через пробел, а в строке их 2.\nintersect3d-batch: ${work}: Is a directory\n")
  expect("exit status past a missing file" "${status}" "3")
  # In the user's language.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=ru_RU.UTF-8 locale decimal_point
                  OUTPUT_VARIABLE point OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(point STREQUAL ",")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=ru_RU.UTF-8 ${BATCH} missing.txt
                    WORKING_DIRECTORY ${work}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    expect("standard error of a missing file, in Russian" "${err}"
           "intersect3d-batch: missing.txt: Нет такого файла или каталога\n")
    expect("exit status of a missing file" "${status}" "3")
  elseif(DEFINED ENV{INTERSECT3D_NO_SKIPS})
    message(FATAL_ERROR "files: the ru_RU.UTF-8 locale is not installed")
  else()
    message("SKIPPED: the ru_RU.UTF-8 locale is neither installed nor compiled into the build (the locales package)")
  endif()

  # "--" ends the options: "-j" is a file then; options after files count.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${BATCH} a.txt --format=json -- -j
                  WORKING_DIRECTORY ${work}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  expect("standard output of a.txt --format=json -- -j" "${out}"
         "{\"status\":\"ok\",\"kind\":\"point\",\"case\":\"crossing\",\"p\":[1,0,0]}\n{\"status\":\"error\",\"message\":\"Нужно 12 чисел через пробел, а в строке их 2.\",\"code\":\"field_count\"}\n{\"status\":\"ok\",\"kind\":\"empty\",\"case\":\"skew\"}\n")

  # tsv: one header for all; --exact: one tally for all.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${BATCH} --format=tsv --exact a.txt b.txt
                  WORKING_DIRECTORY ${work}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  string(REGEX MATCHALL "status\tmessage" headers "${out}")
  list(LENGTH headers header_count)
  expect("tsv headers over two files" "${header_count}" "1")
  expect("standard error of --exact over two files" "${err}"
         "a.txt:2: Нужно 12 чисел через пробел, а в строке их 2.\nb.txt:1: Нужно 12 чисел через пробел, а в строке их 1.\nТочный расчёт не совпал с ответом в строках: 0 из 2; не выполнен в строках: 0.\n")

  # Files read by position with workers give the bytes of one worker, in
  # every format.
  file(READ ${DIR}/golden_input.txt lines)
  string(REPEAT "${lines}" 5000 many)
  file(WRITE ${work}/many.txt "${many}")
  foreach(format text json tsv)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${BATCH} -j 1 --format=${format} many.txt a.txt
                    WORKING_DIRECTORY ${work}
                    OUTPUT_VARIABLE out_1 ERROR_VARIABLE err_1 RESULT_VARIABLE status_1)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${BATCH} --format=${format} --jobs=8 many.txt a.txt
                    WORKING_DIRECTORY ${work}
                    OUTPUT_VARIABLE out_8 ERROR_VARIABLE err_8 RESULT_VARIABLE status_8)
    expect("${format} standard output of two files with 8 workers" "${out_8}" "${out_1}")
    expect("${format} standard error of two files with 8 workers" "${err_8}" "${err_1}")
    expect("${format} exit status of two files with 8 workers" "${status_8}" "${status_1}")
  endforeach()
  file(REMOVE_RECURSE ${work})

else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
