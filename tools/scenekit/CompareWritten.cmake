# Runs a scene or template generator (GENERATOR, named NAME) into a scratch folder OUT and compares every JSON file
# it writes with the one checked in under ASSETS; at least MIN_FILES must be written. TARGET names the
# build target that rewrites the checked-in files.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NAME} failed with ${rc}")
endif()
file(GLOB_RECURSE written RELATIVE ${OUT} ${OUT}/*.json)
list(LENGTH written count)
if(count LESS MIN_FILES)
    message(FATAL_ERROR "${NAME} wrote only ${count} files")
endif()
foreach(file IN LISTS written)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${file} ${ASSETS}/${file} RESULT_VARIABLE diff)
    if(NOT diff EQUAL 0)
        message(FATAL_ERROR "${file} is out of date: run the ${TARGET} target")
    endif()
endforeach()
