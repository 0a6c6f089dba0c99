# Builds the outside project in WORK_DIR one way (MODE: subdirectory or package) and
# runs its checker once as a judge does.
#   cmake -DMODE=... -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P run.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(consumer ${SOURCE_DIR}/tests/cmake_consumer)

function(step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

if(MODE STREQUAL "subdirectory")
  step(${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/build -DZELKOR_SOURCE=${SOURCE_DIR})
elseif(MODE STREQUAL "package")
  step(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/library -DZELKOR_BUILD_TESTS=OFF -DZELKOR_BUILD_PROGRAMS=OFF)
  step(${CMAKE_COMMAND} --build ${WORK_DIR}/library -j4)
  step(${CMAKE_COMMAND} --install ${WORK_DIR}/library --prefix ${WORK_DIR}/prefix)
  step(${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix)
else()
  message(FATAL_ERROR "MODE must be subdirectory or package")
endif()
step(${CMAKE_COMMAND} --build ${WORK_DIR}/build -j4)

file(WRITE ${WORK_DIR}/input.txt "1\n")
file(WRITE ${WORK_DIR}/answer.txt "hello\n")
file(WRITE ${WORK_DIR}/output.txt "hello\n")
file(MAKE_DIRECTORY ${WORK_DIR}/fb)
execute_process(COMMAND ${WORK_DIR}/build/checker ${WORK_DIR}/input.txt ${WORK_DIR}/answer.txt ${WORK_DIR}/fb
                INPUT_FILE ${WORK_DIR}/output.txt RESULT_VARIABLE code)
file(READ ${WORK_DIR}/fb/judgemessage.txt message)
if(NOT code EQUAL 42 OR NOT message STREQUAL "same line")
  message(FATAL_ERROR "checker ended with ${code}, message '${message}'")
endif()
