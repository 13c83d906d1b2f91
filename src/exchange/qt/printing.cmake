# The print dialog, the print preview, the page setup, the progress window, the music paper and the
# program's printer. Included by CMakeLists.txt once the library is made.
target_sources(fl_exchange_qt PRIVATE
               ${CMAKE_CURRENT_SOURCE_DIR}/pageprinter.cpp ${CMAKE_CURRENT_SOURCE_DIR}/pageprinter.h
               ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmpagesetup.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmpagesetup.h
               ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmprint.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmprint.h
               ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmprintpreview.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmprintpreview.h
               ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmprogress.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmprogress.h
               ${CMAKE_CURRENT_SOURCE_DIR}/frmmusicpaper.cpp ${CMAKE_CURRENT_SOURCE_DIR}/frmmusicpaper.h)
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
# The wave panel records through the capture device of the sound layer.
target_link_libraries(fl_exchange_qt PUBLIC fl_printing fl_common_widgets fl_platform_sound Qt6::PrintSupport)
