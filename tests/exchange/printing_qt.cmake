# The tests of the print dialog, the print preview, the page setup, the export window's picture and
# wave panels and the music paper. Included by CMakeLists.txt.
list(APPEND _exchange_qt_tests pagesetup_qt_test.cpp print_qt_test.cpp export_qt_test.cpp musicpaper_qt_test.cpp)
