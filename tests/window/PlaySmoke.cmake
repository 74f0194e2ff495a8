# Plays the window smoke script once, in a folder of its own emptied first: the fixture whose
# screenshots and output the smoke checks read.
#   cmake -DGAME=EXE -DSCRIPT=smoke.txt -DFOLDER=DIR -DQUALITY=high|low -P PlaySmoke.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(COPY "${SCRIPT}" DESTINATION "${FOLDER}")
set(options)
if(QUALITY STREQUAL "low")
  # The low run's --stats show which passes it drew.
  set(options --quality low --stats)
endif()
# No banner advert: the samples of open water lie where it would be.
execute_process(
  COMMAND "${GAME}" --script smoke.txt --exit-when-done ${options} --ads none --data-dir data
          --log log.jsonl
  WORKING_DIRECTORY "${FOLDER}"
  OUTPUT_FILE "${FOLDER}/out.txt"
  ERROR_FILE "${FOLDER}/out.txt"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the ${QUALITY} smoke run failed (${code}): see ${FOLDER}/out.txt")
endif()
