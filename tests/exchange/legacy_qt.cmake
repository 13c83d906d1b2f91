# The upload window's tests. Included by CMakeLists.txt with the other window tests.
list(APPEND _exchange_qt_tests upload_qt_test.cpp)
