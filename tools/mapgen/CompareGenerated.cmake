# Runs mapgen into a scratch folder and compares every file with the checked-in one.
execute_process(COMMAND ${MAPGEN} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "mapgen failed with ${rc}")
endif()
foreach(file IN ITEMS scenes/ZTScene1_1.json scenes/ZTScene2_1.json scenes/ZTScene1.json
                      templates/ZTRobberAvatar.json templates/ZTCopAvatar.json
                      templates/goPropClub.json templates/goPropSword.json templates/goPropBow.json
                      templates/goPropLadder.json templates/goPropValve.json templates/goPropFood1.json
                      templates/goPropFood2.json templates/goPropArmorLv1.json templates/ZTArrow.json)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${file} ${ASSETS}/${file} RESULT_VARIABLE diff)
    if(NOT diff EQUAL 0)
        message(FATAL_ERROR "${file} is out of date: run the prison_scenes target")
    endif()
endforeach()
