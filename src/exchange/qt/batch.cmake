# The batch-conversion window. Included by CMakeLists.txt once the library is made.
target_sources(fl_exchange_qt PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmbatchconvert.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/kvex_frmbatchconvert.h)
# The progress bar takes the screen's highlight colour.
target_link_libraries(fl_exchange_qt PUBLIC fl_render_qt)
