# Runs freerungen into a scratch folder and compares every file with the checked-in one.
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "freerungen failed with ${rc}")
endif()
foreach(file IN ITEMS scenes/FreeRun.json scenes/FreeRun2.json templates/Friend.json templates/Enemy1.json
                      templates/Enemy2.json templates/Enemy3.json templates/Enemy4.json
                      templates/EnemyBullet.json templates/PropBulletBox.json)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${file} ${ASSETS}/${file} RESULT_VARIABLE diff)
    if(NOT diff EQUAL 0)
        message(FATAL_ERROR "${file} is out of date: run the freerun_scenes target")
    endif()
endforeach()
