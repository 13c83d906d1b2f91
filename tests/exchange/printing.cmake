# The tests of printing, the print preview, the page setup, the picture and wave exports and the
# music paper: their rules in fl_printing_tests. Included by CMakeLists.txt.
fl_test(fl_printing_tests
        SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pagesetup_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/pagepass_test.cpp
                ${CMAKE_CURRENT_SOURCE_DIR}/printpreview_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/bitmapexport_test.cpp
                ${CMAKE_CURRENT_SOURCE_DIR}/musicpaper_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/waveexport_test.cpp
                ${CMAKE_CURRENT_SOURCE_DIR}/wavecapture_test.cpp
        LIBS fl_printing fl_platform_sound)
