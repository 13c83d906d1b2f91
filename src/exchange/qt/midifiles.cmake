# The MIDI import window and the export window with its MIDI panel. Included by CMakeLists.txt once
# the library is made.
target_sources(fl_exchange_qt PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmmidiimport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmmidiimport.h ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmexport.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmexport.h)
target_link_libraries(fl_exchange_qt PUBLIC fl_render_qt)
